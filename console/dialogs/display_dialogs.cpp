/*
 * These functions prepare what goes to the customer display. Dialogs without arguments are only
 * registered as rows that point at a driver method, while the two text dialogs read their boxes
 * and call the driver themselves. Line number and free data each pass through a small conversion
 * on the way out, so the boxes keep what the user typed.
 */
#include "console/dialogs/display_dialogs.h"

#include "console/dialogs/simple_dialogs.h"
#include "console/dialogs/ui_texts.h"
#include "tovrin_iface_driver.h"
#include "globals.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

// A typed 1 goes out as 1 on model 8 and as 0 elsewhere. The cast wraps, so -32768 becomes 32767.
int16_t DisplayLineForModel(int16_t typed, int32_t model) {
  return model == 8 ? typed : static_cast<int16_t>(typed - 1);
}

QString DisplayFreeDataToSend(const QString& typed) {
  QString data = typed;
  // Digits after the marker are not read as a hex value: "\x41" becomes the byte 0x10 followed by
  // the characters "41".
  data.replace(QStringLiteral("\\x"), QString(QChar(0x10)));
  return data;
}

void RegisterDisplayRows(DialogRegistry& registry) {
  RegisterSimpleDialogs(registry, {
      NoArgumentRow("CDisplayClearDlg", UiText(ui_text::DisplayClear),
                    &CTovrinIfaceDriver::DisplayClear, DialogTexts::SetOnOpening),
      NoArgumentRow("CDisplayDateTimeDlg", UiText(ui_text::DisplayDateTime),
                    &CTovrinIfaceDriver::DisplayDateTime, DialogTexts::SetOnOpening),
  });
}

CDisplayTextDlg::CDisplayTextDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Показване на текст"), DialogTexts::Kept) {
  // The two boxes stand side by side without labels.
  ControlSpec line = Signed16Field(kLine, {}, 1);
  line.width = 6;
  declare({
      line,
      ControlSpec(kText, Text, {}, QString(), 30).withFlags(SameRow),
  });
}

int32_t CDisplayTextDlg::runCommand(CommandCall&) {
  // Signed16Field refuses numbers beyond 16 bits, so this cast cuts nothing off.
  const auto typed = static_cast<int16_t>(integer(kLine));
  return driver().DisplayText(DisplayLineForModel(typed, g_deviceModel), text(kText));
}

CDisplayFreeTextDlg::CDisplayFreeTextDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Предаване на данни към дисплея"), DialogTexts::Kept,
                    NoStatusTest) {
  declare({ControlSpec(kData, Text, UiText(ui_text::Data), QString(), 40).withFlags(LabelAbove)});
}

int32_t CDisplayFreeTextDlg::runCommand(CommandCall&) {
  // The box keeps what was typed; only the copy sent is converted.
  return driver().DisplayFreeData(DisplayFreeDataToSend(text(kData)));
}
