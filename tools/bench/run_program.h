#pragma once
// Starts a program with the benchmark's environment and waits for it; true when it ended
// with code 0.
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

inline bool RunToEnd(const std::string& program) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
