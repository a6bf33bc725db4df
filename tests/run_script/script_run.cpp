/*
 * Starts a bash script in its own process group and tracks it by one id that serves as both pid
 * and group id. Signals sent to the positive id reach the script alone, those sent to the negative
 * id the whole group. The exit status is collected in one place, Reap, and kept, so polling,
 * waiting and killing can follow each other. The free functions prepare small shell programs, read
 * the core count and search /proc for processes a run left behind.
 */
#include "tests/run_script/script_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/files.h"

namespace tovrin::test {

ScriptRun::ScriptRun(const std::string& script,
                     const std::map<std::string, std::string>& environment,
                     const std::string& outputStem)
    : outputStem_(outputStem) {
  // Merging in a map lets an override replace or remove an inherited entry without leaving the
  // same name twice.
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : environment) {
    if (value.empty())
      variables.erase(name);
    else
      variables[name] = value;
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers lead into the strings themselves, so entries must be complete before this loop
  // and outlive the spawn call.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (outputStem + ".out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (outputStem + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Started as from a terminal: Ctrl-C's and a closed terminal's signals at their default,
  // whatever the test process ignores (a shell cannot trap a signal ignored at its start).
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGHUP);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  // Group 0 asks for a new group whose id is the child's own pid, which lets the other methods
  // signal -pid_.
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string shell = "bash";
  std::string path = script;
  std::vector<char*> argv{shell.data(), path.data(), nullptr};
  if (::posix_spawnp(&pid_, "bash", &actions, &attributes, argv.data(), envp.data()) != 0)
    pid_ = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

ScriptRun::~ScriptRun() { KillGroup(); }

std::string ScriptRun::output() const { return ReadFileText(outputStem_ + ".out"); }
std::string ScriptRun::errors() const { return ReadFileText(outputStem_ + ".err"); }

std::optional<int> ScriptRun::Reap(bool block) {
  // waitpid yields a child's status only once, so a kept status is answered without asking again.
  // A script that never started gives an empty result, which Wait turns into -1.
  if (exitCode_ || pid_ <= 0) return exitCode_;
  int status = 0;
  // A script ended by SIGKILL, signal 9, gives 128 + 9 = 137. While it still runs, WNOHANG makes
  // waitpid return 0 and the result stays empty.
  if (::waitpid(pid_, &status, block ? 0 : WNOHANG) == pid_)
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

bool ScriptRun::WaitForOutput(const std::string& text, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (output().find(text) != std::string::npos) return true;
    if (Reap(false)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int ScriptRun::Wait() { return Reap(true).value_or(-1); }

void ScriptRun::KillScript(int signal) {
  // Once reaped, the script's pid may be given to another process, so no signal is sent.
  if (pid_ <= 0 || exitCode_) return;
  ::kill(pid_, signal);
  Reap(true);
}

void ScriptRun::Interrupt() {
  if (pid_ > 0) ::kill(-pid_, SIGINT);
}

void ScriptRun::HangUp() {
  if (pid_ > 0) ::kill(-pid_, SIGHUP);
}

bool ScriptRun::GroupAlive() const { return pid_ > 0 && ::kill(-pid_, 0) == 0; }

void ScriptRun::KillGroup() {
  // A kept exit status does not stop the kill here, because children can outlive the script in its
  // group.
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);
  Reap(true);
}

void WriteProgram(const std::string& path, const std::string& text) {
  std::ofstream(path) << "#!/bin/sh\n" << text;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

std::string MachineCores() {
  std::unique_ptr<FILE, int (*)(FILE*)> nproc(::popen("nproc", "r"), ::pclose);
  char line[32] = {};
  if (!nproc || !std::fgets(line, sizeof line, nproc.get())) return {};
  std::string cores = line;
  return cores.substr(0, cores.find('\n'));
}

std::vector<std::string> ProcessesWithEnvironmentHolding(const std::string& text) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // A zombie's environment reads empty, and so does a process that ended meanwhile.
    if (ReadFileText(entry.path() / "environ").find(text) == std::string::npos) continue;
    std::string command = ReadFileText(entry.path() / "cmdline");
    // The kernel ends each argument with a NUL, so process 412 running sleep 60 is listed as "412
    // sleep 60 " with a trailing space.
    std::replace(command.begin(), command.end(), '\0', ' ');
    found.push_back(pid + " " + command);
  }
  return found;
}

}  // namespace tovrin::test
