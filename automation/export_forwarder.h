#pragma once
// One generic forwarder per library signature: it looks the export up by name at every
// call, turns the member's arguments into the library's C arguments in the same order,
// calls it, and writes back what travels back. The member's parameter types are derived
// from the same description, so the table cannot disagree with the call.
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/automation_string.h"
#include "common/date_time_arg.h"
#include "library_module.h"
#include "platform/automation/variant.h"

namespace tovrin::host {

using automation::ParamType;
using automation::Variant;
using automation::VarType;

// Argument kinds whose member type differs from the plain mapping of their C type.
struct DateAsDouble {};  // member DATE, library a plain double
struct I2AsI4 {};        // member I2, library a 32-bit integer (widened)

// Marshal<A>: member parameter type of argument kind A, and a Slot that holds the C
// argument for the duration of one call.
template <class A>
struct Marshal;

// Numbers by value; kField is the Variant member that holds the declared type's value.
template <class T, VarType kType, auto kField>
struct NumberMarshal {
  static constexpr ParamType kParam{kType, false};
  using CType = T;
  struct Slot {
    explicit Slot(Variant& v) : value(v.*kField) {}
    T Arg() const { return value; }
    void Finish() {}
    T value;
  };
};

template <>
struct Marshal<int16_t> : NumberMarshal<int16_t, VarType::I2, &Variant::i2> {};
template <>
struct Marshal<int32_t> : NumberMarshal<int32_t, VarType::I4, &Variant::i4> {};
template <>
struct Marshal<I2AsI4> : NumberMarshal<int32_t, VarType::I2, &Variant::i2> {};
template <>
struct Marshal<double> : NumberMarshal<double, VarType::R8, &Variant::r8> {};
template <>
struct Marshal<DateAsDouble> : NumberMarshal<double, VarType::Date, &Variant::r8> {};

// A text in reaches the library as Windows-1251, owned by the call.
template <>
struct Marshal<const char*> {
  static constexpr ParamType kParam{VarType::Bstr, false};
  using CType = const char*;
  struct Slot {
    explicit Slot(Variant& v) : ansi(AutoStringToAnsi(v.bstr)) {}
    const char* Arg() { return ansi.c_str(); }
    void Finish() {}
    std::string ansi;
  };
};

// The automation date becomes a valid date-time record passed by value.
template <>
struct Marshal<DateTimeArg> {
  static constexpr ParamType kParam{VarType::Date, false};
  using CType = DateTimeArg;
  struct Slot {
    explicit Slot(Variant& v) : record{v.r8, 0} {}
    DateTimeArg Arg() { return record; }
    void Finish() {}
    DateTimeArg record;
  };
};

// A record by pointer starts as date 0.0, status 0; only its date travels back, whatever
// the status the library left.
template <>
struct Marshal<DateTimeArg*> {
  static constexpr ParamType kParam{VarType::Date, true};
  using CType = DateTimeArg*;
  struct Slot {
    explicit Slot(Variant& v) : target(v) {}
    DateTimeArg* Arg() { return &record; }
    void Finish() { target.r8 = record.date; }
    Variant& target;
    DateTimeArg record{0.0, 0};
  };
};

// Numbers and out-texts by reference: the library writes straight into the caller's value.
template <class T, VarType kType, T Variant::*kField>
struct ByReferenceMarshal {
  static constexpr ParamType kParam{kType, true};
  using CType = T*;
  struct Slot {
    explicit Slot(Variant& v) : pointer(&(v.*kField)) {}
    T* Arg() { return pointer; }
    void Finish() {}
    T* pointer;
  };
};

template <>
struct Marshal<int16_t*> : ByReferenceMarshal<int16_t, VarType::I2, &Variant::i2> {};
template <>
struct Marshal<int32_t*> : ByReferenceMarshal<int32_t, VarType::I4, &Variant::i4> {};
template <>
struct Marshal<double*> : ByReferenceMarshal<double, VarType::R8, &Variant::r8> {};

// An out-text: the library stores a new string; the Variant frees the one it replaced.
template <>
struct Marshal<BSTR*> {
  static constexpr ParamType kParam{VarType::Bstr, true};
  using CType = BSTR*;
  struct Slot {
    explicit Slot(Variant& v) : pointer(v.BstrRef()) {}
    BSTR* Arg() { return pointer; }
    void Finish() {}
    BSTR* pointer;
  };
};

template <class Signature>
struct Forwarder;

// Signature: the member's view, R(ArgumentKinds...); R is int32_t (I4 result) or void.
template <class R, class... Args>
struct Forwarder<R(Args...)> {
  using CFunction = R(typename Marshal<Args>::CType...);

  static std::vector<ParamType> Params() { return {Marshal<Args>::kParam...}; }
  static constexpr VarType kResult = std::is_void_v<R> ? VarType::Empty : VarType::I4;

  // Calls the export; false (with lastError set) when the library lacks it.
  static bool Call(const LibraryModule& library, const char* name, std::vector<Variant>& args,
                   int32_t& lastError, Variant& result) {
    auto* function = library.ResolveAs<CFunction>(name, lastError);
    if (function == nullptr) return false;
    CallWith(function, args, result, std::index_sequence_for<Args...>{});
    return true;
  }

 private:
  template <size_t... I>
  static void CallWith(CFunction* function, std::vector<Variant>& args, Variant& result,
                       std::index_sequence<I...>) {
    std::tuple<typename Marshal<Args>::Slot...> slots{typename Marshal<Args>::Slot(args[I])...};
    if constexpr (std::is_void_v<R>) {
      function(std::get<I>(slots).Arg()...);
    } else {
      result = Variant::I4(function(std::get<I>(slots).Arg()...));
    }
    (std::get<I>(slots).Finish(), ...);
  }
};

}  // namespace tovrin::host
