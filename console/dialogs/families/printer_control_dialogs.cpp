/*
 * Cuts or feeds the paper through two small dialogs and registers four more commands, the cash
 * drawer and three on/off switches, as table rows. A constructor declares the controls, runCommand
 * passes their values to the driver, and fillOutputs shows what the driver left in the
 * CommandCall. The feed dialog also checks its line count before sending.
 */
#include "console/dialogs/families/printer_control_dialogs.h"

#include "console/dialogs/frame/query_dialog.h"
#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

// --- paper cut ---

CCutPaperDlg::CCutPaperDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Отрязване на хартията"), DialogTexts::Kept) {
  declare({
      DataGroup(kData),
      OutputBox(kResult, UiText(ui_text::Result), 6),
  });
}

int32_t CCutPaperDlg::runCommand(CommandCall& call) {
  return driver().CutPaper(call.outCharacter(0));
}

// Slot 0 must be the one runCommand handed to CutPaper, as the slots are matched by number alone.
void CCutPaperDlg::fillOutputs(const CommandCall& call) { setText(kResult, call.character(0)); }

// --- paper feed ---

CAdvancePaperDlg::CAdvancePaperDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Придвижване на хартията"), DialogTexts::Kept,
                    StatusKeptUntilAnswer) {
  declare({{kLines, Integer, QStringLiteral("Брой редове:"), 1, 6}});
}

bool CAdvancePaperDlg::readyToSend() {
  const int32_t lines = integer(kLines);
  if (lines >= kFewestLines && lines <= kMostLines) return true;
  // The text serves as a printf format, so whatever g_msgLineCountRange holds must have two int
  // places, the lower limit first. An entry of 0 or 100 lines ends up here.
  services().messageBox(
      QString::asprintf(g_msgLineCountRange.toUtf8().constData(), kFewestLines, kMostLines),
      UiServices::Icon::Warning);
  return false;
}

// The count fits int16_t, because readyToSend lets through only 1 to 99.
int32_t CAdvancePaperDlg::runCommand(CommandCall&) {
  return driver().AdvancePaper(static_cast<int16_t>(integer(kLines)), 0);
}

// --- drawer and switches ---

void RegisterPrinterControlRows(DialogRegistry& registry) {
  RegisterSimpleDialogs(
      registry,
      {
          Unsigned16Row("COpenDrawerDlg", QStringLiteral("Отваряне на чекмедже"), DrawerRow::kTime,
                        QStringLiteral("Време"), 0, &CTovrinIfaceDriver::OpenDrawer),
          SwitchRow("CEnableAutoCutterDlg", QStringLiteral("Автоматично отрязване"),
                    QStringLiteral("Отрязване на хартията в края на бона"),
                    &CTovrinIfaceDriver::EnableAutoCutter),
          SwitchRow("CEnableLogoDlg", QStringLiteral("Разрешение за печат на лого"),
                    QStringLiteral("Печат на лого преди клише"), &CTovrinIfaceDriver::EnableLogo),
          SwitchRow("CEKLStoreDlg", QStringLiteral("Запис в ЕКЛ"),
                    QStringLiteral("Запис на всички бонове в ЕКЛ"), &CTovrinIfaceDriver::EKLStore),
      });
}
