#pragma once
// Everything the console asks of the user outside its own windows goes through this one
// interface: message boxes, modal runs, the wait cursor and file dialogs. The real
// implementation uses Qt; tests script it (scripted_ui_services.h).
#include <QString>

class QDialog;

namespace tovrin::ui {

class UiServices {
 public:
  enum class Icon { None, Information, Warning, Question, Error };
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
  enum class Reply { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

  virtual ~UiServices() = default;

  // A box captioned with the application's name.
  virtual Reply messageBox(const QString& text, Icon icon = Icon::Warning,
                           Buttons buttons = Buttons::Ok) = 0;
  // The two questions of the series and the file-replace prompt, with their usual icons:
  // a failed step (Abort, Retry or Ignore, warning icon) and a yes-or-no question
  // (question icon, true for Yes).
  Reply askAbortRetryIgnore(const QString& text) {
    return messageBox(text, Icon::Warning, Buttons::AbortRetryIgnore);
  }
  bool askYesNo(const QString& text) {
    return messageBox(text, Icon::Question, Buttons::YesNo) == Reply::Yes;
  }
  // Runs the dialog modally and answers its result (QDialog::Accepted or Rejected).
  virtual int runModal(QDialog& dialog) = 0;
  virtual void beginWaitCursor() = 0;
  virtual void endWaitCursor() = 0;
  // Empty when the user cancels.
  virtual QString openFileName(const QString& caption, const QString& filter) = 0;
  virtual QString saveFileName(const QString& caption, const QString& filter) = 0;
};

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
 public:
  explicit WaitCursor(UiServices& services) : services_(services) { services_.beginWaitCursor(); }
  ~WaitCursor() { services_.endWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  UiServices& services_;
};

}  // namespace tovrin::ui
