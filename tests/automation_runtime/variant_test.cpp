// Variants, conversion to declared types, and serving a call without a bus.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/automation/member_dispatch.h"
#include "tests/automation_runtime/test_object.h"

namespace tovrin::automation {
namespace {

using testing::TestObject;

struct ConversionCase {
  const char* name;
  Variant from;
  ParamType to;
  std::optional<Variant> expected;  // nullopt: the error below
  // Read only in rows without an expected value; the default lets a row that leaves it out mean a
  // type mismatch.
  AutomationErrc error = AutomationErrc::TypeMismatch;
};

// Numbers that do not fit the target, NaN included, report Overflow; pairs of types with no
// conversion report TypeMismatch. 2.5 giving 2 and 3.5 giving 4 show ties going to the even
// neighbour, and the I2 limits are tried at 32767, -32768 and one below.
TEST(ConvertTo, ConvertsWhatFitsAndRefusesTheRest) {
  // clang-format off
  const ConversionCase cases[] = {
      {"I2 widens to I4", Variant::I2(-7), {VarType::I4}, Variant::I4(-7)},
      {"I4 narrows to I2 at the top", Variant::I4(32767), {VarType::I2}, Variant::I2(32767)},
      {"I4 narrows to I2 at the bottom", Variant::I4(-32768), {VarType::I2}, Variant::I2(-32768)},
      {"I4 40000 overflows I2", Variant::I4(40000), {VarType::I2}, std::nullopt,
       AutomationErrc::Overflow},
      {"I4 -32769 overflows I2", Variant::I4(-32769), {VarType::I2}, std::nullopt,
       AutomationErrc::Overflow},
      {"R8 rounds half to even", Variant::R8(2.5), {VarType::I4}, Variant::I4(2)},
      {"R8 rounds half to even upwards", Variant::R8(3.5), {VarType::I2}, Variant::I2(4)},
      {"R8 too large for I4", Variant::R8(3e9), {VarType::I4}, std::nullopt,
       AutomationErrc::Overflow},
      {"R8 NaN fits no integer", Variant::R8(std::nan("")), {VarType::I4}, std::nullopt,
       AutomationErrc::Overflow},
      {"I4 to R8", Variant::I4(123456), {VarType::R8}, Variant::R8(123456.0)},
      {"DATE to R8", Variant::Date(45000.25), {VarType::R8}, Variant::R8(45000.25)},
      {"R8 to DATE", Variant::R8(1.5), {VarType::Date}, Variant::Date(1.5)},
      {"BOOL true to I2 is -1", Variant::Bool(true), {VarType::I2}, Variant::I2(-1)},
      {"I4 non-zero to BOOL", Variant::I4(2), {VarType::Bool}, Variant::Bool(true)},
      {"I2 zero to BOOL", Variant::I2(0), {VarType::Bool}, Variant::Bool(false)},
      {"R8 to BOOL refused", Variant::R8(1), {VarType::Bool}, std::nullopt},
      {"BSTR to I4 refused", Variant::Bstr("12"), {VarType::I4}, std::nullopt},
      {"I4 to BSTR refused", Variant::I4(12), {VarType::Bstr}, std::nullopt},
      {"EMPTY to I4 refused", Variant(), {VarType::I4}, std::nullopt},
      {"null BSTR stays null", Variant::NullBstr(), {VarType::Bstr}, Variant::NullBstr()},
      {"empty BSTR stays empty", Variant::Bstr(""), {VarType::Bstr}, Variant::Bstr("")},
      {"by-ref argument feeds a by-value parameter", Variant::Ref(Variant::I2(5)),
       {VarType::I4}, Variant::I4(5)},
      {"by-ref matches by-ref", Variant::Ref(Variant::I4(5)), {VarType::I4, true},
       Variant::Ref(Variant::I4(5))},
      {"by-value into a by-ref parameter refused", Variant::I4(5), {VarType::I4, true},
       std::nullopt},
      {"by-ref of another type refused", Variant::Ref(Variant::I4(5)), {VarType::I2, true},
       std::nullopt},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected) {
      EXPECT_EQ(ConvertTo(c.from, c.to), *c.expected);
    } else {
      try {
        ConvertTo(c.from, c.to);
        ADD_FAILURE() << "converted although it should not";
      } catch (const AutomationError& e) {
        EXPECT_EQ(e.code(), c.error) << e.what();
      }
    }
  }
}

TEST(Variant, CopiesAreDeepAndNullDiffersFromEmpty) {
  Variant original = Variant::Bstr("Здравей");
  Variant copy = original;
  // Different buffers are the proof of a deep copy: with a shared one, the assignment below would
  // free the string under the copy.
  ASSERT_NE(copy.bstr, original.bstr);
  EXPECT_EQ(copy.Utf8(), "Здравей");
  original = Variant::I4(1);  // frees the original string; the copy keeps its own
  EXPECT_EQ(copy.Utf8(), "Здравей");

  EXPECT_TRUE(Variant::NullBstr().IsNullBstr());
  EXPECT_FALSE(Variant::Bstr("").IsNullBstr());
  // Checks on by-reference strings compare whole variants, so an equality that took null for empty
  // would hide the loss of a null.
  EXPECT_FALSE(Variant::NullBstr() == Variant::Bstr(""));
}

// Builds a fresh argument list for kFillText, with the text by reference. The member may replace
// that text, so a list that has been through a call may no longer hold what was passed in.
std::vector<Variant> FillArgs(int16_t mode, Variant text) {
  std::vector<Variant> args;
  args.push_back(Variant::I2(mode));
  args.push_back(Variant::Ref(std::move(text)));
  return args;
}

TEST(DispatchCall, AMisfitArgumentLeavesTheMemberUncalled) {
  TestObject object;
  std::vector<Variant> none;
  // The count is process-wide and other tests raise it too, so only the difference between two
  // readings says anything.
  const int before = DispatchCall(object, testing::kInvocations, InvokeKind::Method, none).i4;

  std::vector<Variant> args{Variant::I4(40000), Variant::I2(1)};
  try {
    DispatchCall(object, testing::kAddShort, InvokeKind::Method, args);
    FAIL() << "40000 passed as an I2";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.code(), AutomationErrc::Overflow);
    // The message counts arguments from 1: args[0] holds the 40000.
    EXPECT_NE(std::string(e.what()).find("argument 1"), std::string::npos) << e.what();
  }
  // The first reading counted itself after taking its value, which makes the difference 1; had
  // kAddShort run, it would be 2.
  const int after = DispatchCall(object, testing::kInvocations, InvokeKind::Method, none).i4;
  EXPECT_EQ(after, before + 1);  // only the second count ran
}

