#pragma once
// The console application: start-up, menu captions, the About command.
#include <memory>

#include "console/routing/dialog_registry.h"
#include "console/app/tovrinbench_view.h"

class CMainFrame;
class CTovrinbenchDoc;
namespace tovrin::ui {
class MainFrame;
class UiServices;
}  // namespace tovrin::ui

class CTovrinbenchApp {
 public:
  explicit CTovrinbenchApp(tovrin::ui::UiServices& ui, ViewEnvironment environment = {});
  ~CTovrinbenchApp();
  CTovrinbenchApp(const CTovrinbenchApp&) = delete;
  CTovrinbenchApp& operator=(const CTovrinbenchApp&) = delete;

  // Runs the start-up sequence; false when the console cannot start and must end.
  bool InitInstance();
  // Replaces the resource captions of the menu bar with g_menuTexts.
  static void LocalizeMenu(tovrin::ui::MainFrame& frame);
  void OnAppAbout();

  CMainFrame* MainFrame() const { return frame_.get(); }
  CTovrinbenchView* View() const { return view_.get(); }
  DialogRegistry& Dialogs() { return dialogs_; }

 private:
  void OnFrameCommand(int command);

  tovrin::ui::UiServices& ui_;
  ViewEnvironment environment_;
  DialogRegistry dialogs_;
  std::unique_ptr<CTovrinbenchDoc> document_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<CTovrinbenchView> view_;
};
