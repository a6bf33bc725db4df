#pragma once
// A bare sd-bus round trip of the automation call's message shape, without the automation
// layer: a tiny echo service (run in a process of its own) and a client call to it.
#include <systemd/sd-bus.h>

namespace tovrin::bench {

inline constexpr const char* kEchoServiceSwitch = "--echo-service";

// Serves the echo on the session bus until killed; returns non-zero when it cannot start.
int RunEchoService();

// One call shaped as Invoke(i dispId, y kind, a(ybbv) args) -> (ybbv) a(ybbv), one by-ref
// string argument; returns the sd-bus result (negative on failure).
int CallEcho(sd_bus* bus);

}  // namespace tovrin::bench
