/*
 * Turns variants into D-Bus structs and back, and the runtime's error codes into D-Bus error names
 * and back. Writing and reading mirror each other: a header with the type code and two flags goes
 * first, and the reader uses that code to pick the value signature it accepts. Appending reports
 * failure as a negative errno, while reading throws, so a damaged message does not yield a partly
 * filled variant.
 */
#include "platform/automation/wire.h"

#include <cstring>

namespace tovrin::automation::wire {

namespace {

// The codes ErrorFromBus recognises by name; one left out of this list would reach the caller as
// BusFailure.
constexpr AutomationErrc kAllCodes[] = {
    AutomationErrc::TypeMismatch, AutomationErrc::Overflow,     AutomationErrc::UnknownMember,
    AutomationErrc::BadArgCount,  AutomationErrc::NotAttached,  AutomationErrc::CreateFailed,
    AutomationErrc::ServerGone,   AutomationErrc::MemberFailed, AutomationErrc::BusFailure,
    AutomationErrc::AccessDenied};

[[noreturn]] void Malformed(const std::string& why) {
  throw AutomationError(AutomationErrc::TypeMismatch, "malformed variant: " + why);
}

// ReadVariant checks the code with IsKnownType first, so the null at the end does not reach its
// error text.
const char* SignatureOf(VarType type) {
  switch (type) {
    case VarType::I2: return "n";
    case VarType::I4: return "i";
    case VarType::R8:
    case VarType::Date: return "d";
    case VarType::Bool: return "b";
    case VarType::Bstr: return "s";
    case VarType::Empty: return "y";
  }
  return nullptr;
}

bool IsKnownType(uint8_t code) {
  switch (static_cast<VarType>(code)) {
    case VarType::Empty:
    case VarType::I2:
    case VarType::I4:
    case VarType::R8:
    case VarType::Date:
    case VarType::Bstr:
    case VarType::Bool: return true;
  }
  return false;
}

// R8 and Date share the r8 field and the signature d, so only the header's type code tells them
// apart. Empty still sends a byte because a D-Bus variant must hold exactly one value.
int AppendValue(sd_bus_message* m, const Variant& v) {
  switch (v.type) {
    case VarType::I2: return sd_bus_message_append(m, "v", "n", v.i2);
    case VarType::I4: return sd_bus_message_append(m, "v", "i", v.i4);
    case VarType::R8:
    case VarType::Date: return sd_bus_message_append(m, "v", "d", v.r8);
    case VarType::Bool: return sd_bus_message_append(m, "v", "b", static_cast<int>(v.boolean));
    case VarType::Bstr: return sd_bus_message_append(m, "v", "s", v.bstr == nullptr ? "" : v.bstr);
    case VarType::Empty: break;
  }
  return sd_bus_message_append(m, "v", "y", static_cast<uint8_t>(0));
}

}  // namespace

// After an early return the struct is still open, so the half-built message can only be dropped. A
// by-reference I4 of 7 goes out as its type code, 1, 0 and then the variant i 7.
int AppendVariant(sd_bus_message* m, const Variant& v) {
  int r = sd_bus_message_open_container(m, 'r', "ybbv");
  if (r < 0) return r;
  r = sd_bus_message_append(m, "ybb", static_cast<uint8_t>(v.type), static_cast<int>(v.byRef),
                            static_cast<int>(v.IsNullBstr()));
  if (r < 0) return r;
  r = AppendValue(m, v);
  if (r < 0) return r;
  return sd_bus_message_close_container(m);
}

int AppendVariants(sd_bus_message* m, const std::vector<Variant>& vs) {
  int r = sd_bus_message_open_container(m, 'a', kVariantSignature);
  // The first failure ends the loop with r negative; an empty vector skips it and gives a valid
  // array without elements.
  for (size_t i = 0; r >= 0 && i < vs.size(); ++i) r = AppendVariant(m, vs[i]);
  if (r < 0) return r;
  return sd_bus_message_close_container(m);
}

Variant ReadVariant(sd_bus_message* m) {
  uint8_t code = 0;
  int byRef = 0;
  int isNull = 0;
  if (sd_bus_message_enter_container(m, 'r', "ybbv") <= 0) Malformed("not a (ybbv) struct");
  if (sd_bus_message_read(m, "ybb", &code, &byRef, &isNull) < 0) Malformed("bad header");
  if (!IsKnownType(code)) Malformed("unknown type code " + std::to_string(code));
  const auto type = static_cast<VarType>(code);
  const char* signature = SignatureOf(type);
  // Entering with the expected signature ties the value to the header: a struct that says I4 but
  // carries a string is refused here.
  if (sd_bus_message_enter_container(m, 'v', signature) <= 0) {
    Malformed(std::string("value is not of signature ") + signature + " for " + VarTypeName(type));
  }
  Variant v;
  int r = 0;
  switch (type) {
    case VarType::I2:
      v = Variant::I2(0);
      r = sd_bus_message_read(m, "n", &v.i2);
      break;
    case VarType::I4:
      v = Variant::I4(0);
      r = sd_bus_message_read(m, "i", &v.i4);
      break;
    case VarType::R8:
      v = Variant::R8(0);
      r = sd_bus_message_read(m, "d", &v.r8);
      break;
    case VarType::Date:
      v = Variant::Date(0);
      r = sd_bus_message_read(m, "d", &v.r8);
      break;
    case VarType::Bool: {
      // sd-bus stores a b as a full int, so it needs an int to write to.
      int b = 0;
      r = sd_bus_message_read(m, "b", &b);
      v = Variant::Bool(b != 0);
      break;
    }
    case VarType::Bstr: {
      const char* text = nullptr;
      r = sd_bus_message_read(m, "s", &text);
      // The flag decides, not the text: "" with isNull 1 becomes NullBstr(), with isNull 0
      // Bstr("").
      if (r >= 0) v = isNull ? Variant::NullBstr() : Variant::Bstr(text);
      break;
    }
    case VarType::Empty: {
      uint8_t ignored = 0;
      r = sd_bus_message_read(m, "y", &ignored);
      break;
    }
  }
  if (r < 0) Malformed("unreadable value");
  // The variant is left first, then the struct around it; leaving fails if unread content remains.
  if (sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0) {
    Malformed("trailing data");
  }
  // Set last, because the cases above replace v as a whole and would lose it.
  v.byRef = byRef != 0;
  return v;
}

std::vector<Variant> ReadVariants(sd_bus_message* m) {
  if (sd_bus_message_enter_container(m, 'a', kVariantSignature) < 0) {
    Malformed("not an array of variants");
  }
  std::vector<Variant> vs;
  for (;;) {
    // The argument false asks for the end of the current array, not of the whole message.
    const int r = sd_bus_message_at_end(m, false);
    if (r < 0) Malformed("unreadable array");
    if (r > 0) break;
    vs.push_back(ReadVariant(m));
  }
  if (sd_bus_message_exit_container(m) < 0) Malformed("unterminated array");
  return vs;
}

std::string ErrorName(AutomationErrc code) {
  return std::string(kErrorPrefix) + AutomationErrcName(code);
}

// The runtime's own names are tried first, then the standard D-Bus ones. r must be the call's
// negative errno, since it supplies the text when the error has no message.
AutomationError ErrorFromBus(const sd_bus_error& error, int r) {
  const std::string message = error.message != nullptr ? error.message : std::strerror(-r);
  if (error.name != nullptr) {
    for (AutomationErrc code : kAllCodes) {
      if (ErrorName(code) == error.name) return AutomationError(code, message);
    }
    if (sd_bus_error_has_names(&error, SD_BUS_ERROR_UNKNOWN_OBJECT,
                               SD_BUS_ERROR_UNKNOWN_INTERFACE)) {
      return AutomationError(AutomationErrc::NotAttached, "the object is gone: " + message);
    }
    if (sd_bus_error_has_names(&error, SD_BUS_ERROR_SERVICE_UNKNOWN, SD_BUS_ERROR_NAME_HAS_NO_OWNER,
                               SD_BUS_ERROR_NO_REPLY, SD_BUS_ERROR_DISCONNECTED)) {
      return AutomationError(AutomationErrc::ServerGone, "the server is gone: " + message);
    }
    return AutomationError(AutomationErrc::BusFailure, std::string(error.name) + ": " + message);
  }
  return AutomationError(AutomationErrc::BusFailure, message);
}

// Passes a non-negative r through, so a call can be wrapped and its result still used.
int Check(int r, const char* what) {
  if (r < 0) {
    throw AutomationError(AutomationErrc::BusFailure, std::string(what) + ": " + std::strerror(-r));
  }
  return r;
}

}  // namespace tovrin::automation::wire
