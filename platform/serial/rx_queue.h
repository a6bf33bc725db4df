#pragma once
// The hand-over between a link's reader thread and the side that waits for messages: the
// records in order of arrival, guarded, and an auto-reset event that the reader signals
// after each record.
#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "common/rx_frame.h"
#include "platform/sync/event.h"

namespace tovrin::platform {

class RxQueue {
 public:
  static constexpr size_t kMaxRecords = 1024;  // the oldest record goes beyond this

  void Push(const RxFrame& frame);  // adds at the end, then signals the event
  std::optional<RxFrame> TryPop();
  void Clear();
  // The next record: taken at once if queued, else waited for on the event (a signal whose
  // record was already taken leads to another wait) until `deadline`.
  std::optional<RxFrame> WaitPop(std::chrono::steady_clock::time_point deadline);
  // The same without a time limit.
  RxFrame WaitPop();

 private:
  std::mutex mutex_;
  std::deque<RxFrame> frames_;
  AutoResetEvent frameEvent_;
};

}  // namespace tovrin::platform
