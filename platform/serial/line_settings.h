#pragma once
// The five line settings applied to a terminal in raw mode.
#include <cstdint>

namespace tovrin::platform {

struct LineSettings {
  int32_t baud = 9600;
  int dataBits = 8;  // 5..8
  int parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int stopBits = 0;  // 0 one, 1 one and a half (two on Linux), 2 two
};

// 0, or the errno of the failing call. The caller has checked the ranges.
int ApplyLineSettings(int fd, const LineSettings& settings);

}  // namespace tovrin::platform
