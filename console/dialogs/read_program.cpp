/*
 * Lets one dialog class either read a printer table or program it, as its mode says. ControlsFor
 * gives the controls their roles, runCommand sends the subclass's data text, and fillOutputs
 * shares the answer out by the layout for the mode. A subclass must call setAnswer before an
 * answer arrives, because the code box and both layouts are unset until then.
 */
#include "console/dialogs/read_program.h"

#include "tovrin_iface_driver.h"

ReadProgramMode ModeOf(int mode) {
  return mode == static_cast<int>(ReadProgramMode::Program) ? ReadProgramMode::Program
                                                             : ReadProgramMode::Read;
}

// Hidden controls are still declared, so their ids exist and the order is the same in both modes.
tovrin::ui::ControlList ControlsFor(const std::vector<ModedControl>& controls,
                                    ReadProgramMode mode) {
  tovrin::ui::ControlList list;
  for (const ModedControl& c : controls) {
    switch (mode == ReadProgramMode::Read ? c.read : c.program) {
      case Role::Input: list.push_back(c.control); break;
      case Role::Output: list.push_back(c.control.withFlags(tovrin::ui::ReadOnly)); break;
      case Role::Hidden: list.push_back(c.control.withFlags(tovrin::ui::Hidden)); break;
    }
  }
  return list;
}

// With the first field empty and the second holding 12, the pieces Typed(a, "0"), Lit(",") and
// Typed(b) give "0,12". A field holding only a blank counts as typed.
QString JoinAsTyped(const tovrin::ui::DialogForm& dialog, std::span<const TextPiece> pieces) {
  QString text;
  for (const TextPiece& piece : pieces) {
    const QString typed = piece.field ? dialog.text(piece.field) : QString();
    text += typed.isEmpty() ? QString::fromUtf8(piece.literal) : typed;
  }
  return text;
}

// The mode is taken from the context because mode() reads a base member that is not yet
// constructed here.
ReadProgramDialog::ReadProgramDialog(const DialogContext& context, int16_t command,
                                     std::size_t readCaption, std::size_t programCaption)
    : ReadProgramDialog(context, command,
                        UiText(ModeOf(context.mode) == ReadProgramMode::Read ? readCaption
                                                                             : programCaption),
                        DialogTexts::SetOnOpening) {}

ReadProgramDialog::ReadProgramDialog(const DialogContext& context, int16_t command,
                                     const QString& caption, DialogTexts texts)
    : QueryDialog(context, caption, texts), command_(command) {}

void ReadProgramDialog::setAnswer(int codeBox, AnswerLayout readAfterCode,
                                  AnswerLayout programAfterCode) {
  codeBox_ = codeBox;
  readAfterCode_ = std::move(readAfterCode);
  programAfterCode_ = std::move(programAfterCode);
}

// The command number is the same in both modes; only the data text differs.
int32_t ReadProgramDialog::runCommand(CommandCall& call) {
  return driver().TestPrinter(command_, dataText(), call.outText());
}

void ReadProgramDialog::fillOutputs(const CommandCall& call) {
  AnswerFields answer(call.answer());
  // Taking the code off first leaves the layout to start at the second field: from P, 5 and 7, the
  // layout gets 5 and 7. An empty answer changes no box.
  const auto code = answer.next();
  if (!code) return;
  setText(codeBox_, *code);
  const bool reading = mode() == ReadProgramMode::Read;
  if (reading && *code != QLatin1String("P")) return;  // no record: the code alone
  // The layout is copied, not moved, so the next Execute finds it intact. In program mode it is
  // used whatever the code.
  setAnswerLayout(reading ? readAfterCode_ : programAfterCode_);
  fillFromAnswer(answer);
}
