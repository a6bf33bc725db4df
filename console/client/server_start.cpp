/*
 * Spawns the server as a child process and reaps it on a detached thread; a failed start gives -1,
 * which CollectServerStart ignores.
 */
#include "console/client/server_start.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include <QCoreApplication>

extern char** environ;

std::string ServerPathBesideConsole() {
  return (QCoreApplication::applicationDirPath() + QStringLiteral("/Tovrinhost")).toStdString();
}

pid_t StartServer(const std::string& path) {
  pid_t child = -1;
  // argv needs writable characters, hence the copy.
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  return child;
}

void CollectServerStart(pid_t child) {
  if (child > 0) std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}
