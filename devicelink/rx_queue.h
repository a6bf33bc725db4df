#pragma once
// The hand-over between the reader thread and the exchange, process-wide: the receive
// queue g_rxQueue (guarded, in order of arrival), the auto-reset event g_frameEvent that
// the reader signals after each record, and g_rxIndex, the reader's receive position,
// which stays 0 until the first byte ever received and keeps its value across connections.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/sync/event.h"
#include "rx_frame.h"

namespace tovrin {

class RxQueue {
 public:
  static constexpr size_t kMaxRecords = 1024;  // the oldest record goes beyond this

  void Push(const RxFrame& frame);  // adds at the end, then signals the event
  std::optional<RxFrame> TryPop();
  void Clear();
  // The next record: taken at once if queued, else waited for on the event (a signal whose
  // record was already taken leads to another wait) until `deadline`.
  std::optional<RxFrame> WaitPop(std::chrono::steady_clock::time_point deadline);

 private:
  std::mutex mutex_;
  std::deque<RxFrame> frames_;
  platform::AutoResetEvent frameEvent_;  // g_frameEvent
};

RxQueue& ReceiveQueue();             // g_rxQueue with g_frameEvent
std::atomic<uint16_t>& ReceiveIndex();  // g_rxIndex

}  // namespace tovrin
