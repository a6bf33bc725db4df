#pragma once
// Typed values that travel between automation clients and servers.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/automation_string.h"

namespace tovrin::automation {

using tovrin::BSTR;

enum class VarType : uint8_t { Empty = 0, I2 = 2, I4 = 3, R8 = 5, Date = 7, Bstr = 8, Bool = 11 };

// A member's declared parameter type; byRef marks an argument the callee may write.
struct ParamType {
  VarType type;
  bool byRef = false;
};

const char* VarTypeName(VarType type);

// One typed value. Copies are deep (a copied BSTR is duplicated); moves transfer it.
// The Variant owns its BSTR; a null BSTR (no string) is distinct from an empty one.
//
// A callee that fills a by-reference BSTR the way an out-text is filled (store a fresh
// string through the pointer, leave the old one alone) uses BstrRef(): the Variant keeps
// the string it held before and frees it once it has been replaced, so no call leaks.
// A callee must not free the string it finds there itself.
struct Variant {
  VarType type = VarType::Empty;
  bool byRef = false;
  int16_t i2 = 0;
  int32_t i4 = 0;
  double r8 = 0.0;  // R8 and Date (days since 30 December 1899)
  bool boolean = false;
  BSTR bstr = nullptr;

  Variant() = default;
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  static Variant Empty() { return Variant(); }
  static Variant I2(int16_t v);
  static Variant I4(int32_t v);
  static Variant R8(double v);
  static Variant Date(double v);
  static Variant Bool(bool v);
  static Variant Bstr(std::string_view utf8);
  static Variant NullBstr();
  static Variant AdoptBstr(BSTR owned);  // takes ownership (null allowed)
  // The same value marked by-reference, for arguments the callee writes back.
  static Variant Ref(Variant value);

  // Pointer into this Variant for a callee that stores a new string (see above).
  BSTR* BstrRef();
  bool IsNullBstr() const { return type == VarType::Bstr && bstr == nullptr; }
  std::string Utf8() const { return AutoStringToUtf8(bstr); }  // "" for null

  bool operator==(const Variant& other) const;  // same type, byRef and value

 private:
  void FreeOwned() noexcept;
  BSTR replaced_ = nullptr;  // string held before BstrRef(); freed once replaced
};

enum class AutomationErrc {
  TypeMismatch = 1,  // a value cannot be converted to the declared type
  Overflow,          // a number does not fit the declared type
  UnknownMember,     // no member with that id or name, or wrong kind of access
  BadArgCount,       // argument count differs from the declaration
  NotAttached,       // the client holds no object (released or never created)
  CreateFailed,      // the object could not be created (server unknown or failed)
  ServerGone,        // the server vanished during or before the call
  MemberFailed,      // the member itself raised an error
  BusFailure,        // the bus connection failed
  AccessDenied,      // the caller may not do this to the object (not its creator)
};

const char* AutomationErrcName(AutomationErrc code);

class AutomationError : public std::runtime_error {
 public:
  AutomationError(AutomationErrc code, const std::string& what)
      : std::runtime_error(what), code_(code) {}
  AutomationErrc code() const { return code_; }

 private:
  AutomationErrc code_;
};

// Converts to the declared type or throws AutomationError. Rules: I2 <-> I4 with range
// check; integers, R8 and Date among each other (fractions rounded half to even, range
// checked); Bool <-> I2/I4 (true is -1, any non-zero is true); Bstr only to Bstr; Empty to
// nothing. A by-reference argument may feed a by-value parameter; a by-reference parameter
// needs a by-reference argument of exactly its type, since the value travels back.
Variant ConvertTo(const Variant& value, ParamType target);

}  // namespace tovrin::automation
