/*
 * An About dialog that also fixes its icon's control number and size.
 */
#pragma once
// The About box.
#include "console/ui/dialog_form.h"

class CConsoleAboutDialog : public tovrin::ui::DialogForm {
  Q_OBJECT

 public:
  enum : int { kIcon = 1000 };
  static constexpr int kIconSize = 48;

  explicit CConsoleAboutDialog(tovrin::ui::UiServices& ui);
};
