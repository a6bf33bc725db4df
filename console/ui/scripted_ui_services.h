#pragma once
// UiServices for tests: answers boxes and file prompts from queues, lets a script play
// each modal dialog, and records what the user would have seen.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "console/ui/ui_services.h"

namespace tovrin::ui {

class ScriptedUiServices final : public UiServices {
 public:
  struct Box {
    QString text;
    Icon icon;
    Buttons buttons;
  };
  // Plays one modal run: the dialog is shown (so it has opened) when the script starts;
  // the script clicks and types, and the dialog's result is what runModal answers. A
  // dialog the script leaves open is rejected, as if the user pressed Escape.
  using DialogScript = std::function<void(QDialog&)>;

  // Queued answers, used in order; an empty queue answers the first button (Ok, Yes,
  // Retry of Retry/Cancel, Abort).
  std::deque<Reply> replies;
  std::deque<DialogScript> dialogScripts;  // an empty queue rejects the dialog at once
  std::deque<QString> fileNames;           // an empty queue answers "" (cancelled)

  // What was shown, in order.
  std::vector<Box> boxes;
  QStringList dialogTitles;  // window titles of the modal runs, taken once opened
  int waitCursorDepth = 0;
  int waitCursorShown = 0;  // how many times it was switched on

  Reply messageBox(const QString& text, Icon icon, Buttons buttons) override;
  int runModal(QDialog& dialog) override;
  void beginWaitCursor() override;
  void endWaitCursor() override;
  QString openFileName(const QString& caption, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& filter) override;

  QStringList boxTexts() const;
};

}  // namespace tovrin::ui
