/*
 * Decides which of the groups 0 to 9 are shown for a model and which groups take the answer's
 * fields, in ascending order. The mask made by the first function is the input of the second.
 */
#include "console/dialogs/rules/tax_group_rule.h"

#include <algorithm>

TaxGroupMask VisibleTaxGroups(TaxGroupSet set, GroupZeroField zero, TaxGroupModel model) {
  int count = static_cast<int>(model.groupCount);
  // A model with 8 groups, group 0 among them, shows rates for groups 1 to 7.
  if (set == TaxGroupSet::Rates && model.hasGroupZero) count -= 1;
  count = std::min(count, 9);

  TaxGroupMask visible{};
  // Groups 1 to 4 show even when the count is 0.
  for (int group = 1; group <= 9; ++group) visible[group] = group <= 4 || group <= count;
  switch (set == TaxGroupSet::Rates ? GroupZeroField::None : zero) {
    case GroupZeroField::None: visible[0] = false; break;
    case GroupZeroField::Always: visible[0] = true; break;
    case GroupZeroField::WithCapability: visible[0] = model.hasGroupZero; break;
  }
  return visible;
}

std::vector<int> TaxGroupReadOrder(const TaxGroupMask& visible, GroupZeroField zero,
                                   TaxGroupReading reading) {
  std::vector<int> order;
  // A hidden group 0 takes no answer field, even with AllNine.
  if (zero != GroupZeroField::None && visible[0]) order.push_back(0);
  for (int group = 1; group <= 9; ++group)
    if (reading == TaxGroupReading::AllNine || visible[group]) order.push_back(group);
  return order;
}