TEST(DispatchCall, RefusesWrongMembersKindsAndCounts) {
  struct Case {
    const char* name;
    int dispId;
    InvokeKind kind;
    size_t argCount;
    AutomationErrc error;
  };
  // A member addressed as the wrong kind is reported like an unknown id. kHalf read as a property
  // also lacks its argument, yet UnknownMember is expected, so the kind has to be checked before
  // the count.
  const Case cases[] = {
      {"unknown id", 99, InvokeKind::Method, 0, AutomationErrc::UnknownMember},
      {"property called as a method", testing::kText, InvokeKind::Method, 0,
       AutomationErrc::UnknownMember},
      {"method read as a property", testing::kHalf, InvokeKind::PropertyGet, 0,
       AutomationErrc::UnknownMember},
      {"too few arguments", testing::kAddShort, InvokeKind::Method, 1, AutomationErrc::BadArgCount},
      {"too many arguments", testing::kHalf, InvokeKind::Method, 2, AutomationErrc::BadArgCount},
      {"put without a value", testing::kFlag, InvokeKind::PropertyPut, 0,
       AutomationErrc::BadArgCount},
  };
  TestObject object;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The value suits an I2 parameter, so the short call to kAddShort is wrong in its count only.
    std::vector<Variant> args(c.argCount, Variant::I2(1));
    try {
      DispatchCall(object, c.dispId, c.kind, args);
      ADD_FAILURE() << "call accepted";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.code(), c.error) << e.what();
    }
  }
}

TEST(DispatchCall, NamesAreFoundIgnoringCase) {
  TestObject object;
  EXPECT_EQ(FindIdOfName(object, "AddShort"), testing::kAddShort);
  EXPECT_EQ(FindIdOfName(object, "addSHORT"), testing::kAddShort);
  // One letter short: the beginning of a name must not pass for the name.
  EXPECT_THROW(FindIdOfName(object, "AddShor"), AutomationError);
}

// A by-reference string that the callee replaces must be freed, call after call.
TEST(DispatchCall, ReplacedByRefStringsDoNotLeak) {
  TestObject object;
  // uordblks is glibc's total of bytes in allocated blocks, so it falls back to its old level once
  // the strings of a call have been freed.
  const auto heapInUse = [] { return mallinfo2().uordblks; };
  for (int16_t mode : {testing::kStoreFresh, testing::kStoreNull, testing::kAssign}) {
    SCOPED_TRACE(mode);
    // The first call may allocate things that stay, such as the static member table, so it runs
    // before the first reading. warmUp itself lives until the end of the round and weighs equally
    // in both readings.
    auto warmUp = FillArgs(mode, Variant::Bstr("a string long enough to notice, call after call"));
    DispatchCall(object, testing::kFillText, InvokeKind::Method, warmUp);
    const size_t before = heapInUse();
    for (int i = 0; i < 2000; ++i) {
      auto args = FillArgs(mode, Variant::Bstr("a string long enough to notice, call after call"));
      DispatchCall(object, testing::kFillText, InvokeKind::Method, args);
    }
    // The 4096 bytes of slack over 2000 calls come to about 2 bytes a call, too little to hide
    // even a small string lost each time.
    EXPECT_LT(heapInUse(), before + 4096);  // a leak would hold about 2000 * 64 bytes
  }
}

}  // namespace
}  // namespace tovrin::automation
