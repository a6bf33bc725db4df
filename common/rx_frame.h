#pragma once
// One received message as a link's reader hands it over: a 16-bit word (the printer link
// leaves it 0; the card-terminal link stores the index of the message's last byte) and
// the message bytes from its first byte on.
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
