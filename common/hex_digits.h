#pragma once
// Bytes written as hexadecimal text and hexadecimal digits read back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin {

// The upper-case digit of a nibble (the low four bits of the value).
char UpperHexDigit(uint8_t nibble);

// Two upper-case digits per byte, high nibble first.
std::string UpperHex(std::span<const uint8_t> bytes);
std::string UpperHex(std::string_view bytes);

// '0'-'9', 'A'-'F' and 'a'-'f' as 0 to 15; nothing for any other character.
std::optional<uint8_t> HexDigitOf(char c);

}  // namespace tovrin
