// The receive queue on its own: order of arrival, its bound, and waiting across threads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/serial/rx_queue.h"

namespace {

using tovrin::platform::RxQueue;

tovrin::RxFrame Numbered(size_t i) {
  tovrin::RxFrame frame;
  frame.word = static_cast<uint16_t>(i);
  return frame;
}

TEST(RxQueue, InOrderOfArrivalAndBoundedWhileNobodyTakes) {
  RxQueue queue;
  const size_t pushed = RxQueue::kMaxRecords + 5;
  for (size_t i = 0; i < pushed; ++i) queue.Push(Numbered(i));
  // Queued records are taken without waiting (the deadline has passed), oldest first;
  // beyond the bound the oldest went.
  std::vector<uint16_t> taken;
  while (auto frame = queue.WaitPop(std::chrono::steady_clock::now())) taken.push_back(frame->word);
  ASSERT_EQ(taken.size(), RxQueue::kMaxRecords);
  EXPECT_EQ(taken.front(), 5);
  EXPECT_EQ(taken.back(), pushed - 1);
  EXPECT_FALSE(queue.TryPop());
}

// Many records for few signals: a waiter without a limit still gets every one, in order.
TEST(RxQueue, AWaiterWithoutLimitMissesNoRecord) {
  RxQueue queue;
  constexpr size_t kCount = 500;
  std::thread producer([&] {
    for (size_t i = 0; i < kCount; ++i) queue.Push(Numbered(i));
  });
  for (size_t i = 0; i < kCount; ++i) ASSERT_EQ(queue.WaitPop().word, i);
  producer.join();
  EXPECT_FALSE(queue.TryPop());
}

}  // namespace
