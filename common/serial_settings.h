#pragma once
// The five serial settings of a printer link, and their check.
#include <cstdint>
#include <string>

#include "result_codes.h"

namespace tovrin {

struct SerialSettings {
  std::string port;  // "COM2", "\\.\COM2" or a device path
  int32_t baud = 9600;
  int16_t dataBits = 8;  // 5..8
  int16_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int16_t stopBits = 0;  // 0 one, 1 one and a half, 2 two
};

// 10006 for data bits outside 5..8, stop bits above 2, parity above 4 (the 16-bit values
// compared unsigned, so negatives fail too) and a baud rate of 0 or less; else 0.
ResultCode CheckSerialSettings(const SerialSettings& settings);

}  // namespace tovrin
