/*
 * Builds the About box as an icon label beside a column of texts, then fills the icon in.
 */
#include "console/app/about_dlg.h"

#include <QLabel>

#include "console/app/console_icon.h"

using tovrin::ui::ControlKind;

CConsoleAboutDialog::CConsoleAboutDialog(tovrin::ui::UiServices& ui)
    : DialogForm(ui, QStringLiteral("About Tovrinbench")) {
  // The icon stands left of the texts, as on a desktop About box.
  addControls({
      {kIcon, ControlKind::Label},
      tovrin::ui::ControlSpec(1001, ControlKind::Label, "Tovrinbench").inColumn(1),
      tovrin::ui::ControlSpec(1002, ControlKind::Label, "Version 6.0").inColumn(1),
      tovrin::ui::ControlSpec(1003, ControlKind::Label, "Test console for fiscal receipt printers")
          .inColumn(1),
      {1, ControlKind::Button, "OK"},
  });
  // The cast relies on the form making a QLabel for ControlKind::Label, and the lookup on kIcon
  // having been added above.
  auto* icon = static_cast<QLabel*>(control(kIcon));
  icon->setPixmap(ConsoleIconPixmap(kIconSize));
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
