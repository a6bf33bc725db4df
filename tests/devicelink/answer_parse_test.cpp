// Status bytes and answer data read from a received frame, never beyond it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/status_text.h"
#include "devicelink/protocol/answer_parse.h"

namespace {

using tovrin::protocol::ExtractDataBytes;
using tovrin::protocol::ParseStatusBytes;

TEST(AnswerParse, StatusAndDataInsideTheFrame) {
  struct Case {
    const char* name;
    std::string frame;  // as received, checksum and ETX left out where irrelevant
    std::optional<std::string> status;
    std::string data;
  };
  const std::string tail =
      "\x05"
      "0000\x03";
  // clang-format off
  const std::vector<Case> cases = {
      {"data 0, idle status", "\x01\x2C\x21\x21" "0\x04\x80\x80\x80\x80\x80\x80" + tail,
       "000000000000", "0"},
      {"bits 7 cleared, S0 first", "\x01\x2C\x21\x21" "ab\x04\x82\x84\x88\x90\xA0\xC2" + tail,
       "020408102042", "ab"},
      {"separator right after CMD", "\x01\x2C\x21\x21\x04\x80\x80\x80\x80\x80\x80" + tail,
       "000000000000", ""},
      {"no separator", "\x01\x2C\x21\x21" "abc" + tail, std::nullopt, ""},
      {"status cut short", "\x01\x2C\x21\x21" "a\x04\x80\x80", std::nullopt, "a"},
      {"six status bytes but no 0x05 behind", "\x01\x2C\x21\x21" "a\x04\x80\x80\x80\x80\x80\x80",
       std::nullopt, "a"},
      {"another byte where 0x05 belongs", "\x01\x2C\x21\x21\x04\x80\x80\x80\x80\x80\x80\x06",
       std::nullopt, ""},
      {"zero byte stops the search", std::string("\x01\x2C\x21\x21" "a\0\x04", 7) + "\x80\x80\x80\x80\x80\x80" + tail,
       std::nullopt, ""},
      {"command byte 0x04 is taken as separator", "\x01\x2C\x21\x04" "ab\x04\x80\x80\x80\x80",
       std::nullopt, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A heap copy of exactly the received size: reading past it is a fault the sanitizer sees.
    const std::vector<uint8_t> bytes(c.frame.begin(), c.frame.end());
    const auto status = ParseStatusBytes(bytes);
    EXPECT_EQ(status.has_value(), c.status.has_value()) << c.name;
    if (status && c.status) {
      EXPECT_EQ(tovrin::FormatStatusText(*status), *c.status) << c.name;
    }
    EXPECT_EQ(ExtractDataBytes(bytes), c.data) << c.name;
  }
}

}  // namespace
