/*
 * Two dialogs that each make one driver call and show what it returned. The constructor declares
 * the controls, runCommand turns the inputs into arguments and hands the driver output slots of
 * the CommandCall, and the frame then calls fillOutputs to copy those slots into the read-only
 * boxes. The slot numbers used in runCommand and fillOutputs must therefore agree.
 */
#include "console/dialogs/families/test_command_dialogs.h"

#include "console/dialogs/parts/test_command_escapes.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

// --- test command ---

// The printer's answer shows after an error result too, beside the error text.
CTestCommandDlg::CTestCommandDlg(const DialogContext& context)
    : QueryDialog(context, UiText(ui_text::TestCommand), DialogTexts::SetOnOpening,
                  OutputsAfterAnyResult) {
  declare({
      Unsigned16Field(kCommand, UiText(ui_text::Command), 0),
      {kData, Text, UiText(ui_text::Data), QString(), 40},
      DataGroup(kResultGroup).withFlags(NewBand),
      OutputBox(kResult, UiText(ui_text::Result), 64),
  });
}

// The data box keeps what the user typed; a copy goes out converted.
int32_t CTestCommandDlg::runCommand(CommandCall& call) {
  // The field accepts 0 to 65535 but the argument is cast to a signed 16-bit number, so a command
  // of 40000 travels as -25536 with the same bits.
  return driver().TestPrinter(static_cast<int16_t>(unsignedInt(kCommand)),
                              ConvertTestEscapes(text(kData)), call.outText());
}

void CTestCommandDlg::fillOutputs(const CommandCall& call) { setText(kResult, call.answer()); }

// --- test area ---

CProgramTestAreaDlg::CProgramTestAreaDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Програмиране на тестова област"), DialogTexts::Kept) {
  declare({
      {kWrite, Check, QStringLiteral("Запис"), 0},
      DataGroup(kDataGroup).withFlags(NewBand),
      OutputBox(kResult, UiText(ui_text::Result), 8),
      ControlSpec(kFreeRecords, Unsigned, UiText(ui_text::FreeRecords), 0u, 8).withFlags(ReadOnly),
  });
}

int32_t CProgramTestAreaDlg::runCommand(CommandCall& call) {
  return driver().ProgramTestArea(checked(kWrite) ? 1 : 0, call.outCharacter(0), call.outNumber(0));
}

void CProgramTestAreaDlg::fillOutputs(const CommandCall& call) {
  setText(kResult, call.character(0));
  // The cast undoes the sign of a 16-bit count: -25536 shows as 40000.
  setUnsignedInt(kFreeRecords, static_cast<uint16_t>(call.number(0)));
}
