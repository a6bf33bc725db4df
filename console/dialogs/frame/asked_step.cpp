/*
 * Sends one command at a time and judges it by both its result code and the printer's status. The
 * wait cursor is expected to be on when run is called, since run ends it for the question and
 * begins it again afterwards.
 */
#include "console/dialogs/frame/asked_step.h"

#include "common/automation_string.h"
#include "console/dialogs/frame/console_helpers.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"
#include "console/ui/ui_services.h"

bool AskedSteps::send(const std::function<int32_t()>& command) {
  lastResult_ = command();
  // The status is read after a failed command too, so g_lastStatus belongs to the latest one.
  tovrin::AutoString status;
  driver_.GetStatus(status.out());
  g_lastStatus = QString::fromStdString(status.utf8());
  return lastResult_ == 0 && IsStatusError() == 0;
}

bool AskedSteps::runQuietly(const std::function<int32_t()>& command) { return send(command); }

StepOutcome AskedSteps::run(const std::function<int32_t()>& command, const QString& failureText) {
  using Reply = tovrin::ui::UiServices::Reply;
  for (;;) {
    if (send(command)) return StepOutcome::Done;
    // The wait cursor gives way while the user decides.
    ui_.endWaitCursor();
    const Reply reply = ui_.askAbortRetryIgnore(failureText);
    ui_.beginWaitCursor();
    if (reply == Reply::Retry) continue;
    return reply == Reply::Abort ? StepOutcome::Aborted : StepOutcome::Ignored;
  }
}
