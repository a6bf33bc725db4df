/*
 * Checks how numbers are read from the start of a text whose remainder may be anything. Both
 * readers skip leading blanks, stop at the first character that does not fit and give 0 when no
 * number is found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/number_reading.h"
#include "tests/support/decimal_comma_locale.h"

using namespace tovrin;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Values beyond 64 bits stop at the nearest limit instead of wrapping around.
TEST(LeadingInteger, ReadsAsTheStandardConversion) {
  // clang-format off
  const std::pair<const char*, int64_t> cases[] = {
      {"42", 42},          {"  42abc", 42},       {"\t\n\v\f\r 7", 7},  {"+5", 5},
      {"-7", -7},          {"0041,123.00", 41},   {"x1", 0},            {"", 0},
      {"-", 0},            {"+-5", 0},            {"- 5", 0},           {"1e3", 1},
      {"9223372036854775807", kMax},              {"-9223372036854775808", kMin},
      {"99999999999999999999", kMax},             {"-99999999999999999999", kMin},
      {"9223372036854775808", kMax},              {"-9223372036854775807", kMin + 1},
  };
  // clang-format on
  for (const auto& [text, value] : cases) EXPECT_EQ(LeadingInteger(text), value) << text;
}

// Starting at index 2, the blank is skipped and -23 is read, leaving the position at 6, on the
// "x". A failed read changes neither position nor value, even after passing blanks and a sign.
TEST(LeadingInteger, ScannerFormMovesOnlyPastADigit) {
  size_t pos = 2;
  int64_t value = 99;
  EXPECT_TRUE(ReadInteger("1, -23x", pos, value));
  EXPECT_EQ(value, -23);
  EXPECT_EQ(pos, 6u);
  EXPECT_FALSE(ReadInteger("1, -23x", pos, value));
  EXPECT_FALSE(ReadInteger("  -", pos = 0, value));
  EXPECT_EQ(pos, 0u);
  EXPECT_EQ(value, -23);
}

TEST(LeadingDecimal, ReadsAsStrtodInTheCLocale) {
  const std::pair<const char*, double> cases[] = {
      {"12.50 лв", 12.5}, {" -0.5x", -0.5}, {"1e3", 1000}, {"+.25", 0.25}, {"", 0},
      {"abc", 0},         {"12,50", 12},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(LeadingDecimal(text), value) << text;
  EXPECT_TRUE(std::isinf(LeadingDecimal("inf")));
}

// The console sets the process locale from the desktop; a decimal comma there must not
// cut a printer's "12.50" to 12.
TEST(LeadingDecimal, DecimalPointWhateverTheLocale) {
  // Puts a decimal comma in force for this test; where no such locale can be built, the test would
  // prove nothing and is skipped.
  test::DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  EXPECT_DOUBLE_EQ(LeadingDecimal("12.50"), 12.5);
  const char text[] = "-0.50,1";
  char* end = nullptr;
  EXPECT_DOUBLE_EQ(CLocaleStrtod(text, &end), -0.5);
  // The end pointer must rest on the comma at index 5, after "-0.50".
  EXPECT_EQ(end, text + 5);
}

}  // namespace
