/*
 * Packs six status bytes into fixed-width hex text and tests one bit of its first digit.
 */
#include "status_text.h"

#include <cstdio>

#include "common/hex_digits.h"

namespace tovrin {

std::string FormatStatusText(const StatusBytes& s) {
  const uint32_t high = (uint32_t(s[0] & 0x7F) << 8) | (s[1] & 0x7F);
  const uint32_t low = (uint32_t(s[2] & 0x7F) << 24) | (uint32_t(s[3] & 0x7F) << 16) |
                       (uint32_t(s[4] & 0x7F) << 8) | (s[5] & 0x7F);
  char text[16];
  std::snprintf(text, sizeof text, "%04X%08X", high, low);
  return text;
}

bool IsStatusTextError(std::string_view statusText) {
  if (statusText.empty()) return false;
  // The first digit holds the upper half of byte 0, so bit 5 is 0x2 here: byte 0x20 gives "20", an
  // error.
  return (HexDigitOf(statusText.front()).value_or(0) & 0x2) != 0;
}

}  // namespace tovrin
