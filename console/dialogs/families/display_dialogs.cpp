/*
 * Registers the customer display dialogs as table rows instead of classes. Each row pairs a
 * caption and its fields with one driver call, given as a member pointer or as a lambda that reads
 * the dialog's values. Two free functions convert those values just before sending: one shifts the
 * line number for the model, the other rewrites the escape in free data.
 */
#include "console/dialogs/families/display_dialogs.h"

#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"
#include "console/settings/globals.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

int16_t DisplayLineForModel(int16_t typed, int32_t model) {
  return model == 8 ? typed : static_cast<int16_t>(typed - 1);
}

// Only the backslash and the "x" are replaced; digits after them stay ordinary text, so a typed
// A\x41 goes out as A, the byte 0x10, then the characters 4 and 1.
QString DisplayFreeDataToSend(const QString& typed) {
  QString data = typed;
  data.replace(QStringLiteral("\\x"), QString(QChar(0x10)));
  return data;
}

void RegisterDisplayRows(DialogRegistry& registry) {
  using T = DisplayTextRow;
  using F = DisplayFreeTextRow;
  // The two boxes stand side by side without labels.
  ControlSpec line = Signed16Field(T::kLine, {}, 1);
  line.width = 6;
  RegisterSimpleDialogs(
      registry,
      {
          NoArgumentRow("CDisplayClearDlg", UiText(ui_text::DisplayClear),
                        &CTovrinIfaceDriver::DisplayClear, DialogTexts::SetOnOpening),
          {.dialogClass = "CDisplayTextDlg",
           .caption = QStringLiteral("Показване на текст"),
           .fields = {line, ControlSpec(T::kText, Text, {}, QString(), 30).withFlags(SameRow)},
           .call =
               [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                 // The model is read when the command is sent, not when the row is registered. A
                 // typed 1 goes as 1 on model 8 and as 0 on the others.
                 const auto typed = static_cast<int16_t>(d.integer(T::kLine));
                 return driver.DisplayText(DisplayLineForModel(typed, g_deviceModel),
                                           d.text(T::kText));
               }},
          NoArgumentRow("CDisplayDateTimeDlg", UiText(ui_text::DisplayDateTime),
                        &CTovrinIfaceDriver::DisplayDateTime, DialogTexts::SetOnOpening),
          {.dialogClass = "CDisplayFreeTextDlg",
           .caption = QStringLiteral("Предаване на данни към дисплея"),
           .fields = {ControlSpec(F::kData, Text, UiText(ui_text::Data), QString(), 40)
                          .withFlags(LabelAbove)},
           // The box keeps what was typed; only the copy sent is converted.
           .call =
               [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                 return driver.DisplayFreeData(DisplayFreeDataToSend(d.text(F::kData)));
               },
           .variants = NoStatusTest},
      });
}
