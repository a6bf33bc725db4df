/*
 * Checks hex digits in both directions: bytes are written as upper-case pairs, while reading
 * accepts either case and gives no value for other characters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/hex_digits.h"

using namespace tovrin;

namespace {

TEST(HexDigits, BytesAsUpperCasePairs) {
  const std::vector<uint8_t> bytes{0x00, 0x0F, 0xA5, 0xFF};
  EXPECT_EQ(UpperHex(bytes), "000FA5FF");
  EXPECT_EQ(UpperHex(std::string_view("\x80\x01z", 3)), "80017A");  // char above 0x7F
  EXPECT_EQ(UpperHex(std::string_view()), "");
}

TEST(HexDigits, EveryNibbleBothWays) {
  for (uint8_t v = 0; v < 16; ++v) {
    const char digit = UpperHexDigit(v);
    EXPECT_EQ(digit, "0123456789ABCDEF"[v]);
    EXPECT_EQ(HexDigitOf(digit), v);
  }
}

// The refused characters include the direct neighbours of the valid ranges, such as "/" before
// "0", ":" after "9" and "@" before "A", where a range check off by one would show.
TEST(HexDigits, DigitsOfEitherCaseOnly) {
  const std::pair<char, std::optional<uint8_t>> cases[] = {
      {'0', 0},  {'9', 9},  {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15},  {'G', {}},
      {'g', {}}, {'/', {}}, {':', {}}, {'@', {}}, {' ', {}}, {'\0', {}},
  };
  for (const auto& [c, value] : cases) EXPECT_EQ(HexDigitOf(c), value) << c;
}

}  // namespace
