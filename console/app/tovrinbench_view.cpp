/*
 * Drives the printer through one automation client and shows the connection as a single line of
 * text in the frame. OnCreate obtains the object, OnInitialUpdate queues the model prompt, and
 * OnCommand then runs connect, disconnect, port set-up or a dialog found through the routing
 * table. The connection state lives in the shared g_connected, which connecting, disconnecting and
 * losing the server update along with the shown line. OnDestroy ends the sequence by disconnecting
 * and releasing the object.
 */
#include "console/app/tovrinbench_view.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <cstdio>
#include <thread>

#include "console/routing/command_table.h"
#include "console/routing/dialog_registry.h"
#include "console/settings/globals.h"
#include "console/app/main_frm.h"
#include "console/models/model_table.h"
#include "console/settings/options_dlg.h"
#include "console/settings/profile_settings.h"
#include "console/client/server_start.h"
#include "console/ui/ui_services.h"

using tovrin::automation::AutomationError;
using tovrin::ui::UiServices;

namespace {

const QString kDisconnected = QStringLiteral("Disconnected");

// An index past the three names gives an empty text, so parity 3 or 4 leaves its part of the line
// blank.
const char* NameAt(const std::array<const char*, 3>& names, uint16_t index) {
  return index < names.size() ? names[index] : "";
}

}  // namespace

QString ConnectedLine() {
  return QString::asprintf("Connected to %s Baudrate: %ld Databits: %d Parity: %s Stopbits: %s",
                           g_commPort.toUtf8().constData(), static_cast<long>(g_baudRate),
                           static_cast<int>(g_dataBits), NameAt(g_parityNames, g_parity),
                           NameAt(g_stopBitsNames, g_stopBits));
}

CTovrinbenchView::CTovrinbenchView(CMainFrame& frame, UiServices& ui, const DialogRegistry& dialogs,
                                   ViewEnvironment environment)
    : frame_(frame), ui_(ui), dialogs_(dialogs), environment_(std::move(environment)) {
  if (!environment_.startServer)
    environment_.startServer = [] { return StartServer(ServerPathBesideConsole()); };
  if (!environment_.wait)
    environment_.wait = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  if (!environment_.quit)
    environment_.quit = [] {
      // Queued so that the quit waits for the event loop; QCoreApplication::quit has no effect
      // before exec runs.
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    };
  // Any call, from a menu command or a dialog, may find the server gone; the printer link
  // went with it.
  m_driver.SetServerLostHandler([this] {
    g_connected = 0;
    SetWindowText(kDisconnected);
  });
}

CTovrinbenchView::~CTovrinbenchView() { m_driver.ReleaseDispatch(); }

