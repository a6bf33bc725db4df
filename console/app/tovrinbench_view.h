#pragma once
// The console's view: it owns the automation client (and so the server's object for the
// user-interface thread), shows the one connection line, and takes the menu commands.
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

#include "console/client/dispatch_target.h"
#include "console/client/tovrin_iface_driver.h"

class CMainFrame;
class QDialog;
class DialogRegistry;
namespace tovrin::ui {
class UiServices;
}

// What the view does to the world outside the console; tests replace parts of it.
struct ViewEnvironment {
  std::function<std::unique_ptr<DispatchTarget>(const std::string& progId)> createObject =
      CreateAutomationObject;
  std::function<pid_t()> startServer;                   // default: the server beside the console
  std::function<void(std::chrono::milliseconds)> wait;  // default: sleep
  std::function<void()> quit;                           // default: post the quit to the event loop
};

class CTovrinbenchView : public QObject {
  Q_OBJECT

 public:
  CTovrinbenchView(CMainFrame& frame, tovrin::ui::UiServices& ui, const DialogRegistry& dialogs,
                   ViewEnvironment environment = {});
  ~CTovrinbenchView() override;

  // Creates the automation object, starting the server once when it is not there;
  // 0 on success, -1 (after telling the user) when there is no object.
  int OnCreate();
  // Posts the start-up model prompt, which runs once the event loop runs.
  void OnInitialUpdate();
  // Disconnects if connected, waits 200 ms and releases the object; runs once.
  void OnDestroy();

  // Runs a menu command. An automation error of a client call abandons the command and
  // is shown in a warning box. A call from here or from a dialog that finds the server
  // gone leaves the view disconnected; the next call creates a new object.
  void OnCommand(int command);
  void OnSystemConnect();
  void OnSystemDisconnect();
  void OnSystemPortSetup();
  void OnShowStartupOptions();

  QString GetWindowText() const;

  CTovrinIfaceDriver m_driver;

 private:
  bool CreateObject();
  void SetWindowText(const QString& text);
  void OpenCommandDialog(int command);
  // The dialog registered under the class, built for the view; nullptr while it is not
  // built yet.
  std::unique_ptr<QDialog> BuildDialog(const char* dialogClass, int mode);
  void RunCommand(int command);

  CMainFrame& frame_;
  tovrin::ui::UiServices& ui_;
  const DialogRegistry& dialogs_;
  ViewEnvironment environment_;
  bool destroyed_ = false;
};

// "Connected to COM2 Baudrate: 9600 Databits: 8 Parity: NONE Stopbits: 1" from the
// serial-setting globals.
QString ConnectedLine();
