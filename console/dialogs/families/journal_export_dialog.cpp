/*
 * Asks for a path, stores it in the driver and starts the journal export, whose result code
 * becomes the command's result.
 */
#include "console/dialogs/families/journal_export_dialog.h"

#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;

// Its texts are English and stay so: none is taken from the fixed text table.
CReadEJDlg::CReadEJDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Read Electronic Journal"), DialogTexts::Kept) {
  declare({ControlSpec(kPath, ControlKind::Text, QStringLiteral("Path:"), QString(), 36)});
}

void CReadEJDlg::onOpen() {
  setCaption(kExecuteId, QStringLiteral("OK"));
  setCaption(kCancelId, QStringLiteral("Cancel"));
  setCaption(kInfoId, QStringLiteral("Info"));
  setCaption(kAnswerLabelId, QStringLiteral("Answer"));
  setCaption(kStatusLabelId, QStringLiteral("Status"));
}

int32_t CReadEJDlg::runCommand(CommandCall&) {
  // Must come before ReadEJ, which takes no path argument and would otherwise run without the one
  // just typed.
  driver().SetEJPath(text(kPath));
  return driver().ReadEJ();
}
