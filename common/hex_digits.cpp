/*
 * Turns bytes into upper-case hexadecimal text and single digits back into values. Both text forms
 * end in one loop that looks up a digit per nibble.
 */
#include "common/hex_digits.h"

namespace tovrin {

char UpperHexDigit(uint8_t nibble) { return "0123456789ABCDEF"[nibble & 0x0F]; }

std::string UpperHex(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const uint8_t byte : bytes) {
    text += UpperHexDigit(static_cast<uint8_t>(byte >> 4));
    // The whole byte may be passed, as the digit lookup masks the high nibble: 0x3A gives "3",
    // then "A".
    text += UpperHexDigit(byte);
  }
  return text;
}

std::string UpperHex(std::string_view bytes) {
  return UpperHex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<uint8_t> HexDigitOf(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

}  // namespace tovrin