bool CTovrinbenchView::CreateObject() {
  try {
    // The factory goes along with the object so that the driver can create a new one after the
    // server is lost.
    m_driver.AttachDispatch(environment_.createObject(kTovrinProgId),
                            [this] { return environment_.createObject(kTovrinProgId); });
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

int CTovrinbenchView::OnCreate() {
  if (CreateObject()) {
    SetWindowText(kDisconnected);
    return 0;
  }
  // Not registered yet: a plain start of the server registers it.
  const pid_t started = environment_.startServer();
  // A negative pid means the start failed. Otherwise creation is tried once more after one second,
  // and a server that takes longer makes OnCreate return -1.
  if (started >= 0) {
    environment_.wait(std::chrono::milliseconds(1000));
    CollectServerStart(started);
    if (CreateObject()) {
      SetWindowText(kDisconnected);
      return 0;
    }
  }
  ui_.messageBox(QStringLiteral("Failed to create Tovrinhost object"), UiServices::Icon::Warning);
  return -1;
}

void CTovrinbenchView::OnInitialUpdate() {
  QMetaObject::invokeMethod(this, &CTovrinbenchView::OnShowStartupOptions, Qt::QueuedConnection);
}

void CTovrinbenchView::OnShowStartupOptions() {
  COptionsDlg dialog(ui_, frame_);
  dialog.m_pDriver = &m_driver;
  // Any result but Accepted ends the program, so dismissing the prompt does too.
  if (ui_.runModal(dialog) != QDialog::Accepted) environment_.quit();
}

void CTovrinbenchView::OnDestroy() {
  if (destroyed_) return;
  // Set before the work, so that the frame's closing hook and the application's destructor cannot
  // both carry it out, even if the disconnect throws.
  destroyed_ = true;
  try {
    OnSystemDisconnect();
  } catch (const AutomationError& error) {
    // Closing goes on: the server's own end closes the printer link.
    std::fprintf(stderr, "Tovrinbench: disconnect at close failed: %s\n", error.what());
  }
  environment_.wait(std::chrono::milliseconds(200));
  m_driver.ReleaseDispatch();
}

void CTovrinbenchView::OnCommand(int command) {
  try {
    // Commands arrive through a Qt signal, and Qt does not support exceptions passing through its
    // signal delivery, so they are caught here.
    RunCommand(command);
  } catch (const std::exception& error) {
    ui_.messageBox(QString::fromUtf8(error.what()), UiServices::Icon::Warning);
  }
}

void CTovrinbenchView::RunCommand(int command) {
  switch (command) {
    case command::kConnect: OnSystemConnect(); return;
    case command::kDisconnect: OnSystemDisconnect(); return;
    case command::kPortSetup: OnSystemPortSetup(); return;
    default: OpenCommandDialog(command); return;
  }
}

void CTovrinbenchView::OpenCommandDialog(int command) {
  const CommandRoute* route = FindRoute(command);
  if (!route || !route->dialog) return;
  // The second dialog and its mode are taken only when the route names one and the model is 7 or
  // 8; otherwise the ordinary pair applies.
  const bool combined = route->dialogModels7And8 && (g_deviceModel == 7 || g_deviceModel == 8);
  const char* dialogClass = combined ? route->dialogModels7And8 : route->dialog;
  const int mode = combined ? route->modeModels7And8 : route->mode;
  // Every routed class is registered (the routing coverage test holds it to that).
  std::unique_ptr<QDialog> dialog = BuildDialog(dialogClass, mode);
  if (dialog) ui_.runModal(*dialog);
}

std::unique_ptr<QDialog> CTovrinbenchView::BuildDialog(const char* dialogClass, int mode) {
  const DialogFactory* factory = dialogs_.Find(dialogClass);
  if (!factory) return nullptr;
  return (*factory)({&m_driver, ui_, mode, &frame_});
}

void CTovrinbenchView::OnSystemConnect() {
  // Any earlier link is dropped first, so a failed connect leaves none and the failure path below
  // sets the state to disconnected.
  m_driver.Disconnect();
  const int32_t result =
      m_driver.Connect(g_commPort, g_baudRate, static_cast<int16_t>(g_dataBits),
                       static_cast<int16_t>(g_parity), static_cast<int16_t>(g_stopBits));
  if (result == 0) {
    g_connected = 1;
    SetWindowText(ConnectedLine());
    // The model's conversion setting only takes while connected, so apply it again now.
    m_driver.SetConvertText(ModelConvertsText(g_deviceModel) ? 1 : 0);
    return;
  }
  // The message text is itself the format string, so g_msgCannotInit must take a string for the
  // port and then a long for the code; a changed or translated text has to keep both in that
  // order.
  ui_.messageBox(QString::asprintf(g_msgCannotInit.toUtf8().constData(),
                                   g_commPort.toUtf8().constData(), static_cast<long>(result)),
                 UiServices::Icon::Warning);
  g_connected = 0;
  SetWindowText(kDisconnected);
}

void CTovrinbenchView::OnSystemDisconnect() {
  if (g_connected != 1) return;
  // Cleared before the call, so a Disconnect that throws still leaves g_connected at 0 and a
  // repeated call returns early.
  g_connected = 0;
  m_driver.Disconnect();
  SetWindowText(kDisconnected);
}

void CTovrinbenchView::OnSystemPortSetup() {
  std::unique_ptr<QDialog> dialog = BuildDialog(FindRoute(command::kPortSetup)->dialog, kNoMode);
  if (!dialog || ui_.runModal(*dialog) != QDialog::Accepted) return;
  // The settings are stored whatever the connection does, even when the call fails.
  try {
    OnSystemConnect();
  } catch (...) {
    SaveSerialSettings();
    throw;
  }
  SaveSerialSettings();
}

void CTovrinbenchView::SetWindowText(const QString& text) { frame_.setViewText(text); }

QString CTovrinbenchView::GetWindowText() const { return frame_.viewText(); }
