#pragma once
// Runs the calling thread's Qt events until a condition holds. It sleeps only in the
// event loop's own wait, so it wakes as soon as an event arrives (a report posted by
// another thread, say) and checks again; the limit only turns a hang into a failure.
#include <chrono>
#include <functional>

namespace tovrin::test {

// True once done() holds; false when the limit passed first.
bool PumpEventsUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace tovrin::test
