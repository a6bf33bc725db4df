#pragma once
// The frame checksum: the 16-bit sum of the bytes from LEN through 0x05, sent as four
// characters, most significant nibble first, each nibble + 0x30.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tovrin::protocol {

inline constexpr uint8_t kSoh = 0x01;
inline constexpr uint8_t kStatusSeparator = 0x04;
inline constexpr uint8_t kChecksumMark = 0x05;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr uint8_t kNak = 0x15;
inline constexpr uint8_t kSyn = 0x16;
inline constexpr uint8_t kReportStart = 0x1A;
inline constexpr uint8_t kReportAck = 0x11;

uint16_t SumBytes(std::span<const uint8_t> bytes);
std::array<uint8_t, 4> ChecksumChars(uint16_t sum);

// True when the low four bits of the four bytes before `etxPos` form the low 16 bits of
// `sum` (only the low nibbles count, so ":" and "J" both mean 10). False when fewer than
// four bytes stand before `etxPos`.
bool VerifyChecksum(uint32_t sum, const uint8_t* frame, size_t etxPos);

}  // namespace tovrin::protocol
