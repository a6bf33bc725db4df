/*
 * Holds both ends of a bare sd-bus round trip. The service puts one object on the user bus and
 * answers Invoke through its vtable; the client builds a request of the same shape, waits for the
 * reply and decodes it. Both ends share the name, path and interface constants, and the signature
 * in the vtable must match what the handler and the client read and append. The client's call
 * succeeds only while a service owns the name.
 */
#include "tools/bench/bare_echo.h"

#include <cstdint>

#include "platform/automation/sd_bus_ptr.h"

namespace tovrin::bench {

namespace {

using automation::BusError;
using automation::BusPtr;
using automation::MessagePtr;
using automation::SlotPtr;

constexpr const char* kName = "org.tovrin.Bench.Echo";
constexpr const char* kPath = "/org/tovrin/Bench/Echo";
constexpr const char* kInterface = "org.tovrin.Bench.Echo";
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kBstr = 8;
constexpr uint64_t kNoTimeout = UINT64_MAX;

// Reads the arguments as the server does (every entry of the array) and answers an empty
// result and each string argument replaced by a fixed status text.
int OnInvoke(sd_bus_message* m, void*, sd_bus_error*) {
  int32_t dispId = 0;
  uint8_t kind = 0;
  int r = sd_bus_message_read(m, "iy", &dispId, &kind);
  if (r < 0) return r;
  sd_bus_message* reply = nullptr;
  r = sd_bus_message_new_method_return(m, &reply);
  if (r < 0) return r;
  MessagePtr owned(reply);
  r = sd_bus_message_append(reply, "(ybbv)", kEmpty, 0, 0, "y", kEmpty);
  if (r >= 0) r = sd_bus_message_enter_container(m, 'a', "(ybbv)");
  if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "(ybbv)");
  // A read gives a positive r for an entry, 0 at the end of the array and a negative r on failure.
  // With one argument the loop appends one entry, then leaves with 0, so the closing steps below
  // still run. An entry whose variant is not a string fails the read.
  while (r >= 0) {
    uint8_t type = 0;
    int byRef = 0, isNull = 0;
    const char* text = nullptr;
    r = sd_bus_message_read(m, "(ybbv)", &type, &byRef, &isNull, "s", &text);
    if (r <= 0) break;
    r = sd_bus_message_append(reply, "(ybbv)", kBstr, byRef, 0, "s", "Не е свързан");
  }
  if (r >= 0) r = sd_bus_message_exit_container(m);
  if (r >= 0) r = sd_bus_message_close_container(reply);
  if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
  return r;
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Invoke", "iya(ybbv)", "(ybbv)a(ybbv)", OnInvoke, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

}  // namespace

int RunEchoService() {
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) < 0) return 1;
  BusPtr bus(raw);
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_object_vtable(raw, &slot, kPath, kInterface, kVtable, nullptr) < 0) return 1;
  SlotPtr ownedSlot(slot);
  // Without flags the request fails when another connection owns the name, so a second service
  // ends with 1 instead of queueing.
  if (sd_bus_request_name(raw, kName, 0) < 0) return 1;
  for (;;) {
    const int r = sd_bus_process(raw, nullptr);
    if (r < 0) return 1;
    // Waits only when nothing was processed: a positive r means more messages may already be
    // queued.
    if (r == 0 && sd_bus_wait(raw, UINT64_MAX) < 0) return 1;
  }
}

int CallEcho(sd_bus* bus) {
  sd_bus_message* raw = nullptr;
  int r = sd_bus_message_new_method_call(bus, &raw, kName, kPath, kInterface, "Invoke");
  if (r < 0) return r;
  MessagePtr request(raw);
  // The array's count, 1, comes before the fields of its single entry.
  r = sd_bus_message_append(raw, "iya(ybbv)", int32_t{15}, uint8_t{0}, 1, kBstr, 1, 1, "s", "");
  if (r < 0) return r;
  BusError error;
  sd_bus_message* reply = nullptr;
  r = sd_bus_call(bus, raw, kNoTimeout, error.get(), &reply);
  if (r < 0) return r;
  MessagePtr ownedReply(reply);
  uint8_t type = 0;
  int byRef = 0, isNull = 0;
  uint8_t empty = 0;
  const char* text = nullptr;
  r = sd_bus_message_read(reply, "(ybbv)", &type, &byRef, &isNull, "y", &empty);
  if (r >= 0) r = sd_bus_message_read(reply, "a(ybbv)", 1, &type, &byRef, &isNull, "s", &text);
  return r;
}

}  // namespace tovrin::bench
