#pragma once
// The control bytes of the card terminal's line: a frame is STX, text, ETX and a check
// byte; ACK and NAK travel alone.
#include <cstdint>

namespace tovrin::pos {

inline constexpr uint8_t kStx = 0x02;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kNak = 0x15;

}  // namespace tovrin::pos
