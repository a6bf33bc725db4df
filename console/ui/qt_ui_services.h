/*
 * Puts requests through real Qt: modal windows that hold the caller until answered, and the
 * application's override cursor for waiting, with no state kept here.
 */
#pragma once
// UiServices on real Qt widgets.
#include "console/ui/ui_services.h"

namespace tovrin::ui {

class QtUiServices final : public UiServices {
 public:
  Reply messageBox(const QString& text, Icon icon, Buttons buttons) override;
  int runModal(QDialog& dialog) override;
  void beginWaitCursor() override;
  void endWaitCursor() override;
  QString openFileName(const QString& caption, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& filter) override;
};

}  // namespace tovrin::ui
