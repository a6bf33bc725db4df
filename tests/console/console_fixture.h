#pragma once
// A whole console in the test process: the real application, frame, view and dialogs on
// the offscreen platform, with scripted message boxes and modal runs. By default the
// automation object is a recording fake; a test can let the real one be created.
#include <QApplication>
#include <cstdio>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "fake_dispatch_target.h"
#include "console/settings/globals.h"
#include "console/app/main_frm.h"
#include "console/models/model_table.h"
#include "console/settings/options_dlg.h"
#include "console/app/tovrinbench_app.h"
#include "console/ui/scripted_ui_services.h"

struct ConsoleUnderTest {
  QTemporaryDir profileDir;  // the profile lives here, not in the user's
  tovrin::ui::ScriptedUiServices ui;
  std::shared_ptr<DispatchLog> log = std::make_shared<DispatchLog>();
  int quitRequests = 0;
  std::unique_ptr<CTovrinbenchApp> app;

  // The object is the recording fake unless the environment says how to create it.
  explicit ConsoleUnderTest(ViewEnvironment environment = WithFakeObject()) {
    ResetConsoleGlobals();  // every test starts from the globals as a fresh process has them
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profileDir.path());
    if (!environment.createObject)
      environment.createObject = [log = log](const std::string&) {
        return std::make_unique<FakeDispatchTarget>(log);
      };
    if (!environment.wait)
      environment.wait = [log = log](std::chrono::milliseconds d) {
        log->events.push_back("wait " + std::to_string(d.count()));
      };
    environment.quit = [this] { ++quitRequests; };
    app = std::make_unique<CTovrinbenchApp>(ui, std::move(environment));
  }

  static ViewEnvironment WithFakeObject() {
    ViewEnvironment environment;
    environment.createObject = nullptr;
    return environment;
  }

  // Starts the console and answers the start-up model prompt; model -1 cancels it.
  bool Start(int model = 8, bool restaurant = false) {
    ui.dialogScripts.push_back([model, restaurant](QDialog& d) {
      auto& dialog = static_cast<COptionsDlg&>(d);
      if (model < 0) return dialog.click(2);
      dialog.click(kPrinterModels[model].button);
      if (dialog.checked(COptionsDlg::kRestaurant) != restaurant)
        dialog.click(COptionsDlg::kRestaurant);
      dialog.click(1);
    });
    if (!app->InitInstance()) {
      for (const QString& t : ui.boxTexts()) fprintf(stderr, "box: %s\n", qPrintable(t));
      return false;
    }
    QApplication::processEvents();  // the posted model prompt
    return true;
  }

  CMainFrame& Frame() { return *app->MainFrame(); }
  CTovrinbenchView& View() { return *app->View(); }
  void Send(int command) { Frame().sendCommand(command); }
};
