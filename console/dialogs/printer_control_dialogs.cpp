/*
 * Small dialogs that each send one printer command: opening the drawer, cutting or feeding paper,
 * and three switches. The constructors declare controls under ids, and the other methods reach
 * them by the same ids. The switches supply only texts and a driver method, since SwitchDialog
 * does the sending.
 */
#include "console/dialogs/printer_control_dialogs.h"

#include "console/dialogs/query_dialog.h"
#include "console/dialogs/ui_texts.h"
#include "globals.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

// --- drawer ---

COpenDrawerDlg::COpenDrawerDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Отваряне на чекмедже"), DialogTexts::Kept) {
  declare({Unsigned16Field(kTime, QStringLiteral("Време"), 0)});
}

// The driver takes a signed 16-bit number, so a time above 32767 travels as the negative number
// with the same bits: 40000 goes as -25536.
int32_t COpenDrawerDlg::runCommand(CommandCall&) {
  return driver().OpenDrawer(static_cast<int16_t>(unsignedInt(kTime)));
}

// --- paper cut ---

CCutPaperDlg::CCutPaperDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Отрязване на хартията"), DialogTexts::Kept) {
  declare({
      DataGroup(kData),
      OutputBox(kResult, UiText(ui_text::Result), 6),
  });
}

// The driver writes its answer to character slot 0, and fillOutputs must read the same slot.
int32_t CCutPaperDlg::runCommand(CommandCall& call) {
  return driver().CutPaper(call.outCharacter(0));
}

void CCutPaperDlg::fillOutputs(const CommandCall& call) { setText(kResult, call.character(0)); }

// --- paper feed ---

CAdvancePaperDlg::CAdvancePaperDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Придвижване на хартията"), DialogTexts::Kept,
                    StatusKeptUntilAnswer) {
  declare({{kLines, Integer, QStringLiteral("Брой редове:"), 1, 6}});
}

// Both limits are themselves allowed. The test uses the 32-bit value, before runCommand narrows it
// to 16 bits, where 65537 would become 1.
bool CAdvancePaperDlg::readyToSend() {
  const int32_t lines = integer(kLines);
  if (lines >= kFewestLines && lines <= kMostLines) return true;
  // The message text serves as a printf format, so it must take exactly two int values, the lower
  // limit first.
  services().messageBox(
      QString::asprintf(g_msgLineCountRange.toUtf8().constData(), kFewestLines, kMostLines),
      UiServices::Icon::Warning);
  return false;
}

int32_t CAdvancePaperDlg::runCommand(CommandCall&) {
  return driver().AdvancePaper(static_cast<int16_t>(integer(kLines)), 0);
}

// --- switches ---

CEnableAutoCutterDlg::CEnableAutoCutterDlg(const DialogContext& context)
    : SwitchDialog(context, QStringLiteral("Автоматично отрязване"),
                   QStringLiteral("Отрязване на хартията в края на бона"),
                   &CTovrinIfaceDriver::EnableAutoCutter) {}

CEnableLogoDlg::CEnableLogoDlg(const DialogContext& context)
    : SwitchDialog(context, QStringLiteral("Разрешение за печат на лого"),
                   QStringLiteral("Печат на лого преди клише"), &CTovrinIfaceDriver::EnableLogo) {}

CEKLStoreDlg::CEKLStoreDlg(const DialogContext& context)
    : SwitchDialog(context, QStringLiteral("Запис в ЕКЛ"),
                   QStringLiteral("Запис на всички бонове в ЕКЛ"), &CTovrinIfaceDriver::EKLStore) {}
