/*
 * Sets up the main window, centred on the primary screen, and runs a one-time hook as it closes.
 */
#include "console/app/main_frm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "console/routing/command_table.h"
#include "console/app/console_icon.h"

CMainFrame::CMainFrame() : MainFrame(ResourceMenu(), ResourceAccelerators()) {
  setWindowIcon(ConsoleIcon());
  addToolButton(command::kAbout, style()->standardIcon(QStyle::SP_MessageBoxQuestion),
                QStringLiteral("About"));
  resize(800, 500);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (onClosing) {
    // Moved out and cleared before the call, so a second close event, even one raised inside the
    // hook, finds nothing to run.
    auto closing = std::move(onClosing);
    onClosing = nullptr;
    closing();
  }
  event->accept();
}
