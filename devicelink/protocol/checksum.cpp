/*
 * Sums, encodes and checks the frame checksum; AppendTrailer chains the first two, while the
 * receiver keeps a running sum for VerifyChecksum.
 */
#include "checksum.h"

namespace tovrin::protocol {

uint16_t SumBytes(std::span<const uint8_t> bytes) {
  uint32_t sum = 0;
  for (uint8_t b : bytes) sum += b;
  return static_cast<uint16_t>(sum);
}

std::array<uint8_t, 4> ChecksumChars(uint16_t sum) {
  // A sum of 0x01A5 becomes 0x30 0x31 0x3A 0x35.
  return {static_cast<uint8_t>(0x30 + ((sum >> 12) & 0xF)),
          static_cast<uint8_t>(0x30 + ((sum >> 8) & 0xF)),
          static_cast<uint8_t>(0x30 + ((sum >> 4) & 0xF)),
          static_cast<uint8_t>(0x30 + (sum & 0xF))};
}

bool VerifyChecksum(uint32_t sum, const uint8_t* frame, size_t etxPos) {
  // Without this, etxPos - 4 would wrap round to a huge index.
  if (etxPos < 4) return false;
  uint32_t sent = 0;
  for (size_t i = etxPos - 4; i < etxPos; ++i) sent = (sent << 4) | (frame[i] & 0xF);
  return sent == (sum & 0xFFFF);
}

}  // namespace tovrin::protocol
