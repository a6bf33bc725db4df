/*
 * Answers the program's prompts with real Qt windows. A message box request is translated to Qt's
 * icon and buttons, run until the user answers, and its result translated back. Message boxes and
 * file prompts look up their owner window afresh at each call, while runModal leaves the dialog
 * with the parent it has.
 */
#include "console/ui/qt_ui_services.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "console/ui/message_box.h"

namespace tovrin::ui {
namespace {

// An open modal dialog comes first, so a prompt raised from it stands over that dialog and not
// over the window behind. Null when no window of the application is active; the prompt then has no
// parent.
QWidget* OwnerWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QMessageBox::Icon ToQt(UiServices::Icon icon) {
  switch (icon) {
    case UiServices::Icon::Information: return QMessageBox::Information;
    case UiServices::Icon::Warning: return QMessageBox::Warning;
    case UiServices::Icon::Question: return QMessageBox::Question;
    case UiServices::Icon::Error: return QMessageBox::Critical;
    case UiServices::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(UiServices::Buttons buttons) {
  switch (buttons) {
    case UiServices::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case UiServices::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case UiServices::Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case UiServices::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case UiServices::Buttons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case UiServices::Buttons::Ok: break;
  }
  return QMessageBox::Ok;
}

UiServices::Reply FromQt(int button) {
  switch (button) {
    case QMessageBox::Cancel: return UiServices::Reply::Cancel;
    case QMessageBox::Yes: return UiServices::Reply::Yes;
    case QMessageBox::No: return UiServices::Reply::No;
    case QMessageBox::Retry: return UiServices::Reply::Retry;
    case QMessageBox::Abort: return UiServices::Reply::Abort;
    case QMessageBox::Ignore: return UiServices::Reply::Ignore;
    // Takes Ok itself and any result not named above, so a box with only an Ok button can answer
    // nothing else.
    default: return UiServices::Reply::Ok;
  }
}

}  // namespace

UiServices::Reply QtUiServices::messageBox(const QString& text, Icon icon, Buttons buttons) {
  MessageBox box(ToQt(icon), QApplication::applicationName(), text, ToQt(buttons), OwnerWindow());
  return FromQt(box.exec());
}

int QtUiServices::runModal(QDialog& dialog) { return dialog.exec(); }

// Qt stacks override cursors: after two begins, the first end still leaves the wait cursor
// showing, so each begin needs its own end.
void QtUiServices::beginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUiServices::endWaitCursor() { QApplication::restoreOverrideCursor(); }

QString QtUiServices::openFileName(const QString& caption, const QString& filter) {
  // The empty directory leaves the starting folder to Qt; a cancelled prompt returns a null
  // string.
  return QFileDialog::getOpenFileName(OwnerWindow(), caption, QString(), filter);
}

QString QtUiServices::saveFileName(const QString& caption, const QString& filter) {
  return QFileDialog::getSaveFileName(OwnerWindow(), caption, QString(), filter);
}

}  // namespace tovrin::ui
