/*
 * Stands in for the user: requests are recorded, then answered from queues that the test fills
 * beforehand, without waiting for input.
 */
#include "console/ui/scripted_ui_services.h"

#include <QDialog>

namespace tovrin::ui {

UiServices::Reply ScriptedUiServices::messageBox(const QString& text, Icon icon, Buttons buttons) {
  boxes.push_back({text, icon, buttons});
  if (!replies.empty()) {
    Reply r = replies.front();
    replies.pop_front();
    return r;
  }
  switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Reply::Yes;
    case Buttons::RetryCancel: return Reply::Retry;
    case Buttons::AbortRetryIgnore: return Reply::Abort;
    case Buttons::Ok:
    case Buttons::OkCancel: break;
  }
  return Reply::Ok;
}

int ScriptedUiServices::runModal(QDialog& dialog) {
  // show() does not reset the result as exec() does, so one left from an earlier run could
  // otherwise be returned.
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  dialogTitles << dialog.windowTitle();
  if (!dialogScripts.empty()) {
    DialogScript script = std::move(dialogScripts.front());
    // Taken off the queue before it runs, so a script that opens another dialog gives that one the
    // next script.
    dialogScripts.pop_front();
    script(dialog);
  }
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

void ScriptedUiServices::beginWaitCursor() {
  ++waitCursorDepth;
  ++waitCursorShown;
}

void ScriptedUiServices::endWaitCursor() { --waitCursorDepth; }

QString ScriptedUiServices::openFileName(const QString&, const QString&) {
  if (fileNames.empty()) return {};
  QString name = fileNames.front();
  fileNames.pop_front();
  return name;
}

QString ScriptedUiServices::saveFileName(const QString& caption, const QString& filter) {
  // Open and save prompts draw on the same queue, so names must be queued in the order of the
  // calls.
  return openFileName(caption, filter);
}

QStringList ScriptedUiServices::boxTexts() const {
  QStringList texts;
  for (const Box& b : boxes) texts << b.text;
  return texts;
}

}  // namespace tovrin::ui
