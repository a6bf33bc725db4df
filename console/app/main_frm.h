#pragma once
// The console's main window: the resource menu and keys, the About button, the status
// bar, and the connection line as its text view.
#include <functional>

#include "console/ui/main_frame.h"

class CMainFrame : public tovrin::ui::MainFrame {
  Q_OBJECT

 public:
  CMainFrame();
  // Runs once when the window closes, before it goes.
  std::function<void()> onClosing;

 protected:
  void closeEvent(QCloseEvent* event) override;
};
