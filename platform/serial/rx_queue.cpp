#include "rx_queue.h"

namespace tovrin::platform {

void RxQueue::Push(const RxFrame& frame) {
  {
    std::lock_guard lock(mutex_);
    // A waiting side takes each record at once, so only records that nobody waits for
    // (and that the next exchange would discard) pile up: a noisy idle line must not grow
    // the queue without end.
    if (frames_.size() >= kMaxRecords) frames_.pop_front();
    frames_.push_back(frame);
  }
  frameEvent_.Set();
}

std::optional<RxFrame> RxQueue::TryPop() {
  std::lock_guard lock(mutex_);
  if (frames_.empty()) return std::nullopt;
  RxFrame frame = frames_.front();
  frames_.pop_front();
  if (frames_.empty()) frames_.shrink_to_fit();  // storage goes when the queue empties
  return frame;
}

void RxQueue::Clear() {
  std::lock_guard lock(mutex_);
  frames_.clear();
  frames_.shrink_to_fit();
}

std::optional<RxFrame> RxQueue::WaitPop(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (auto frame = TryPop()) return frame;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    if (!frameEvent_.Wait(left)) return TryPop();
  }
}

RxFrame RxQueue::WaitPop() {
  for (;;) {
    if (auto frame = TryPop()) return *frame;
    frameEvent_.Wait();
  }
}

}  // namespace tovrin::platform
