#pragma once
// Auto-reset and manual-reset events: a signalled flag that waiters block on.
// An auto-reset event releases one waiter and clears itself; a manual-reset event stays
// signalled until Reset().
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tovrin::platform {

class Event {
 public:
  enum class Mode { AutoReset, ManualReset };
  explicit Event(Mode mode, bool initiallySignalled = false);
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  // True when the event was signalled within `timeout`.
  bool Wait(std::chrono::milliseconds timeout);
  // Waits without limit.
  void Wait();

 private:
  const bool autoReset_;
  bool signalled_;
  std::mutex mutex_;
  std::condition_variable cv_;
};

class AutoResetEvent : public Event {
 public:
  explicit AutoResetEvent(bool initiallySignalled = false)
      : Event(Event::Mode::AutoReset, initiallySignalled) {}
};

class ManualResetEvent : public Event {
 public:
  explicit ManualResetEvent(bool initiallySignalled = false)
      : Event(Event::Mode::ManualReset, initiallySignalled) {}
};

}  // namespace tovrin::platform
