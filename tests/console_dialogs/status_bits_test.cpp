#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "console/dialogs/rules/status_bits.h"

namespace {

using BitSet = std::set<std::pair<int, int>>;  // (byte, bit) of each checked box

BitSet CheckedBoxes(const DecodedStatus& s) {
  BitSet set;
  for (int byte : kStatusBitBytes)
    for (int bit = 0; bit < kStatusBitsPerByte; ++bit)
      if (s.bit(byte, bit)) set.insert({byte, bit});
  return set;
}

struct DecodeCase {
  const char* text;
  BitSet checked;
  int errorCode;
};

TEST(StatusBitsDecode, BoxesAndErrorCodeFromTheText) {
  BitSet all;
  for (int byte : kStatusBitBytes)
    for (int bit = 0; bit < kStatusBitsPerByte; ++bit) all.insert({byte, bit});

  const DecodeCase cases[] = {
      {"200000000000", {{0, 5}}, 0},   // general error only
      {"0000080C0000", {{2, 3}}, 12},  // open fiscal receipt, code 12
      {"000000000000", {}, 0},
      {"7F7F7F7F7F7F", all, 127},                                      // every box, byte 3 in full
      {"0102040810204", {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 5}}, 8},  // extra digit ignored
      {"40", {{0, 6}}, 0},  // short text: missing digits are 0
      {"", {}, 0},
      {"2G00Z0x00013", {{0, 5}, {5, 0}, {5, 1}, {5, 4}}, 0},  // non-hex digits read as 0
      {"00000a0b0000", {{2, 1}, {2, 3}}, 11},                 // lower-case hex is still hex
  };
  for (const auto& c : cases) {
    const DecodedStatus decoded = DecodeStatusText(c.text);
    EXPECT_EQ(CheckedBoxes(decoded), c.checked) << c.text;
    EXPECT_EQ(decoded.errorCode(), c.errorCode) << c.text;
  }
}

TEST(StatusBitsDecode, LabelsStandByByteAndBit) {
  EXPECT_STREQ(StatusBitLabel(0, 5), "Обща грешка");
  EXPECT_STREQ(StatusBitLabel(2, 3), "Отворен фискален бон");
  EXPECT_STREQ(StatusBitLabel(2, 0), "Няма хартия ");  // the trailing blank is the printer's
  EXPECT_STREQ(StatusBitLabel(1, 6), "Грешна парола");
  EXPECT_STREQ(StatusBitLabel(4, 4), "Пълна фискална памет");
  EXPECT_STREQ(StatusBitLabel(5, 0), "ФП само за четене");
  EXPECT_STREQ(StatusBitLabel(3, 0), "");  // byte 3 has no boxes
  EXPECT_STREQ(StatusBitLabel(0, 7), "");
}

}  // namespace
