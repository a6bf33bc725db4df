/*
 * Declares the tax-group fields, shows those the model has, and fills them from an answer.
 * applyModel computes the visibility mask, showGroupZero may change its first entry, and fill
 * reads the mask to decide which groups take a field. applyModel must therefore run before fill,
 * or the answer is shared out by a mask that does not match the screen.
 */
#include "console/dialogs/frame/tax_group_fields.h"

#include "console/dialogs/rules/answer_conventions.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"

using tovrin::ui::ControlKind;
using tovrin::ui::ControlSpec;

namespace {
ControlSpec GroupField(int id, int labelId, int group, int column, int width, bool typed) {
  const QString label = UiText(ui_text::TaxGroup0 + group);
  // An output is a text box, so it can hold whatever text fill puts there, stars included.
  const ControlSpec field =
      typed ? ControlSpec(id, ControlKind::Number, label, 0.0, width)
            : ControlSpec(id, ControlKind::Text, label, {}, width).withFlags(tovrin::ui::ReadOnly);
  return field.withLabelId(labelId).withFlags(tovrin::ui::LabelAbove).inColumn(column);
}
}  // namespace

ControlSpec TaxGroupFields::groupZeroField(int column, int width) const {
  return GroupField(fieldId(0), spec_.firstLabelId, 0, column, width, spec_.typed);
}

tovrin::ui::ControlList TaxGroupFields::groupBlock(int width) const {
  tovrin::ui::ControlList block;
  for (int group = 1; group <= 9; ++group) {
    // Groups 1, 4 and 7 get column 0 and start a new row; group 5 gets (5 - 1) % 3 = 1, the middle
    // of the second row.
    const int column = (group - 1) % 3;
    ControlSpec field =
        GroupField(fieldId(group), spec_.firstLabelId + group, group, column, width, spec_.typed);
    block.push_back(column == 0 ? field.withFlags(tovrin::ui::NewRow) : field);
  }
  return block;
}

void TaxGroupFields::applyModel(tovrin::ui::DialogForm& form, TaxGroupModel model) {
  visible_ = VisibleTaxGroups(spec_.set, spec_.zero, model);
  // Group 0 is left out of the loop for rates, or when the dialog declares no such field.
  const bool hasZeroField = spec_.zero != GroupZeroField::None && spec_.set != TaxGroupSet::Rates;
  for (int group = hasZeroField ? 0 : 1; group <= 9; ++group) {
    form.setCaption(spec_.firstLabelId + group, UiText(ui_text::TaxGroup0 + group));
    form.showControl(fieldId(group), visible_[group]);
  }
}

// Changes the mask along with the screen, so that the next fill counts group 0 in or out
// accordingly.
void TaxGroupFields::showGroupZero(tovrin::ui::DialogForm& form, bool shown) {
  visible_[0] = shown;
  form.showControl(fieldId(0), shown);
}

void TaxGroupFields::fill(tovrin::ui::DialogForm& form, AnswerFields& answer) const {
  for (int group : TaxGroupReadOrder(visible_, spec_.zero, spec_.reading)) {
    const auto value = answer.next();
    // Stops at the first missing field, so the remaining groups stay untouched; a field that is
    // present but empty is still written.
    if (!value) return;
    form.setText(fieldId(group), spec_.negativeAsStars
                                     ? QString::fromStdString(RateForDisplay(value->toStdString()))
                                     : *value);
  }
}

TaxGroupModel CurrentTaxGroupModel() { return {g_taxGroupCount, g_hasTaxGroup0 != 0}; }
