#pragma once
// Runs a dialog's long work on a thread of its own with an automation client of its own
// (its own bus connection and object, created and released on that thread), so the
// dialog stays responsive. The job reports to the dialog on the user-interface thread;
// a report the job sends with JobDelivery::Wait holds the job until the dialog has
// handled it. The end report always arrives while the BackgroundJob lives, also when the
// client cannot be created or the job throws.
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "console/client/dispatch_target.h"
#include "console/client/tovrin_iface_driver.h"

class QDialog;

struct JobProgress {
  uint32_t position = 0;  // what the job has just handled
};

struct JobLineError {
  int line = 0;  // 1-based line of the job's input that was refused
};

enum class JobOutcome {
  Finished,  // the job returned; result is its value
  NoClient,  // its automation object could not be created; the job did not run
  Failed,    // the job threw; error says what
};

struct JobEnd {
  JobOutcome outcome = JobOutcome::Finished;
  int32_t result = 0;
  QString error;
};

// Whether a report holds the job until the dialog has handled it.
enum class JobDelivery { Post, Wait };

class BackgroundJob;

// What a running job sees; used only on the job's thread.
class JobContext {
 public:
  CTovrinIfaceDriver& client() { return client_; }
  // Set by BackgroundJob::requestStop; a job checks it before each step.
  bool stopRequested() const;

  void reportStart(JobDelivery delivery);
  void reportProgress(JobProgress progress, JobDelivery delivery);
  void reportLineError(JobLineError error, JobDelivery delivery);
  // Runs question on the user-interface thread (a message box, say) and waits for its
  // answer; ifGone when the BackgroundJob is being destroyed. Capture by value: question
  // may outlive the wait.
  int ask(std::function<int()> question, int ifGone);

 private:
  friend class BackgroundJob;
  explicit JobContext(BackgroundJob& owner) : owner_(owner) {}
  BackgroundJob& owner_;
  CTovrinIfaceDriver client_;
};

// The run's result; anything thrown ends the run as JobOutcome::Failed.
using JobFunction = std::function<int32_t(JobContext&)>;
using AutomationObjectFactory =
    std::function<std::unique_ptr<DispatchTarget>(const std::string& progId)>;

// Lives on the user-interface thread, owned by the dialog (a member, so it outlives the
// dialog's slots). One run at a time.
class BackgroundJob : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundJob(AutomationObjectFactory createObject = CreateAutomationObject,
                         std::string progId = kTovrinProgId);
  // Last resort: a run still going is asked to stop, its waits are released (their
  // reports are dropped) and the thread is joined.
  ~BackgroundJob() override;
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Starts job on its own thread; false (nothing started) while a run is going.
  bool start(JobFunction job);
  // Never blocks: the job sees the flag at its next check.
  void requestStop();
  // From start until the end report has been delivered.
  bool running() const { return running_; }
  // For a dialog's reject(): while a run is going, asks it to stop and closes dialog
  // (done(QDialog::Rejected)) once the end report is delivered; true when the close is
  // deferred so, false when nothing runs and the caller closes at once.
  bool closeWhenEnded(QDialog& dialog);

 signals:
  void started();
  void progressed(const JobProgress& progress);
  void lineFailed(const JobLineError& error);
  void ended(const JobEnd& end);

 private:
  friend class JobContext;
  void run(JobFunction job);
  // Hands work to the user-interface thread; with wait, returns once it has run there
  // or the owner is being destroyed.
  void deliver(std::function<void()> work, JobDelivery delivery);
  void post(std::function<void()> work);  // queued in order, run by runQueued below
  void runQueued();                       // on the user-interface thread, once per post
  void finish(const JobEnd& end);

  AutomationObjectFactory createObject_;
  std::string progId_;
  std::thread thread_;
  bool running_ = false;
  QPointer<QDialog> closeAfterEnd_;

  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable handledChanged_;
  uint64_t posted_ = 0;                       // waited reports posted (job thread)
  uint64_t handled_ = 0;                      // waited reports handled (user-interface thread)
  std::deque<std::function<void()>> queued_;  // posted, not yet run (both threads)
  bool ownerGone_ = false;
};
