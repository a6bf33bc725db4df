/*
 * Keeps one flag under a mutex and parks waiters on a condition variable until Set() raises it.
 */
#include "event.h"

namespace tovrin::platform {

Event::Event(Mode mode, bool initiallySignalled)
    : autoReset_(mode == Mode::AutoReset), signalled_(initiallySignalled) {}

void Event::Set() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  if (autoReset_)
    cv_.notify_one();
  else
    cv_.notify_all();
}

void Event::Reset() {
  std::lock_guard lock(mutex_);
  signalled_ = false;
}

bool Event::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  if (!cv_.wait_for(lock, timeout, [this] { return signalled_; })) return false;
  // Cleared under the lock that saw it raised, so one Set() lets one waiter through.
  if (autoReset_) signalled_ = false;
  return true;
}

void Event::Wait() {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [this] { return signalled_; });
  if (autoReset_) signalled_ = false;
}

}  // namespace tovrin::platform
