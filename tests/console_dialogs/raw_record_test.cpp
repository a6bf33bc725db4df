// Data texts of raw commands built the printf way.
#include "console/dialogs/rules/raw_record.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(RawRecord, FormatsAsPrintfWouldWithTextsInCharacters) {
  struct Case {
    const char* format;
    std::vector<RecordValue> values;
    const char* text;
  } cases[] = {
      {"P%d,%s\n%s,%d",
       {int64_t{3}, std::string("Иван"), std::string("12"), int64_t{2}},
       "P3,Иван\n12,2"},
      {"R%d", {int64_t{5}}, "R5"},
      {"R%s", {std::string("007")}, "R007"},                           // a text goes as typed
      {"%d|%u", {int64_t{4294967295}, int64_t{-1}}, "-1|4294967295"},  // 32-bit, as C reads it
      {"%05.2f%%", {2.5}, "02.50%"},
      {"[%5s][%-5s][%.2s]",
       {std::string("Ан"), std::string("Ан"), std::string("Иван")},
       "[   Ан][Ан   ][Ив]"},
      {"%c%c", {int64_t{0xC0}, std::string("Яков")}, "АЯ"},  // a printer code, a first letter
      {"%X,%ld", {int64_t{255}, int64_t{7}}, "FF,7"},
      {"plain", {}, "plain"},
      {"%.s|%3c|%%", {std::string("abc"), int64_t{0x41}}, "|  A|%"},  // a bare '.' is precision 0
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRecord(c.format, c.values), c.text) << c.format;
}

TEST(RawRecord, ValuesThatDoNotPairWithTheFormatAreRefused) {
  struct Case {
    const char* format;
    std::vector<RecordValue> values;
  } cases[] = {
      {"P%d,%d", {int64_t{1}}},   {"P%d", {int64_t{1}, int64_t{2}}},
      {"%d", {std::string("x")}}, {"%s", {int64_t{1}}},
      {"%q", {int64_t{1}}},       {"cut %", {int64_t{1}}},
  };
  for (const Case& c : cases)
    EXPECT_THROW(FormatRecord(c.format, c.values), std::logic_error) << c.format;
}

}  // namespace
