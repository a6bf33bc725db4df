/*
 * Builds a dialog's tax-group fields, hides those the model lacks and fills them from the
 * printer's answer. applyModel stores the visibility mask that fill later uses to match answer
 * fields to groups, so it has to run before fill and again when the model changes.
 */
#include "console/dialogs/tax_group_fields.h"

#include "console/dialogs/answer_conventions.h"
#include "console/dialogs/ui_texts.h"
#include "globals.h"

using tovrin::ui::ControlKind;
using tovrin::ui::ControlSpec;

tovrin::ui::ControlList TaxGroupFields::controls(int width) const {
  using namespace tovrin::ui;
  auto field = [&](int group, int column) {
    return ControlSpec(fieldId(group), ControlKind::Text, UiText(ui_text::TaxGroup0 + group), {},
                       width)
        .withLabelId(spec_.firstLabelId + group)
        .withFlags(ReadOnly)
        .inColumn(column);
  };
  ControlList list;
  if (spec_.zero != GroupZeroField::None && spec_.set != TaxGroupSet::Rates)
    list.push_back(field(0, 0).withFlags(NewBand));
  for (int group = 1; group <= 9; ++group) {
    // Three fields to a band: groups 1, 4 and 7 get column 0 and open a new band, group 6 gets (6
    // - 1) % 3 = 2.
    const int column = (group - 1) % 3;
    list.push_back(column == 0 ? field(group, column).withFlags(NewBand) : field(group, column));
  }
  return list;
}

void TaxGroupFields::applyModel(tovrin::ui::DialogForm& form, TaxGroupModel model) {
  visible_ = VisibleTaxGroups(spec_.set, spec_.zero, model);
  // This must stay the same condition as in controls, or group 0 would be addressed in a dialog
  // that has no such field.
  const bool hasZeroField = spec_.zero != GroupZeroField::None && spec_.set != TaxGroupSet::Rates;
  for (int group = hasZeroField ? 0 : 1; group <= 9; ++group) {
    form.setCaption(spec_.firstLabelId + group, UiText(ui_text::TaxGroup0 + group));
    form.showControl(fieldId(group), visible_[group]);
  }
}

void TaxGroupFields::fill(tovrin::ui::DialogForm& form, AnswerFields& answer) const {
  // With AllNine a hidden group still uses up its answer field, which keeps the later groups
  // aligned.
  for (int group : TaxGroupReadOrder(visible_, spec_.zero, spec_.reading)) {
    const auto value = answer.next();
    // A short answer ends the filling; the remaining fields keep the text they had.
    if (!value) return;
    form.setText(fieldId(group),
                 spec_.negativeAsStars
                     ? QString::fromStdString(RateForDisplay(value->toStdString()))
                     : *value);
  }
}

TaxGroupModel CurrentTaxGroupModel() { return {g_taxGroupCount, g_hasTaxGroup0 != 0}; }
