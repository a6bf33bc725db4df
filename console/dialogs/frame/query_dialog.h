#pragma once
// A query dialog: one call whose out-text fills read-only boxes. What differs between the
// queries is data, an answer layout (answer_layout.h), with a tax-group block where the
// tax-group fields take their share.
#include <QDateTime>
#include <optional>
#include <vector>

#include "console/dialogs/frame/answer_layout.h"
#include "console/dialogs/frame/command_dialog.h"
#include "console/dialogs/frame/tax_group_fields.h"

// A read-only text box for one answer field.
tovrin::ui::ControlSpec OutputBox(int id, const QString& label, int width = 14);
// The "Данни" heading above a dialog's outputs that span several columns, and the framed
// group of "Данни" for outputs in one column (those that follow it stand inside).
tovrin::ui::ControlSpec DataGroup(int id);
// A date-time as the automation passes it (days since 30 December 1899); 0 for an
// invalid one.
double AutomationDate(const QDateTime& when);
// Two declaration lists as one.
tovrin::ui::ControlList Joined(tovrin::ui::ControlList first,
                               const tovrin::ui::ControlList& second);

// The ids a query dialog with tax-group fields gives them.
struct TaxGroupIds {
  static constexpr int kFirstGroupField = 1021;  // groups 0 to 9: 1021 to 1030
  static constexpr int kFirstGroupLabel = 1041;
};

TaxGroupFieldsSpec TaxGroupsAtStandardIds(TaxGroupSet set, GroupZeroField zero,
                                          TaxGroupReading reading, bool negativeAsStars);

class QueryDialog : public CommandDialog {
 protected:
  using CommandDialog::CommandDialog;

  // The tax-group fields of the dialog, for those that have them; their labels and shown
  // state are set when the dialog opens.
  TaxGroupFields& useTaxGroups(TaxGroupFieldsSpec spec);
  TaxGroupFields& taxGroups() { return *groups_; }
  void setAnswerLayout(AnswerLayout layout) { layout_ = std::move(layout); }

  void onOpen() override;
  void fillOutputs(const CommandCall& call) override;
  // Hands the fields to the layout's boxes in order; a box the answer does not reach
  // keeps its reset value.
  void fillFromAnswer(AnswerFields& answer);

 private:
  std::optional<TaxGroupFields> groups_;
  AnswerLayout layout_;
};
