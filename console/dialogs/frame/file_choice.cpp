/*
 * Wires a button to the file-open dialog and declares that button; an empty path leaves the file
 * name field as it was.
 */
#include "console/dialogs/frame/file_choice.h"

void ChooseFileInto(tovrin::ui::DialogForm& dialog, int buttonId, int fileNameId) {
  // The handler keeps a reference to the dialog, so it must not run after the dialog is gone.
  dialog.onClicked(buttonId, [&dialog, fileNameId] {
    const QString path = dialog.services().openFileName(QString(), QString());
    if (!path.isEmpty()) dialog.typeText(fileNameId, path);  // other fields keep what was typed
  });
}

tovrin::ui::ControlSpec FileChoiceButton(int buttonId) {
  return tovrin::ui::ControlSpec(buttonId, tovrin::ui::ControlKind::Button,
                                 QStringLiteral("Име на файл"), {}, 12)
      .withFlags(tovrin::ui::InColumn | tovrin::ui::SameRow);
}
