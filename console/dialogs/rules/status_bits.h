#pragma once
// Reading a status text (the printer's six status bytes as 12 hex digits) bit by bit.
#include <array>
#include <cstdint>
#include <string_view>

// The five bytes shown as check boxes; byte 3 is shown as a number instead.
inline constexpr std::array<int, 5> kStatusBitBytes = {0, 1, 2, 4, 5};
inline constexpr int kStatusBitsPerByte = 7;  // bit 7 is always clear and has no box

struct DecodedStatus {
  std::array<uint8_t, 6> bytes{};
  bool bit(int byte, int bitIndex) const { return (bytes[byte] >> bitIndex) & 1; }
  int errorCode() const { return bytes[3]; }  // byte 3: error or overflow code
};

// Two digits per byte, byte 0 first. A missing digit (short text) or a character that is
// not a hex digit reads as 0, so a damaged text never shows bits it does not carry.
DecodedStatus DecodeStatusText(std::string_view statusText);

// The check-box label of a bit as the status-bits dialog shows it (bits 0 to 6 of
// bytes 0, 1, 2, 4 and 5).
const char* StatusBitLabel(int byte, int bitIndex);
