/*
 * Walks a layout and an answer side by side, giving each box the next field and converting it to
 * the form its control shows. The answer keeps its own reading position, so the order of the boxes
 * decides which field each one gets. The walk ends early when the fields run out or a box's
 * condition is not met.
 */
#include "console/dialogs/frame/answer_layout.h"

#include "console/dialogs/rules/answer_conventions.h"

using tovrin::ui::DialogForm;

namespace {

// Text forms only; Show handles the numeric and tick forms itself and sends the rest here.
QString ShownText(const QString& field, FieldShow show) {
  switch (show) {
    case FieldShow::PrinterDate:
      return QString::fromStdString(PrinterDateForDisplay(field.toStdString()));
    case FieldShow::Rate: return QString::fromStdString(RateForDisplay(field.toStdString()));
    default: return field;
  }
}

void Show(DialogForm& form, const AnswerBox& box, const QString& field) {
  switch (box.show) {
    case FieldShow::Integer: form.setWhole(box.id, LeadingInteger(field.toStdString())); break;
    case FieldShow::Decimal: form.setNumber(box.id, LeadingNumber(field.toStdString())); break;
    case FieldShow::Check: form.setChecked(box.id, LeadingInteger(field.toStdString()) == 1); break;
    case FieldShow::CheckState:
      form.setCheckState(
          box.id, static_cast<tovrin::ui::CheckState>(CheckStateFromField(field.toStdString())));
      break;
    default: form.setText(box.id, ShownText(field, box.show)); break;
  }
}

}  // namespace

void FillFromAnswer(DialogForm& form, const AnswerLayout& layout, AnswerFields& answer,
                    const std::function<void(AnswerFields&)>& taxGroups) {
  for (const AnswerBox& box : layout) {
    if (box.id == kTaxGroupBlock) {
      if (taxGroups) taxGroups(answer);
      continue;
    }
    // This test must come before the field is read, so that a hidden box leaves its field to the
    // next box.
    if (box.onlyWhenShown && !form.controlShown(box.id)) continue;
    const auto field = answer.next(box.delimiters);
    if (!field) return;
    // The field has already been taken, so a skipped entry still moves the answer on.
    if (box.id == kSkippedField || box.id == 0) {
      // nothing shows it
    } else if (box.show == FieldShow::PairedWithNext) {
      const auto second = answer.next(box.delimiters);
      // Fields "12" and "34" show as "12;34".
      form.setText(box.id, second ? *field + ';' + *second : *field);
      if (!second) return;
    } else {
      Show(form, box, *field);
    }
    // With "P" required, a field of "F" is still shown but the boxes after it keep their values.
    if (box.goOnOnlyIf && *field != QString::fromUtf8(box.goOnOnlyIf)) return;
  }
}
