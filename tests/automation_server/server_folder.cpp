/*
 * Gives one test its own installation of the server and starts processes from it. The constructor
 * fills a temporary folder, then starts the private bus with stderr turned to a log file there.
 * Programs started by hand go through Spawn, which puts one chosen descriptor of the child on a
 * pipe or log. RunServer collects the output and reaps the child, while the other starters hand
 * the pid to the caller. Both logs are read from disk at each request, so they show what has been
 * written up to then.
 */
#include "tests/automation_server/server_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/automation_server/stub_protocol.h"
#include "tests/support/files.h"
#include "tests/support/program_watch.h"
#include "tests/support/spawn_signals.h"

// POSIX leaves this declaration to the program. Spawn copies the list into each child's
// environment.
extern char** environ;

namespace tovrin::host::testing {

namespace fs = std::filesystem;
using test::DefaultSignalsOnSpawn;
using test::MakeTempDir;
using test::ReadFileText;

namespace {

constexpr auto kPatience = std::chrono::seconds(20);  // generous bound, never a timing check

// Ends at end of file, which a pipe reaches only once every write end is closed, so the caller
// must close its own first. A read error also ends the loop and keeps the text read so far.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

// Waits for a child, killing it when it outlives the bound.
int WaitBounded(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  // With WNOHANG, 0 means the child is still running.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be held off, so this blocking wait is short and leaves no zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Exit codes run from 0 to 255, so -1 is free to mean a death by signal or a timeout.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
            int outputFd, int outputTarget) {
  // The extra entries come before the inherited ones, so a lookup that takes the first match, as
  // glibc's getenv does, finds the test's value when a name appears twice.
  std::vector<std::string> environment(extraEnvironment);
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  // These hold pointers into the strings of environment and argvCopy, so both must be complete
  // before the pointers are taken and must outlive the spawn call.
  std::vector<char*> envp, args;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argvCopy(argv);
  for (auto& a : argvCopy) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate made in the child does not inherit close-on-exec, so it survives the exec while
  // the O_CLOEXEC originals close.
  posix_spawn_file_actions_adddup2(&actions, outputFd, outputTarget);
  // The program starts with SIGPIPE as a fresh process has it, whatever the test ignores.
  const DefaultSignalsOnSpawn attributes({SIGPIPE});
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, attributes.get(), args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

}  // namespace

ServerFolder::ServerFolder(const std::string& library) {
  folder_ = MakeTempDir("tovrinhost-XXXXXX");
  serverPath_ = folder_ + "/Tovrinhost";
  // A copy under its own path lets ServerRunning tell this test's server from any other.
  fs::copy_file(TOVRINHOST_PROGRAM, serverPath_);
  if (!library.empty()) fs::copy_file(library, folder_ + "/libTovrinlink.so");

  // The bus daemon, and every server it starts, inherit stderr: point it at a log file
  // while the daemon starts, so tests can read what the server logged.
  const int logFd = open(BusLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int savedStderr = dup(STDERR_FILENO);
  if (logFd >= 0 && savedStderr >= 0) dup2(logFd, STDERR_FILENO);
  try {
    bus_.emplace();
  } catch (...) {
    // Without this, a failed bus start would leave the test process writing its own messages to
    // the log file.
    if (savedStderr >= 0) dup2(savedStderr, STDERR_FILENO);
    throw;
  }
  if (savedStderr >= 0) {
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
  }
  if (logFd >= 0) close(logFd);
}

std::string ServerFolder::BusLogPath() const { return folder_ + "/bus.log"; }

std::string ServerFolder::BusLog() const { return ReadFileText(BusLogPath()); }

ServerFolder::~ServerFolder() {
  // The bus goes before the log is read, so that lines written during its shutdown count too.
  bus_.reset();
  // In a sanitizer build the server reports its own faults on stderr; make them count.
  const std::string log = BusLog();
  if (log.find("Sanitizer") != std::string::npos ||
      log.find("runtime error") != std::string::npos) {
    ADD_FAILURE() << "the server reported a fault:\n" << log;
  }
  // The error_code form keeps a failed cleanup from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string ServerFolder::CallLog() const {
  return ReadFileText(folder_ + "/" + stub::kCallLogName);
}

std::vector<std::string> ServerFolder::CallLogLines() const {
  std::vector<std::string> lines;
  std::istringstream in(CallLog());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ServerFolder::ClearCallLog() const {
  std::error_code ignored;
  fs::remove(folder_ + "/" + stub::kCallLogName, ignored);
}

ProgramRun ServerFolder::RunServer(const std::vector<std::string>& args,
                                   const std::vector<std::string>& extraEnvironment) const {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv{serverPath_};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = Spawn(argv, extraEnvironment, pipeFds[1], STDERR_FILENO);
  // While this end stays open, ReadAll would never see end of file.
  close(pipeFds[1]);
  ProgramRun run;
  // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
  // would never exit.
  run.errorOutput = ReadAll(pipeFds[0]);
  close(pipeFds[0]);
  run.exitCode = WaitBounded(pid);
  return run;
}

int ServerFolder::StartServer(const std::vector<std::string>& args) const {
  const int logFd = open(BusLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (logFd < 0) throw std::runtime_error("cannot open the bus log");
  const pid_t pid = StartServer(args, logFd);
  // The child has its own duplicate, so the parent's descriptor can go.
  close(logFd);
  return pid;
}

int ServerFolder::StartServer(const std::vector<std::string>& args, int errorOutputFd) const {
  std::vector<std::string> argv{serverPath_};
  argv.insert(argv.end(), args.begin(), args.end());
  return Spawn(argv, {}, errorOutputFd, STDERR_FILENO);
}

int ServerFolder::StartObjectHolder() const {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = Spawn({OBJECT_HOLDER_PROGRAM}, {}, pipeFds[1], STDOUT_FILENO);
  close(pipeFds[1]);
  std::string said;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') said.push_back(c);
  close(pipeFds[0]);
  // The holder prints "ready" as its first line once it has the object. If it ends earlier, the
  // loop stops at end of file with a different text, and the process is killed and reaped before
  // the throw.
  if (said != "ready") {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    throw std::runtime_error("the object holder could not create the object: " + said);
  }
  return pid;
}

bool ServerFolder::ServerRunning() const { return test::ProgramRunning(serverPath_); }

bool ServerFolder::WaitForServerEnd() const {
  return test::WaitForProgramEnd(serverPath_, kPatience);
}

}  // namespace tovrin::host::testing
