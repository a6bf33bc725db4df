/*
 * Checks the shared conversions at their edges: text between UTF-8 and Windows-1251, codes and
 * status bytes to text, automation strings and dates, and the limits of serial settings. The tests
 * share no state, and several walk a table of inputs and expected results, printing the row that
 * fails. The code-page test also compares with the system's iconv, because a round trip alone
 * would accept a wrong mapping that is undone on the way back.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cmath>
#include <limits>

#include "common/automation_string.h"
#include "common/cp1251.h"
#include "common/date_time_arg.h"
#include "common/result_codes.h"
#include "common/serial_settings.h"
#include "common/status_text.h"

using namespace tovrin;

namespace {
// Converts a single byte with iconv as an outside reference. The advanced output pointer marks the
// end of the result; a byte iconv refuses gives an empty string.
std::string IconvCp1251ToUtf8(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  return rc == static_cast<size_t>(-1) ? std::string() : std::string(out, outp);
}
}  // namespace

TEST(Cp1251, EveryByteRoundTripsAndMatchesTheSystemTable) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(one);
    EXPECT_EQ(Utf8ToCp1251(utf8), one) << "byte " << b;
    // The system table has no character for this byte, so there is nothing to compare with; a
    // fixed value, U+0098 in UTF-8, is checked instead.
    if (b == 0x98) {
      EXPECT_EQ(utf8, "\xC2\x98");  // unassigned byte keeps its own code point
    } else {
      EXPECT_EQ(utf8, IconvCp1251ToUtf8(static_cast<unsigned char>(b))) << "byte " << b;
    }
  }
}

// Each malformed sequence becomes one question mark, however many bytes it has: the four-byte
// over-long blank yields a single "?". The literals below are split before "b" and "c" because
// these are hex digits and would otherwise be read as part of the escape.
TEST(Cp1251, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("Сума 5€"), "\xD1\xF3\xEC\xE0 5\x88");
  EXPECT_EQ(Utf8ToCp1251("日x"), "?x");
  EXPECT_EQ(Utf8ToCp1251("\xC3"), "?");    // truncated sequence
  EXPECT_EQ(Utf8ToCp1251("\xFFz"), "?z");  // invalid lead byte
  // Over-long forms of NUL, "/" and a blank.
  EXPECT_EQ(Utf8ToCp1251("a\xC0\x80"
                         "b\xE0\x80\xAF"
                         "c\xF0\x80\x80\xA0"),
            "a?b?c?");
  // The no-break space and the euro sign in their proper two-byte and three-byte forms, so that
  // refusing over-long forms does not refuse these as well.
  EXPECT_EQ(Utf8ToCp1251("\xC2\xA0\xE2\x82\xAC"), "\xA0\x88");  // shortest forms still pass
}

// Bulgarian "ѝ" is written without its accent; every other character the code page lacks
// stays "?", and the letters it has keep their own bytes.
TEST(Cp1251, AccentedIBecomesPlainIAndOtherMissingLettersStayQuestionMarks) {
  // The last row shows that nothing is composed: a plain "и" followed by a combining accent gives
  // the letter's byte 0xE8 and then "?" for the accent.
  const std::pair<const char*, const char*> cases[] = {
      {"ѝ", "\xE8"},
      {"Ѝ", "\xC8"},
      {"Каза ѝ го. Ѝ", "\xCA\xE0\xE7\xE0 \xE8 \xE3\xEE. \xC8"},
      {"€ ё Ё", "\x88 \xB8 \xA8"},
      {"日", "?"},
      {"ѐ ӣ и\xCC\x80", "? ? \xE8?"},  // other accented letters, and a separate accent
  };
  for (const auto& [utf8, cp1251] : cases) EXPECT_EQ(Utf8ToCp1251(utf8), cp1251) << utf8;
}

// Zero and 10001 to 10007 have texts of their own. 10000 and 10008 sit just outside that range and
// get the generic form, whose trailing blank is part of the expected text.
TEST(ResultCodes, Texts) {
  const std::pair<ResultCode, const char*> cases[] = {
      {0, "SUCCESS"},
      {10001, "Вече е свързан"},
      {10002, "Не е свързан"},
      {10003, "Не отговаря"},
      {10004, "Грешен отговор"},
      {10005, "Грешна комуникация"},
      {10006, "Грешни параметри"},
      {10007, "Грешно изпъление"},
      {10000, "Return Error No : 10000 "},
      {10008, "Return Error No : 10008 "},
      {2, "Return Error No : 2 "},
      {-1, "Return Error No : -1 "},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ResultCodeText(code), text) << code;
}

// Each byte becomes two upper-case hex digits after its top bit is dropped: 0x82 gives "02" and
// 0xC2 gives "42".
TEST(StatusText, FormatsSixBytesWithBit7Cleared) {
  EXPECT_EQ(FormatStatusText({0x82, 0x84, 0x88, 0x90, 0xA0, 0xC2}), "020408102042");
  EXPECT_EQ(FormatStatusText({0x80, 0x80, 0x80, 0x80, 0x80, 0x80}), "000000000000");
  EXPECT_EQ(FormatStatusText({0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}), "7F7F7F7F7F7F");
}

// The first two digits are read as a byte and tested for 0x20. "7F" contains that bit and "10"
// does not; an empty text counts as no error.
TEST(StatusText, ErrorTestReadsBit5OfTheFirstByte) {
  EXPECT_TRUE(IsStatusTextError("200000000000"));
  EXPECT_TRUE(IsStatusTextError("7F0000000000"));
  EXPECT_FALSE(IsStatusTextError("100000000000"));
  EXPECT_FALSE(IsStatusTextError("000000000000"));
  EXPECT_FALSE(IsStatusTextError(""));
}

// An empty string is still allocated and is not null, while a null pointer reads as length 0 and
// empty text.
TEST(AutomationString, LengthPrefixNullAndEmpty) {
  AutoString empty(AllocAutoString(""));
  ASSERT_FALSE(empty.isNull());
  EXPECT_EQ(AutoStringByteLen(empty.get()), 0u);
  EXPECT_EQ(AutoStringByteLen(nullptr), 0u);
  EXPECT_EQ(AutoStringToUtf8(nullptr), "");

  // The explicit length keeps the embedded NUL; built from the bare literal, the string would end
  // after "a".
  const std::string withNul("a\0b", 3);
  AutoString s(AllocAutoString(withNul));
  EXPECT_EQ(AutoStringByteLen(s.get()), 3u);
  EXPECT_EQ(s.utf8(), withNul);

  AutoString fromAnsi(AllocAutoStringFromAnsi("\xD1\xF3\xEC\xE0"));
  EXPECT_EQ(fromAnsi.utf8(), "Сума");
  EXPECT_EQ(AutoStringToAnsi(fromAnsi.get()), "\xD1\xF3\xEC\xE0");
}

// Day 0 is 30 December 1899. The fraction counts forward from midnight even for negative dates:
// -1.25 is day -1, 29 December, at a quarter of the day, 06:00.
TEST(DateTime, AutomationDatesConvertBothWays) {
  struct Case {
    double date;
    CalendarTime t;
  };
  const Case cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0}},    {2.5, {1900, 1, 1, 12, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0}},  {45000.0, {2023, 3, 15, 0, 0, 0}},
      {45351.0, {2024, 2, 29, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    CalendarTime t;
    ASSERT_TRUE(AutomationDateToCalendar(c.date, t)) << c.date;
    EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
              std::tie(c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute, c.t.second))
        << c.date;
    double back = 0;
    ASSERT_TRUE(CalendarToAutomationDate(c.t, back));
    // A tolerance of 1e-9 days is under a tenth of a millisecond, far finer than the seconds
    // compared above.
    EXPECT_NEAR(back, c.date, 1e-9);
  }
}

TEST(DateTime, NonDatesAreRefused) {
  CalendarTime t;
  // The last two are finite but lie too many days from the start date to be converted.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e12, -1e7})
    EXPECT_FALSE(AutomationDateToCalendar(bad, t)) << bad;
  double d;
  // Fields are not carried over: 29 February in a common year, month 13 and hour 24 are refused,
  // not turned into the following day or year.
  EXPECT_FALSE(CalendarToAutomationDate({2023, 2, 29, 0, 0, 0}, d));
  EXPECT_FALSE(CalendarToAutomationDate({2023, 13, 1, 0, 0, 0}, d));
  EXPECT_FALSE(CalendarToAutomationDate({2023, 1, 1, 24, 0, 0}, d));
}

// The rows stand on and just beyond the limits: data bits 5 to 8, parity 0 to 4, stop bits 0 to 2,
// and a baud rate above zero. Anything outside gives 10006.
TEST(SerialSettings, Check) {
  struct Case {
    int32_t baud;
    int16_t data, parity, stop;
    ResultCode want;
  };
  const Case cases[] = {
      {9600, 8, 0, 0, 0},      {9600, 5, 4, 2, 0},     {9600, 4, 0, 0, 10006},
      {9600, 9, 0, 0, 10006},  {9600, 8, 0, 3, 10006}, {9600, 8, 5, 0, 10006},
      {9600, 8, -1, 0, 10006}, {0, 8, 0, 0, 10006},    {-9600, 8, 0, 0, 10006},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckSerialSettings({"COM1", c.baud, c.data, c.parity, c.stop}), c.want)
        << c.baud << " " << c.data << " " << c.parity << " " << c.stop;
}
