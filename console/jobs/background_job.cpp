#include "console/jobs/background_job.h"

#include <QDialog>
#include <exception>
#include <utility>

bool JobContext::stopRequested() const { return owner_.stop_.load(); }

void JobContext::reportStart(JobDelivery delivery) {
  BackgroundJob* owner = &owner_;
  owner_.deliver([owner] { emit owner->started(); }, delivery);
}

void JobContext::reportProgress(JobProgress progress, JobDelivery delivery) {
  BackgroundJob* owner = &owner_;
  owner_.deliver([owner, progress] { emit owner->progressed(progress); }, delivery);
}

void JobContext::reportLineError(JobLineError error, JobDelivery delivery) {
  BackgroundJob* owner = &owner_;
  owner_.deliver([owner, error] { emit owner->lineFailed(error); }, delivery);
}

int JobContext::ask(std::function<int()> question, int ifGone) {
  // Shared, because a question still open when the owner goes outlives this wait.
  auto answer = std::make_shared<std::atomic<int>>(ifGone);
  owner_.deliver([answer, question = std::move(question)] { answer->store(question()); },
                 JobDelivery::Wait);
  return answer->load();
}

BackgroundJob::BackgroundJob(AutomationObjectFactory createObject, std::string progId)
    : createObject_(std::move(createObject)), progId_(std::move(progId)) {}

BackgroundJob::~BackgroundJob() {
  stop_ = true;
  {
    std::lock_guard lock(mutex_);
    ownerGone_ = true;
  }
  handledChanged_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool BackgroundJob::start(JobFunction job) {
  if (running_) return false;
  stop_ = false;
  {
    std::lock_guard lock(mutex_);
    posted_ = handled_ = 0;
  }
  thread_ = std::thread([this, job = std::move(job)]() mutable { run(std::move(job)); });
  running_ = true;
  return true;
}

void BackgroundJob::requestStop() { stop_ = true; }

bool BackgroundJob::closeWhenEnded(QDialog& dialog) {
  if (!running_) return false;
  requestStop();
  closeAfterEnd_ = &dialog;
  return true;
}

void BackgroundJob::run(JobFunction job) {
  JobEnd end;
  {
    JobContext context(*this);
    try {
      context.client_.AttachDispatch(createObject_(progId_));
      if (!context.client_.IsAttached()) {
        end = {JobOutcome::NoClient, 0, QStringLiteral("no automation object")};
      }
    } catch (const std::exception& error) {
      end = {JobOutcome::NoClient, 0, QString::fromUtf8(error.what())};
    }
    if (context.client_.IsAttached()) {
      try {
        end.result = job(context);
      } catch (const std::exception& error) {
        end = {JobOutcome::Failed, 0, QString::fromUtf8(error.what())};
      } catch (...) {
        end = {JobOutcome::Failed, 0, QStringLiteral("unknown error")};
      }
    }
    job = nullptr;  // what the job holds goes on this thread, before the end is reported
  }                 // the client releases its object here, on the thread that created it
  deliver([this, end] { finish(end); }, JobDelivery::Post);
}

void BackgroundJob::deliver(std::function<void()> work, JobDelivery delivery) {
  std::unique_lock lock(mutex_);
  if (ownerGone_) return;
  if (delivery == JobDelivery::Post) {
    lock.unlock();
    post(std::move(work));
    return;
  }
  const uint64_t ticket = ++posted_;
  lock.unlock();
  post([this, work = std::move(work), ticket] {
    QPointer<BackgroundJob> alive(this);
    work();
    if (!alive) return;  // a handler destroyed the owner, which released the wait
    {
      std::lock_guard handledLock(mutex_);
      handled_ = ticket;
    }
    handledChanged_.notify_all();
  });
  lock.lock();
  handledChanged_.wait(lock, [&] { return handled_ >= ticket || ownerGone_; });
}

// The work passes to the user-interface thread in queued_, under mutex_, where the thread
// checker sees the hand-over. The queued call only wakes the owner there and carries
// nothing of ours: Qt makes, hands over and deletes its event under a lock of its own.
void BackgroundJob::post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(work));
  }
  QMetaObject::invokeMethod(this, &BackgroundJob::runQueued, Qt::QueuedConnection);
}

void BackgroundJob::runQueued() {
  std::function<void()> work;
  {
    std::lock_guard lock(mutex_);
    if (queued_.empty()) return;
    work = std::move(queued_.front());
    queued_.pop_front();
  }
  work();  // may destroy this
}

void BackgroundJob::finish(const JobEnd& end) {
  // The job posted its end as its last act, so this join is immediate.
  thread_.join();
  running_ = false;
  const QPointer<QDialog> dialog = std::exchange(closeAfterEnd_, nullptr);
  emit ended(end);
  if (dialog) dialog->done(QDialog::Rejected);
}
