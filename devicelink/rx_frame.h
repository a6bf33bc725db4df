#pragma once
// One received message as the reader hands it over: a 16-bit word (the library leaves it 0;
// the card-terminal link stores the index of the last byte) and the message bytes.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tovrin {

inline constexpr std::size_t kRxFrameSize = 1024;

struct RxFrame {
  uint16_t word = 0;
  std::array<uint8_t, kRxFrameSize> bytes{};
  uint16_t length = 0;  // bytes actually received; parsing never reads past it
};

}  // namespace tovrin
