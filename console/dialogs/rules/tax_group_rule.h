#pragma once
// Which tax-group fields a dialog shows for the chosen printer model, and which group
// each field of the printer's answer fills.
#include <array>
#include <vector>

inline constexpr int kTaxGroupFields = 10;  // groups 0 to 9
using TaxGroupMask = std::array<bool, kTaxGroupFields>;

enum class TaxGroupSet {
  Sums,   // groups above the model's count are hidden
  Rates,  // the same, counting group 0 out of the model's count; no group-0 field
};

enum class GroupZeroField {
  None,            // the dialog has no group-0 field
  Always,          // shown whatever the model
  WithCapability,  // shown only when the model has tax group 0
};

enum class TaxGroupReading {
  ByVisibility,  // hidden groups take no answer field
  AllNine,       // groups 1 to 9 take nine answer fields whether shown or not
};

struct TaxGroupModel {
  unsigned groupCount = 0;    // g_taxGroupCount
  bool hasGroupZero = false;  // g_hasTaxGroup0
};

TaxGroupMask VisibleTaxGroups(TaxGroupSet set, GroupZeroField zero, TaxGroupModel model);

// The groups, in answer order, that take one answer field each.
std::vector<int> TaxGroupReadOrder(const TaxGroupMask& visible, GroupZeroField zero,
                                   TaxGroupReading reading);
