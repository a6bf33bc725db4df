#pragma once
// The tax-group fields of a dialog: declared in one block, shown by the model's
// capabilities when the dialog opens, and filled from the printer's answer by the rule
// of tax_group_rule.h. Every dialog with tax-group fields uses this one helper.
#include "console/dialogs/frame/command_dialog.h"
#include "console/dialogs/rules/tax_group_rule.h"

struct TaxGroupFieldsSpec {
  int firstFieldId;  // group k's field is firstFieldId + k
  int firstLabelId;  // and its label firstLabelId + k
  TaxGroupSet set = TaxGroupSet::Sums;
  GroupZeroField zero = GroupZeroField::None;
  TaxGroupReading reading = TaxGroupReading::ByVisibility;
  bool negativeAsStars = false;  // rates: a value below zero shows as "**.**"
  bool typed = false;            // editable decimal fields (0 at first) instead of outputs
};

class TaxGroupFields {
 public:
  explicit TaxGroupFields(TaxGroupFieldsSpec spec) : spec_(spec) {}

  int fieldId(int group) const { return spec_.firstFieldId + group; }

  // The read-only field of group 0 (for dialogs that have it), placed where the dialog
  // wants it, beside or above the block.
  tovrin::ui::ControlSpec groupZeroField(int column, int width = 14) const;
  // Groups 1 to 9 in three rows of three, below everything declared before.
  tovrin::ui::ControlList groupBlock(int width = 14) const;

  // On opening: the labels from the fixed texts, and fields the model lacks hidden.
  void applyModel(tovrin::ui::DialogForm& form, TaxGroupModel model);

  // Shows or hides group 0's field and label after opening; the reading follows.
  void showGroupZero(tovrin::ui::DialogForm& form, bool shown);

  // Hands the next answer fields to the groups in the rule's order; a group the answer
  // does not reach keeps its (reset) value.
  void fill(tovrin::ui::DialogForm& form, AnswerFields& answer) const;

  // Whether the model shows the group (after applyModel).
  bool shown(int group) const { return visible_.at(group); }

 private:
  TaxGroupFieldsSpec spec_;
  TaxGroupMask visible_{};
};

// The capabilities of the chosen model (g_taxGroupCount, g_hasTaxGroup0).
TaxGroupModel CurrentTaxGroupModel();
