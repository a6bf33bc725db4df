#pragma once
// The printer's six status bytes as the 12-digit status text, and its error test.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

using StatusBytes = std::array<uint8_t, 6>;

// Bit 7 of each byte is cleared; two upper-case hex digits per byte, S0 first.
std::string FormatStatusText(const StatusBytes& status);

// General error: bit 5 of status byte 0, read from the first digit of the text.
// An empty or malformed text is not an error (there is no verdict to read).
bool IsStatusTextError(std::string_view statusText);

}  // namespace tovrin
