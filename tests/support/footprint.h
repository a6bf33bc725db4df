#pragma once
// What a piece of work costs the process: how long it took and how far it raised the
// process's peak memory. Tests of large inputs print it and check that memory stays flat;
// the time is printed only, never asserted.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace tovrin::test {

// The process's peak resident memory so far, in KiB.
inline long PeakMemoryKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Footprint {
  double seconds = 0;
  long peakGrowthKiB = 0;  // 0 when the work stayed under the peak reached before it

  void Print(const char* what) const {
    std::printf("%s: %.6f s, peak memory raised by %ld KiB\n", what, seconds, peakGrowthKiB);
  }
};

template <class Work>
Footprint Measure(Work&& work) {
  const long peakBefore = PeakMemoryKiB();
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {took.count(), PeakMemoryKiB() - peakBefore};
}

}  // namespace tovrin::test
