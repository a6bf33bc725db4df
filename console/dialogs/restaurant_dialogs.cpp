/*
 * Describes one form that both programs and reads a restaurant waiter, using tables instead of
 * code for each command. The constructor declares the modes, the controls with their role in each
 * mode, and the commands that turn control values into data text and answer fields back into
 * controls. The control identifiers tie these tables together, so a new field needs an entry in
 * the controls and in each command that carries it.
 */
#include "console/dialogs/restaurant_dialogs.h"

#include "console/dialogs/operator_passwords.h"
#include "console/dialogs/ui_texts.h"

using tovrin::ui::ControlSpec;
using tovrin::ui::Masked;
using enum tovrin::ui::ControlKind;
using enum ControlRole;

namespace {
// Both modes send this same command; the leading P or R of the data text tells programming from
// reading.
constexpr int16_t kWaiterCommand = 162;
// The restaurant waiters share the one-digit factory password of models 7 and 8.
constexpr int kOneDigitPasswordModel = 8;
}  // namespace

CWaiterDataDlg::CWaiterDataDlg(const DialogContext& context)
    : RawCommandDialog(context,
                       DialogModes({{kProgram, UiText(ui_text::WaiterData)},
                                    {kRead, UiText(ui_text::WaiterData)}},
                                   kProgram),
                       DialogTexts::SetOnOpening) {
  // Roles in the order of the modes: program, read.
  declareModes({
      {{kNumber, Unsigned, UiText(ui_text::Number), 1u, 8}},
      {{kName, Text, UiText(ui_text::Name), QString(), 24}, {Input, Disabled}},
      {ControlSpec(kPassword, Text, UiText(ui_text::Password),
                   DefaultOperatorPassword(kOneDigitPasswordModel), 12)
           .withFlags(Masked),
       {Input, Disabled}},
      {{kBrigade, Unsigned, UiText(ui_text::Brigade), 1u, 8}, {Input, Disabled}},
      {{kLinkedWaiter, Unsigned, UiText(ui_text::LinkedWaiter), 0u, 8}, {Input, Disabled}},
      {{kSellsAll, Check, UiText(ui_text::SellsOnAllAccounts), false}, {Input, Disabled}},
      {{kClosesAll, Check, UiText(ui_text::ClosesAllAccounts), false}, {Input, Disabled}},
      {{kSellsAllOfBrigade, Check, UiText(ui_text::SellsOnAllAccountsOfBrigade), false},
       {Input, Disabled}},
      {{kClosesAllOfBrigade, Check, UiText(ui_text::ClosesAllAccountsOfBrigade), false},
       {Input, Disabled}},
  });
  // The value list follows the format's conversions, not the form: the linked waiter is fifth on
  // the form but goes last in the data. Reading waiter 12 sends "R12". In the answer the name ends
  // at a line feed rather than a comma, matching the format that programmed it.
  declareCommands({
      {kProgram, kWaiterCommand, "P%d,%s\n%s,%d,%d,%d,%d,%d,%d",
       {kNumber, kName, kPassword, kBrigade, kSellsAll, kClosesAll, kSellsAllOfBrigade,
        kClosesAllOfBrigade, kLinkedWaiter},
       {}},
      {kRead, kWaiterCommand, "R%d", {kNumber},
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
  // The password control is declared once for both modes with the default in it, and is disabled
  // when reading, so the user could not clear it by hand.
  if (mode() == kRead) setText(kPassword, {});  // a read never shows the default password
}
