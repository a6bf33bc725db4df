/*
 * Picks the raw command listed for the dialog's mode, sends it with its data text, and fills the
 * controls by that same command's answer layout. Sending and filling each look the command up
 * again, so the mode must not change between them.
 */
#include "console/dialogs/frame/raw_command_dialog.h"

#include <stdexcept>
#include <string>

#include "console/client/tovrin_iface_driver.h"

// Compares with the resolved mode; the first match wins.
const RawCommand* RawCommandDialog::commandOfMode() const {
  for (const RawCommand& c : commands_)
    if (c.mode == mode()) return &c;
  return nullptr;
}

int32_t RawCommandDialog::runCommand(CommandCall& call) {
  const RawCommand* raw = commandOfMode();
  if (!raw)
    throw std::logic_error("the dialog has no raw command for mode " + std::to_string(mode()));
  return driver().TestPrinter(raw->command, dataText(*raw), call.outText());
}

QString RawCommandDialog::dataText(const RawCommand& raw) const {
  if (!raw.format)
    throw std::logic_error("a raw command without a format needs the dialog's own data text");
  return recordText(raw.format, raw.fields);
}

void RawCommandDialog::fillOutputs(const CommandCall& call) {
  const RawCommand* raw = commandOfMode();
  // A mode served by an overridden runCommand may have no raw command, so this is no error here.
  if (!raw) return;
  AnswerFields answer(call.answer());
  FillFromAnswer(*this, raw->answer, answer);
}
