/*
 * Builds the controls of dialogs that show an answer, and fills them from it. On opening, the
 * tax-group block, if the dialog has one, is fitted to the current model. After a command, one
 * AnswerFields walks the answer text and is handed to both the layout and the block, so a field
 * taken by one is gone for the other.
 */
#include "console/dialogs/frame/query_dialog.h"

#include "common/date_time_arg.h"
#include "console/dialogs/rules/answer_conventions.h"
#include "console/dialogs/rules/ui_texts.h"

using tovrin::ui::ControlKind;
using tovrin::ui::ControlList;
using tovrin::ui::ControlSpec;

ControlSpec OutputBox(int id, const QString& label, int width) {
  return ControlSpec(id, ControlKind::Text, label, QString(), width)
      .withFlags(tovrin::ui::ReadOnly);
}

ControlSpec DataGroup(int id) {
  return ControlSpec(id, ControlKind::Label, UiText(ui_text::Data))
      .withFlags(tovrin::ui::NewBand | tovrin::ui::GroupBox);
}

TaxGroupFieldsSpec TaxGroupsAtStandardIds(TaxGroupSet set, GroupZeroField zero,
                                          TaxGroupReading reading, bool negativeAsStars) {
  return {.firstFieldId = TaxGroupIds::kFirstGroupField,
          .firstLabelId = TaxGroupIds::kFirstGroupLabel,
          .set = set,
          .zero = zero,
          .reading = reading,
          .negativeAsStars = negativeAsStars};
}

// Milliseconds are dropped. Noon on 1 January 1900 gives 2.5; a failed conversion gives 0, which
// is also the value of midnight on 30 December 1899.
double AutomationDate(const QDateTime& when) {
  const tovrin::CalendarTime calendar{when.date().year(),   when.date().month(),
                                      when.date().day(),    when.time().hour(),
                                      when.time().minute(), when.time().second()};
  double date = 0;
  return tovrin::CalendarToAutomationDate(calendar, date) ? date : 0;
}

ControlList Joined(ControlList first, const ControlList& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A second call replaces the block made by the first, and taxGroups may be used only after a call.
TaxGroupFields& QueryDialog::useTaxGroups(TaxGroupFieldsSpec spec) { return groups_.emplace(spec); }

void QueryDialog::onOpen() {
  if (groups_) groups_->applyModel(*this, CurrentTaxGroupModel());
}

void QueryDialog::fillOutputs(const CommandCall& call) {
  AnswerFields answer(call.answer());
  fillFromAnswer(answer);
}

void QueryDialog::fillFromAnswer(AnswerFields& answer) {
  // Without a block the callback takes no field from the answer.
  FillFromAnswer(*this, layout_, answer, [this](AnswerFields& fields) {
    if (groups_) groups_->fill(*this, fields);
  });
}
