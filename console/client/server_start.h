#pragma once
// Starts the automation server that sits beside the console, plainly (no switch), which
// makes it register its class and end.
#include <string>
#include <sys/types.h>

// The server's path: "Tovrinhost" in the console's own folder.
std::string ServerPathBesideConsole();
// The child's id, or -1 when it could not be started.
pid_t StartServer(const std::string& path);
// Collects the child when it ends, on a thread of its own: the caller never waits and no
// zombie stays behind.
void CollectServerStart(pid_t child);
