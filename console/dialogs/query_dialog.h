#pragma once
// A query dialog: one call whose out-text fills read-only boxes. What differs between the
// queries is data, an answer layout: the boxes in answer order, how each shows its field,
// which take a field only while shown, and where the tax-group block takes its share.
#include <QDateTime>
#include <optional>
#include <vector>

#include "console/dialogs/command_dialog.h"
#include "console/dialogs/tax_group_fields.h"

// How a box shows the answer field it takes.
enum class FieldShow {
  AsSent,
  PrinterDate,  // DDMMYY shows as DD-MM-YY
  Rate,         // a value below zero shows as "**.**"
  CheckState,   // an integer: 0 clear, 1 ticked, 2 the third state, anything else clear
  PairedWithNext,  // this field, ";" and the next one; the first alone when none follows
};

struct AnswerBox {
  int id;  // the box, or kTaxGroupBlock
  FieldShow show = FieldShow::AsSent;
  bool onlyWhenShown = false;  // a hidden box takes no answer field
  const char* delimiters = ",";
};

// An answer field that no box shows.
inline constexpr int kSkippedField = -2;

// The place in a layout where the tax-group fields take their answer fields, in the order
// of the tax-group rule.
inline constexpr int kTaxGroupBlock = -1;

using AnswerLayout = std::vector<AnswerBox>;

// A read-only text box for one answer field.
tovrin::ui::ControlSpec OutputBox(int id, const QString& label, int width = 14);
// The "Данни" heading above a dialog's outputs that span several columns, and the framed
// group of "Данни" for outputs in one column (those that follow it stand inside).
tovrin::ui::ControlSpec DataHeading(int id);
tovrin::ui::ControlSpec DataGroup(int id);
// A date-time as the automation passes it (days since 30 December 1899); 0 for an
// invalid one.
double AutomationDate(const QDateTime& when);
// Two declaration lists as one.
tovrin::ui::ControlList Joined(tovrin::ui::ControlList first, const tovrin::ui::ControlList& second);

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
