/*
 * Builds, copies, moves and compares typed values and keeps track of who owns their strings. The
 * factories for filled values go through Holding(), which sets the type and its field together.
 * Ownership rests on two pointers, bstr and replaced_; BstrRef() and FreeOwned() compare them to
 * tell whether a callee has stored a new string.
 */
#include "platform/automation/variant.h"

#include <utility>

namespace tovrin::automation {

const char* VarTypeName(VarType type) {
  switch (type) {
    case VarType::Empty: return "EMPTY";
    case VarType::I2: return "I2";
    case VarType::I4: return "I4";
    case VarType::R8: return "R8";
    case VarType::Date: return "DATE";
    case VarType::Bstr: return "BSTR";
    case VarType::Bool: return "BOOL";
  }
  // Reached by a value outside the enumerators, such as a number cast to VarType; the numbering
  // has gaps, for example 6.
  return "unknown";
}

const char* AutomationErrcName(AutomationErrc code) {
  switch (code) {
    case AutomationErrc::TypeMismatch: return "TypeMismatch";
    case AutomationErrc::Overflow: return "Overflow";
    case AutomationErrc::UnknownMember: return "UnknownMember";
    case AutomationErrc::BadArgCount: return "BadArgCount";
    case AutomationErrc::NotAttached: return "NotAttached";
    case AutomationErrc::CreateFailed: return "CreateFailed";
    case AutomationErrc::ServerGone: return "ServerGone";
    case AutomationErrc::MemberFailed: return "MemberFailed";
    case AutomationErrc::BusFailure: return "BusFailure";
    case AutomationErrc::AccessDenied: return "AccessDenied";
  }
  return "Unknown";
}

namespace {
// Null stays null. A failed allocation throws, since returning null would turn a string into "no
// string".
BSTR Duplicate(BSTR s) {
  if (s == nullptr) return nullptr;
  BSTR copy = AllocAutoString(std::string_view(s, AutoStringByteLen(s)));
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}
// The field is chosen by member pointer because two types can share one: Date(1.5) stores 1.5 in
// r8, just as R8(1.5) does.
template <typename Field>
Variant Holding(VarType type, Field Variant::*field, Field value) {
  Variant v;
  v.type = type;
  v.*field = value;
  return v;
}

// Leaves bstr and replaced_ to the caller, since copying and moving treat them differently. A new
// plain field must be added here, or copies and moves lose it.
void CopyScalars(Variant& to, const Variant& from) {
  to.type = from.type;
  to.byRef = from.byRef;
  to.i2 = from.i2;
  to.i4 = from.i4;
  to.r8 = from.r8;
  to.boolean = from.boolean;
}

}  // namespace

Variant::Variant(const Variant& other) {
  CopyScalars(*this, other);
  // replaced_ stays null in the copy: the old string belongs to the source alone, and two owners
  // would free it twice.
  bstr = Duplicate(other.bstr);
}

Variant::Variant(Variant&& other) noexcept { *this = std::move(other); }

Variant& Variant::operator=(const Variant& other) {
  // The copy is made before anything is freed, so a failed allocation leaves this value unchanged.
  if (this != &other) *this = Variant(other);
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    FreeOwned();
    CopyScalars(*this, other);
    // Both pointers move together, as each has meaning only beside the other. A moved-from string
    // keeps its type and reads as a null BSTR.
    bstr = std::exchange(other.bstr, nullptr);
    replaced_ = std::exchange(other.replaced_, nullptr);
  }
  return *this;
}

Variant::~Variant() { FreeOwned(); }

void Variant::FreeOwned() noexcept {
  // If the callee stored nothing new, both pointers are equal and the string is freed once, below.
  // If it replaced A with B, A is freed here and B below.
  if (replaced_ != bstr) FreeAutoString(replaced_);
  FreeAutoString(bstr);
  replaced_ = nullptr;
  bstr = nullptr;
}

Variant Variant::I2(int16_t v) { return Holding(VarType::I2, &Variant::i2, v); }
Variant Variant::I4(int32_t v) { return Holding(VarType::I4, &Variant::i4, v); }
Variant Variant::R8(double v) { return Holding(VarType::R8, &Variant::r8, v); }
Variant Variant::Date(double v) { return Holding(VarType::Date, &Variant::r8, v); }
Variant Variant::Bool(bool v) { return Holding(VarType::Bool, &Variant::boolean, v); }

Variant Variant::Bstr(std::string_view utf8) {
  BSTR s = AllocAutoString(utf8);
  if (s == nullptr) throw std::bad_alloc();
  return AdoptBstr(s);
}

Variant Variant::NullBstr() { return AdoptBstr(nullptr); }

Variant Variant::AdoptBstr(BSTR owned) { return Holding(VarType::Bstr, &Variant::bstr, owned); }

Variant Variant::Ref(Variant value) {
  value.byRef = true;
  return value;
}

// The pointer is good only while this Variant stays in place. Holding A, the first call remembers
// A; once B is stored, a second call frees A and remembers B.
BSTR* Variant::BstrRef() {
  if (type != VarType::Bstr)
    throw AutomationError(AutomationErrc::TypeMismatch,
                          std::string("a BSTR slot asked of a ") + VarTypeName(type));
  // An earlier replacement is settled before a new one can happen.
  if (replaced_ != bstr) FreeAutoString(replaced_);
  replaced_ = bstr;
  return &bstr;
}

bool Variant::operator==(const Variant& other) const {
  if (type != other.type || byRef != other.byRef) return false;
  switch (type) {
    case VarType::Empty: return true;
    case VarType::I2: return i2 == other.i2;
    case VarType::I4: return i4 == other.i4;
    case VarType::R8:
    case VarType::Date: return r8 == other.r8;
    case VarType::Bool: return boolean == other.boolean;
    case VarType::Bstr:
      // Needed because null and empty both convert to "" and would otherwise compare equal.
      if ((bstr == nullptr) != (other.bstr == nullptr)) return false;
      return AutoStringToUtf8(bstr) == AutoStringToUtf8(other.bstr);
  }
  return false;
}

}  // namespace tovrin::automation
