/*
 * Spawns programs with their output redirected, either to keep one running or to run one to its
 * end. The constructor blocks until the program prints its first line or closes its output, so a
 * caller finds path() already settled. Standard error goes to an unnamed temporary file that can
 * be read again and again, during the run and after Stop.
 */
#include "tests/support/emulator_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/spawn_signals.h"

namespace tovrin::test {

namespace {
// What a program wrote so far to a file it was given as an output.
std::string ReadWhole(std::FILE* file) {
  std::string text;
  char buffer[4096];
  // The program shares this file's offset through its duplicated descriptor. pread keeps a
  // position of its own, so reading midway does not move the place where the program writes next.
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(::fileno(file), buffer, sizeof buffer, at);
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
    at += n;
  }
}
}  // namespace

EmulatorProgram::EmulatorProgram(const std::string& program,
                                 const std::vector<std::string>& arguments) {
  int out[2];
  if (::pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  errors_.reset(std::tmpfile());
  if (errors_) posix_spawn_file_actions_adddup2(&actions, ::fileno(errors_.get()), STDERR_FILENO);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Ctrl-C and a closed terminal as from a terminal, whatever the test process ignores.
  const DefaultSignalsOnSpawn attributes({SIGINT, SIGHUP});
  if (::posix_spawn(&pid_, program.c_str(), &actions, attributes.get(), argv.data(), environ) != 0)
    pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);

  // This process's write end is closed by now, so a program that exits without printing gives end
  // of file here instead of an endless wait.
  FILE* output = ::fdopen(out[0], "r");
  char line[256] = {};
  if (pid_ > 0 && std::fgets(line, sizeof line, output)) {
    path_ = line;
    path_ = path_.substr(0, path_.find('\n'));
  }
  std::fclose(output);
}

FinishedProgram RunToEnd(const std::string& program, const std::vector<std::string>& arguments) {
  FinishedProgram run;
  // With files instead of pipes, a program that writes a lot cannot block on a full pipe while
  // waitpid is waiting for it.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> output{std::tmpfile(), std::fclose};
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> errors{std::tmpfile(), std::fclose};
  if (!output || !errors) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ::fileno(output.get()), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ::fileno(errors.get()), STDERR_FILENO);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const bool started =
      ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  run.output = ReadWhole(output.get());
  run.errors = ReadWhole(errors.get());
  return run;
}

EmulatorProgram::~EmulatorProgram() { Stop(); }

int EmulatorProgram::Stop(int signal) {
  // A second call, such as the destructor's after an explicit Stop, ends here because pid_ was
  // reset, so a reused pid is never signalled.
  if (pid_ <= 0) return -1;
  ::kill(pid_, signal);
  int status = 0;
  const pid_t ended = ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string EmulatorProgram::errors() const { return errors_ ? ReadWhole(errors_.get()) : ""; }

}  // namespace tovrin::test
