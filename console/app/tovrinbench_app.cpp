/*
 * Starts the console and ties its parts together: the constructor fills the dialog registry, and
 * InitInstance builds document, frame and view, connects the frame's commands and sets the shared
 * globals. Menu commands come back through OnFrameCommand, which handles About and Exit and passes
 * the rest to the view. The view keeps references to the frame and the registry, so both must
 * outlive it.
 */
#include "console/app/tovrinbench_app.h"

#include <QCoreApplication>

#include "console/app/about_dlg.h"
#include "console/settings/com_setup_dlg.h"
#include "console/routing/command_table.h"
#include "console/settings/globals.h"
#include "console/app/main_frm.h"
#include "console/settings/options_dlg.h"
#include "console/settings/profile_settings.h"
#include "console/app/tovrinbench_doc.h"
#include "console/ui/ui_services.h"

using tovrin::ui::UiServices;

CTovrinbenchApp::CTovrinbenchApp(UiServices& ui, ViewEnvironment environment)
    : ui_(ui), environment_(std::move(environment)) {
  // The view's own dialogs: the model choice needs the main window, and the port set-up
  // leads on to the view's connect.
  dialogs_.Register("COptionsDlg", [](const DialogContext& c) {
    auto dialog = std::make_unique<COptionsDlg>(c.ui, *c.frame);
    dialog->m_pDriver = c.driver;
    return dialog;
  });
  dialogs_.Register("CComSetupDlg", [](const DialogContext& c) {
    auto dialog = std::make_unique<CComSetupDlg>(c.ui);
    dialog->m_pDriver = c.driver;
    return dialog;
  });
  RegisterCommandDialogs(dialogs_);
}

CTovrinbenchApp::~CTovrinbenchApp() {
  // OnDestroy returns at once if closing the window has already run it, so this serves an
  // application that ends with its window still open.
  if (view_) view_->OnDestroy();
}

bool CTovrinbenchApp::InitInstance() {
  QCoreApplication::setOrganizationName(QStringLiteral("Verkon Technology"));
  QCoreApplication::setApplicationName(QStringLiteral("Tovrinbench"));

  // The document with its frame and view; creating the view creates the automation object.
  document_ = std::make_unique<CTovrinbenchDoc>();
  frame_ = std::make_unique<CMainFrame>();
  view_ = std::make_unique<CTovrinbenchView>(*frame_, ui_, dialogs_, environment_);
  if (!document_->OnNewDocument() || view_->OnCreate() != 0) {
    // The view goes first because it refers to the frame; with view_ empty, the destructor has
    // nothing left to shut down.
    view_.reset();
    frame_.reset();
    ui_.messageBox(QStringLiteral("Failed to create empty document."), UiServices::Icon::Warning);
    ui_.messageBox(QStringLiteral("ProcessShellCommand failed"), UiServices::Icon::Warning);
    return false;
  }
  QObject::connect(frame_.get(), &CMainFrame::commandRequested, frame_.get(),
                   [this](int command) { OnFrameCommand(command); });
  frame_->onClosing = [this] { view_->OnDestroy(); };
  // This only queues the model prompt, so the default model, captions and port settings below are
  // in place before it appears.
  view_->OnInitialUpdate();

  g_deviceModel = kDefaultDeviceModel;
  LocalizeMenu(*frame_);
  LoadSerialSettings();
  g_connected = 0;
  for (int command : kDeletedCommands) frame_->deleteCommand(command);

  const QString title =
      QStringLiteral("Tovrinbench") + QStringLiteral(" - Bulgaria") + QStringLiteral(" ");
  g_defaultTaxGroup = QStringLiteral("Б");
  g_titleBase = title;
  frame_->setWindowTitle(title + QStringLiteral("XXXXX"));
  frame_->showMaximized();
  return true;
}

void CTovrinbenchApp::LocalizeMenu(tovrin::ui::MainFrame& frame) {
  for (int position = 0; position < frame.dropDownCount(); ++position) {
    // The first position without texts ends the whole loop, so later drop-downs keep their
    // captions too.
    if (position >= static_cast<int>(g_menuTexts.size()) || g_menuTexts[position].isEmpty()) return;
    const QStringList& row = g_menuTexts[position];
    frame.setDropDownCaption(position, row[0]);
    // The row's first text is the drop-down's own caption and the rest go to its commands in
    // order: for commands 5, 0, 6, row[1] goes to 5 and row[2] to 6.
    int next = 1;
    for (int command : frame.dropDownCommands(position)) {
      if (next >= row.size()) break;  // the items left keep their captions
      if (command == 0) continue;     // separators take no text
      frame.setCommandCaption(command, row[next++]);
    }
  }
}

void CTovrinbenchApp::OnAppAbout() {
  CConsoleAboutDialog about(ui_);
  ui_.runModal(about);
}

void CTovrinbenchApp::OnFrameCommand(int command) {
  if (command == command::kAbout)
    OnAppAbout();
  else if (command == command::kExit)
    frame_->close();
  else
    view_->OnCommand(command);
}
