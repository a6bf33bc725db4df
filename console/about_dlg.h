/*
 * A dialog form whose own code is just its constructor.
 */
#pragma once
// The About box.
#include "ui/dialog_form.h"

class CConsoleAboutDialog : public tovrin::ui::DialogForm {
  Q_OBJECT

 public:
  explicit CConsoleAboutDialog(tovrin::ui::UiServices& ui);
};
