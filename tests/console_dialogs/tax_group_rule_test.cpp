/*
 * Checks which tax group boxes a dialog shows and in what order the fields of an answer are dealt
 * out to them. VisibleTaxGroups turns the kind of dialog, its treatment of group 0 and the model's
 * count into a mask, and TaxGroupReadOrder turns that mask into a list of group numbers. Both
 * results are written as digit strings, so an expected value reads as the groups themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/dialogs/rules/tax_group_rule.h"

namespace {

// Visible groups as a digit string, e.g. "12345678" or "012345678".
std::string Shown(const TaxGroupMask& mask) {
  std::string s;
  // The index into the mask is the group number, and one digit is enough because groups end at 9.
  for (int g = 0; g < kTaxGroupFields; ++g)
    if (mask[g]) s += static_cast<char>('0' + g);
  return s;
}

// Keeps the sequence it is given, unlike Shown, so a wrong order fails as well as a wrong set.
std::string Order(const std::vector<int>& order) {
  std::string s;
  for (int g : order) s += static_cast<char>('0' + g);
  return s;
}

struct VisibilityCase {
  TaxGroupSet set;
  GroupZeroField zero;
  unsigned count;
  bool hasZero;
  const char* shown;
};

TEST(TaxGroupRule, VisibleGroupsForEachVariant) {
  using S = TaxGroupSet;
  using Z = GroupZeroField;
  // For rates with group 0, the count loses one first: 9 gives groups 1 to 8, and 6 gives 1 to 5.
  const VisibilityCase cases[] = {
      // Every model that can be chosen: count 8, no group 0.
      {S::Sums, Z::WithCapability, 8, false, "12345678"},
      {S::Sums, Z::Always, 8, false, "012345678"},
      {S::Sums, Z::None, 8, false, "12345678"},
      {S::Rates, Z::None, 8, false, "12345678"},
      // Groups 1 to 4 stand whatever the count; a count above 9 counts as 9.
      {S::Sums, Z::WithCapability, 3, false, "1234"},
      {S::Sums, Z::WithCapability, 0, false, "1234"},
      {S::Sums, Z::WithCapability, 12, false, "123456789"},
      {S::Sums, Z::WithCapability, 9, true, "0123456789"},
      // Rates count group 0 out of the model's count and never show it.
      {S::Rates, Z::None, 9, true, "12345678"},
      {S::Rates, Z::None, 9, false, "123456789"},
      {S::Rates, Z::Always, 6, true, "12345"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Shown(VisibleTaxGroups(c.set, c.zero, {c.count, c.hasZero})), c.shown)
        << "set " << int(c.set) << " zero " << int(c.zero) << " count " << c.count << " hasZero "
        << c.hasZero;
}

// ByVisibility lists just the shown groups. AllNine lists 1 to 9 even when the mask hides some, so
// with a count of 8 group 9 still takes a field.
TEST(TaxGroupRule, ReadOrderByVisibilityAndAllNine) {
  const auto sums = VisibleTaxGroups(TaxGroupSet::Sums, GroupZeroField::WithCapability, {8, false});
  EXPECT_EQ(
      Order(TaxGroupReadOrder(sums, GroupZeroField::WithCapability, TaxGroupReading::ByVisibility)),
      "12345678");
  EXPECT_EQ(
      Order(TaxGroupReadOrder(sums, GroupZeroField::WithCapability, TaxGroupReading::AllNine)),
      "123456789");

  // A count of 5 hides groups 6 to 9, yet AllNine still reads them, with group 0 in front.
  const auto withZero = VisibleTaxGroups(TaxGroupSet::Sums, GroupZeroField::Always, {5, false});
  EXPECT_EQ(
      Order(TaxGroupReadOrder(withZero, GroupZeroField::Always, TaxGroupReading::ByVisibility)),
      "012345");
  EXPECT_EQ(Order(TaxGroupReadOrder(withZero, GroupZeroField::Always, TaxGroupReading::AllNine)),
            "0123456789");
}

}  // namespace
