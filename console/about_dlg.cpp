/*
 * Fills the About box with three fixed labels and an OK button, handed to the form in one call.
 */
#include "about_dlg.h"

using tovrin::ui::ControlKind;

CConsoleAboutDialog::CConsoleAboutDialog(tovrin::ui::UiServices& ui)
    : DialogForm(ui, QStringLiteral("About Tovrinbench")) {
  addControls({
      {1001, ControlKind::Label, "Tovrinbench"},
      {1002, ControlKind::Label, "Version 6.0"},
      {1003, ControlKind::Label, "Test console for fiscal receipt printers"},
      {1, ControlKind::Button, "OK"},
  });
}
