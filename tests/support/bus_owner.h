#pragma once
// Who owns a name on the session bus (the private one while a PrivateBus lives), and
// killing that process the way a crash would.
#include <sys/types.h>

namespace tovrin::test {

// The process that owns `name`, -1 when nobody does.
pid_t BusNameOwnerPid(const char* name);
// SIGKILLs the owner of `name` and waits (bounded) until the bus has seen it go.
bool KillBusNameOwner(const char* name);

}  // namespace tovrin::test
