/*
 * Asks the session bus daemon which process holds a name, and builds the reverse lookup and the
 * kill on that question. Each query opens a connection of its own and closes it before returning,
 * so no state is shared between calls.
 */
#include "tests/support/bus_owner.h"

#include <signal.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <thread>
#include <vector>

namespace tovrin::test {

pid_t BusNameOwnerPid(const char* name) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return -1;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  uint32_t pid = 0;
  const int r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "GetConnectionUnixProcessID", &error,
                                   &reply, "s", name);
  // The reply is read only after a successful call; otherwise it is still null, which the unref
  // below accepts.
  const bool read = r >= 0 && sd_bus_message_read(reply, "u", &pid) >= 0;
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return read ? static_cast<pid_t>(pid) : -1;
}

namespace {
// Every name on the bus, unique connection names included.
std::vector<std::string> BusNames() {
  std::vector<std::string> names;
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return names;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "ListNames", &error, &reply, "") >= 0 &&
      sd_bus_message_enter_container(reply, 'a', "s") > 0) {
    // The string read here belongs to the reply, so it is copied into names before the reply is
    // released.
    const char* name = nullptr;
    while (sd_bus_message_read(reply, "s", &name) > 0) names.emplace_back(name);
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return names;
}
}  // namespace

std::string BusConnectionOf(pid_t pid) {
  for (const std::string& name : BusNames()) {
    // Unique connection names begin with a colon, so well-known names are skipped without a query.
    if (name.front() == ':' && BusNameOwnerPid(name.c_str()) == pid) return name;
  }
  return "";
}

bool KillBusNameOwner(const char* name) {
  const pid_t owner = BusNameOwnerPid(name);
  // The check for a positive pid matters: kill with -1 would signal every process this user may
  // signal.
  if (owner <= 0 || kill(owner, SIGKILL) != 0) return false;
  // 500 rounds of 10 ms give about 5 s, plus the time of the queries.
  for (int i = 0; i < 500; ++i) {
    if (BusNameOwnerPid(name) != owner) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace tovrin::test
