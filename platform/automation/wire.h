#pragma once
// The runtime's wire format on D-Bus, shared by server and client.
//
// A variant travels as the struct (y type, b byRef, b isNull, v value): type is the
// VarType code; value holds n (I2), i (I4), d (R8, DATE), b (BOOL), s (BSTR) or y 0
// (EMPTY); isNull is true only for a null BSTR (value then "").
#include <string>
#include <vector>

#include <systemd/sd-bus.h>

#include "platform/automation/variant.h"

namespace tovrin::automation::wire {

inline constexpr const char* kFactoryPath = "/org/tovrin/Automation/Factory";
inline constexpr const char* kFactoryInterface = "org.tovrin.Automation.Factory";
inline constexpr const char* kObjectPathPrefix = "/org/tovrin/Automation/Object";
inline constexpr const char* kDispatchInterface = "org.tovrin.Automation.Dispatch";
inline constexpr const char* kErrorPrefix = "org.tovrin.Automation.Error.";
// Answered to a create request that reaches a server on its way out; the client retries.
inline constexpr const char* kServerEndingError = "org.tovrin.Automation.ServerEnding";

inline constexpr const char* kVariantSignature = "(ybbv)";
inline constexpr const char* kVariantArraySignature = "a(ybbv)";

// Both return a negative errno on failure (sd-bus style).
int AppendVariant(sd_bus_message* m, const Variant& v);
int AppendVariants(sd_bus_message* m, const std::vector<Variant>& vs);
// Read throw AutomationError(TypeMismatch) on a malformed variant.
Variant ReadVariant(sd_bus_message* m);
std::vector<Variant> ReadVariants(sd_bus_message* m);

std::string ErrorName(AutomationErrc code);
// Maps a D-Bus error from a call on an existing object to the runtime's error.
AutomationError ErrorFromBus(const sd_bus_error& error, int r);

// Throws AutomationError(BusFailure) when an sd-bus step failed.
int Check(int r, const char* what);

}  // namespace tovrin::automation::wire
