#pragma once
// Who owns a name on the session bus (the private one while a PrivateBus lives), and
// killing that process the way a crash would.
#include <sys/types.h>

#include <string>

namespace tovrin::test {

// The process that owns `name`, -1 when nobody does.
pid_t BusNameOwnerPid(const char* name);
// SIGKILLs the owner of `name` and waits (bounded) until the bus has seen it go. The bus
// tells those who watch the name before it passes on any message sent after this returned.
bool KillBusNameOwner(const char* name);

// The unique name of the bus connection that process `pid` holds, "" when it holds none.
std::string BusConnectionOf(pid_t pid);

}  // namespace tovrin::test
