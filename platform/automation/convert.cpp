/*
 * Converts a Variant to the type a member declares, or throws. ConvertTo first splits off
 * by-reference parameters, which accept no conversion at all, and sends the rest to ConvertValue,
 * which picks the rule by target type. Integer targets go through IntegerIn for rounding and the
 * range check; text is neither parsed into numbers nor made from them.
 */
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/automation/variant.h"

namespace tovrin::automation {

namespace {

[[noreturn]] void Mismatch(const Variant& from, VarType to) {
  throw AutomationError(
      AutomationErrc::TypeMismatch,
      std::string("cannot convert ") + VarTypeName(from.type) + " to " + VarTypeName(to));
}

bool IsInteger(VarType t) { return t == VarType::I2 || t == VarType::I4; }
bool IsReal(VarType t) { return t == VarType::R8 || t == VarType::Date; }

// The default branch reads r8, so callers first make sure the type is an integer, R8 or Date.
double NumberOf(const Variant& v) {
  switch (v.type) {
    case VarType::I2: return v.i2;
    case VarType::I4: return v.i4;
    default: return v.r8;
  }
}

std::string Describe(const Variant& v) {
  if (IsInteger(v.type)) return std::to_string(static_cast<long>(NumberOf(v)));
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v.r8);
  return text;
}

// Integer target: fractions round half to even, as automation clients expect.
int32_t IntegerIn(const Variant& v, VarType to, double low, double high) {
  double value;
  if (v.type == VarType::Bool) {
    value = v.boolean ? -1 : 0;
  } else if (IsInteger(v.type) || IsReal(v.type)) {
    value = NumberOf(v);
    if (IsReal(v.type)) {
      // nearbyint follows the current rounding mode, so half-to-even is set for this one call and
      // the old mode put back: 2.5 gives 2, 3.5 gives 4.
      const int mode = std::fegetround();
      std::fesetround(FE_TONEAREST);
      value = std::nearbyint(value);
      std::fesetround(mode);
    }
  } else {
    Mismatch(v, to);
  }
  // Tested after rounding: for I2, 32767.4 becomes 32767 and fits, while 32767.5 becomes 32768 and
  // overflows. NaN passes both comparisons, hence isfinite; the cast below is undefined for values
  // out of range.
  if (!std::isfinite(value) || value < low || value > high) {
    throw AutomationError(AutomationErrc::Overflow,
                          "value " + Describe(v) + " does not fit " + VarTypeName(to));
  }
  return static_cast<int32_t>(value);
}

Variant ConvertValue(const Variant& v, VarType to) {
  switch (to) {
    case VarType::I2:
      return Variant::I2(static_cast<int16_t>(IntegerIn(v, to, std::numeric_limits<int16_t>::min(),
                                                        std::numeric_limits<int16_t>::max())));
    case VarType::I4:
      return Variant::I4(IntegerIn(v, to, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max()));
    case VarType::R8:
    case VarType::Date:
      // Bool is refused here although the integer targets take it as -1 or 0.
      if (!IsInteger(v.type) && !IsReal(v.type)) Mismatch(v, to);
      return to == VarType::R8 ? Variant::R8(NumberOf(v)) : Variant::Date(NumberOf(v));
    case VarType::Bool:
      if (v.type == VarType::Bool) return Variant::Bool(v.boolean);
      if (IsInteger(v.type)) return Variant::Bool(NumberOf(v) != 0);
      Mismatch(v, to);
    case VarType::Bstr:
      if (v.type != VarType::Bstr) Mismatch(v, to);
      {
        Variant copy(v);
        copy.byRef = false;
        return copy;
      }
    case VarType::Empty: break;
  }
  Mismatch(v, to);
}

}  // namespace

// A by-reference I2 is refused for a by-reference I4 parameter even though its value would fit; by
// value, the same argument is widened.
Variant ConvertTo(const Variant& value, ParamType target) {
  if (target.byRef) {
    // The value travels back into the caller's variable, so it must be of that type.
    if (!value.byRef || value.type != target.type) {
      throw AutomationError(AutomationErrc::TypeMismatch,
                            std::string("a by-reference ") + VarTypeName(target.type) +
                                " needs a by-reference argument of that type, not " +
                                (value.byRef ? "a by-reference " : "a ") + VarTypeName(value.type));
    }
    return value;
  }
  return ConvertValue(value, target.type);
}

}  // namespace tovrin::automation
