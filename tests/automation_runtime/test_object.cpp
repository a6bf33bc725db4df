/*
 * Implements the object that the bus tests and the in-process tests call. A static table declares
 * the members with their kinds, results and parameter types, and Invoke() switches on the id to
 * run one. Invoke() reads the variants' fields directly, so argument count and types must already
 * have been checked and converted against that table. Text and flag live in each object, while the
 * invocation count is shared by the whole process.
 */
#include "tests/automation_runtime/test_object.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tovrin::automation::testing {

namespace {
int invocations = 0;  // process-wide, to show when a member was not run
}

const std::vector<MemberInfo>& TestObject::Members() const {
  using K = MemberInfo::Kind;
  // clang-format off
  static const std::vector<MemberInfo> members = {
      {kText, "Text", K::Property, VarType::Bstr, {}},
      {kFlag, "Flag", K::Property, VarType::Bool, {}},
      {kAddShort, "AddShort", K::Method, VarType::I4, {{VarType::I2}, {VarType::I2}}},
      {kBump, "Bump", K::Method, VarType::Empty,
       {{VarType::I2, true}, {VarType::I4, true}, {VarType::R8, true}, {VarType::Date, true},
        {VarType::Bool, true}}},
      {kFillText, "FillText", K::Method, VarType::I4, {{VarType::I2}, {VarType::Bstr, true}}},
      {kInvocations, "Invocations", K::Method, VarType::I4, {}},
      {kProcessId, "ProcessId", K::Method, VarType::I4, {}},
      {kFail, "Fail", K::Method, VarType::Empty, {}},
      {kHalf, "Half", K::Method, VarType::R8, {{VarType::R8}}},
      {kWait, "Wait", K::Method, VarType::Empty, {{VarType::I4}}},
  };
  // clang-format on
  return members;
}

Variant TestObject::Invoke(int dispId, InvokeKind kind, std::vector<Variant>& args) {
  // Counted before the switch, so a member that throws counts too, and kInvocations reports the
  // runs before its own.
  const int before = invocations++;
  switch (dispId) {
    case kText:
      if (kind == InvokeKind::PropertyPut) text_ = args[0];
      return text_;
    case kFlag:
      if (kind == InvokeKind::PropertyPut) flag_ = args[0].boolean;
      return Variant::Bool(flag_);
    // The sum is formed as int, so even 32767 + 32767 = 65534 fits the I4 result.
    case kAddShort: return Variant::I4(args[0].i2 + args[1].i2);
    case kBump:
      args[0].i2 += 1;
      args[1].i4 *= 2;
      args[2].r8 /= 2;
      // A date is a count of days in r8: 45000.5 becomes 45001.5.
      args[3].r8 += 1;
      args[4].boolean = !args[4].boolean;
      return Variant();
    case kFillText: {
      // Measured before the switch below replaces the string.
      const int lengthIn = args[1].bstr == nullptr ? -1 : static_cast<int>(args[1].Utf8().size());
      switch (args[0].i2) {
        case kStoreFresh: *args[1].BstrRef() = AllocAutoString("filled"); break;
        case kStoreNull: *args[1].BstrRef() = nullptr; break;
        case kAssign: args[1] = Variant::Ref(Variant::Bstr("assigned")); break;
        default: break;
      }
      return Variant::I4(lengthIn);
    }
    case kInvocations: return Variant::I4(before);
    case kProcessId: return Variant::I4(static_cast<int32_t>(getpid()));
    case kFail: throw std::runtime_error("the member failed on purpose");
    case kHalf: return Variant::R8(args[0].r8 / 2);
    case kWait:
      std::this_thread::sleep_for(std::chrono::milliseconds(args[0].i4));
      return Variant();
  }
  throw AutomationError(AutomationErrc::UnknownMember, "no such member");
}

ClassFactory TestFactory() {
  return ClassFactory{kTestProgId, kTestClassId, [] { return std::make_unique<TestObject>(); }};
}

}  // namespace tovrin::automation::testing
