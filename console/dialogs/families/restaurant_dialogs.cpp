#include "console/dialogs/families/restaurant_dialogs.h"

#include "console/dialogs/frame/operator_passwords.h"
#include "console/dialogs/rules/ui_texts.h"

using tovrin::ui::ControlSpec;
using tovrin::ui::Masked;
using tovrin::ui::NewBand;
using enum tovrin::ui::ControlKind;
using enum ControlRole;

namespace {
constexpr int16_t kWaiterCommand = 162;
constexpr int16_t kTableCommand = 163;
// The restaurant waiters share the one-digit factory password of models 7 and 8.
constexpr int kOneDigitPasswordModel = 8;

// The label of a table's pair: "Бригада1", "Сервитьор2".
QString PairLabel(std::size_t text, int pair) { return UiText(text) + QString::number(pair); }

// The records' numbers go into the command text as decimal digits of any length: a field
// takes whatever an unsigned number holds, and the printer answers for what it refuses.
ControlSpec NumberField(int id, const QString& label, uint32_t initial) {
  return ControlSpec(id, Unsigned, label, initial);
}
}  // namespace

CWaiterDataDlg::CWaiterDataDlg(const DialogContext& context)
    : RawCommandDialog(context, ProgramOrReadModes(UiText(ui_text::WaiterData)),
                       DialogTexts::SetOnOpening) {
  // Roles in the order of the modes: program, read.
  declareModes({
      {NumberField(kNumber, UiText(ui_text::Number), 1)},
      {{kName, Text, UiText(ui_text::Name), QString(), 24}, {Input, Disabled}},
      {ControlSpec(kPassword, Text, UiText(ui_text::Password),
                   DefaultOperatorPassword(kOneDigitPasswordModel), 12)
           .withFlags(Masked),
       {Input, Disabled}},
      {NumberField(kBrigade, UiText(ui_text::Brigade), 1), {Input, Disabled}},
      {NumberField(kLinkedWaiter, UiText(ui_text::LinkedWaiter), 0), {Input, Disabled}},
      {{kSellsAll, Check, UiText(ui_text::SellsOnAllAccounts), false}, {Input, Disabled}},
      {{kClosesAll, Check, UiText(ui_text::ClosesAllAccounts), false}, {Input, Disabled}},
      {{kSellsAllOfBrigade, Check, UiText(ui_text::SellsOnAllAccountsOfBrigade), false},
       {Input, Disabled}},
      {{kClosesAllOfBrigade, Check, UiText(ui_text::ClosesAllAccountsOfBrigade), false},
       {Input, Disabled}},
  });
  declareCommands({
      {kProgram,
       kWaiterCommand,
       "P%u,%s\n%s,%u,%d,%d,%d,%d,%u",
       {kNumber, kName, kPassword, kBrigade, kSellsAll, kClosesAll, kSellsAllOfBrigade,
        kClosesAllOfBrigade, kLinkedWaiter},
       {}},
      {kRead,
       kWaiterCommand,
       "R%u",
       {kNumber},
       {{kSkippedField},  // the number
        {kSkippedField},  // one field more
        {kName, FieldShow::AsSent, false, "\n"},
        {kPassword},
        {kBrigade, FieldShow::Integer},
        {kSellsAll, FieldShow::Check},
        {kClosesAll, FieldShow::Check},
        {kSellsAllOfBrigade, FieldShow::Check},
        {kClosesAllOfBrigade, FieldShow::Check},
        {kLinkedWaiter, FieldShow::Integer}}},
  });
}

void CWaiterDataDlg::onOpen() {
  if (mode() == kRead) setText(kPassword, {});  // a read never shows the default password
}

CTableDataDlg::CTableDataDlg(const DialogContext& context)
    : RawCommandDialog(context, ProgramOrReadModes(UiText(ui_text::TableData)),
                       DialogTexts::SetOnOpening) {
  // Roles in the order of the modes: program, read. A pair's brigade and waiter stand
  // side by side.
  declareModes({
      {NumberField(kNumber, UiText(ui_text::Number), 1)},
      {NumberField(kFirstBrigade, PairLabel(ui_text::Brigade, 1), 0).withFlags(NewBand),
       {Input, Disabled}},
      {NumberField(kFirstWaiter, PairLabel(ui_text::Waiter, 1), 0).inColumn(1), {Input, Disabled}},
      {NumberField(kSecondBrigade, PairLabel(ui_text::Brigade, 2), 0), {Input, Disabled}},
      {NumberField(kSecondWaiter, PairLabel(ui_text::Waiter, 2), 0).inColumn(1), {Input, Disabled}},
  });
  // clang-format off
  declareCommands({
      {kProgram, kTableCommand, "P%u,%u,%u,%u,%u",
       {kNumber, kFirstBrigade, kFirstWaiter, kSecondBrigade, kSecondWaiter}, {}},
      {kRead, kTableCommand, "R%u", {kNumber},
       {{kSkippedField},  // the number
        {kSkippedField},  // one field more
        {kFirstBrigade, FieldShow::Integer},
        {kFirstWaiter, FieldShow::Integer},
        {kSecondBrigade, FieldShow::Integer},
        {kSecondWaiter, FieldShow::Integer}}},
  });
  // clang-format on
}
