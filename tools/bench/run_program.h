#pragma once
// Starts programs with the benchmark's environment.
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

// Starts a program with at most one argument; the child's id, or -1.
inline pid_t Spawn(const std::string& program, const char* argument = nullptr) {
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
  pid_t pid;
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Starts a program and waits for it; true when it ended with code 0.
inline bool RunToEnd(const std::string& program) {
  const pid_t pid = Spawn(program);
  if (pid < 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
