// Information-query exports: arguments -> the exact request, answers -> out-values.
#include <cmath>
#include <limits>
#include <string>

#include "common/date_time_arg.h"
#include "printer_link_test.h"

namespace tovrin::test {
namespace {

using QueryCommands = PrinterLinkTest;

// Builds the date arguments and expected dates from calendar parts, with midnight as the default
// time. It uses EXPECT because a fatal ASSERT is allowed only in functions returning void; a
// failed conversion is reported, but the test runs on.
double Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  double date = 0;
  EXPECT_TRUE(CalendarToAutomationDate({year, month, day, hour, minute, second}, date));
  return date;
}

// Comparisons with NaN are false, so a plain "below minimum or above maximum" test would let it
// through. It therefore gets rows of its own next to the out-of-range dates.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs in two parts: exports that take nothing but a text out-value share a compact table, and
// those with arguments or other out-values need a lambda per row.
TEST_F(QueryCommands, SendTheirRequests) {
  struct Plain {
    const char* name;
    // Matches exports with a single BSTR out-parameter, so their names can stand in the table
    // directly. An export with another signature has to go in the second table.
    int32_t (*call)(BSTR*);
    int command;
    const char* data;
  };
  // These requests carry no data, except the VAT account, whose command is also used for setting:
  // R asks for the value, where SetVatAccount sends P.
  const Plain plain[] = {
      {"tax rates text", GetCurrentTaxR, 0x61, ""}, {"tax number", GetTaxNumber, 0x63, ""},
      {"receipt info", GetBonInfo, 0x67, ""},       {"taxes", GetCurrentTaxes, 0x41, ""},
      {"sums", GetCurrentSums, 0x43, ""},           {"last closure", GetLastClosure, 0x40, ""},
      {"day info", GetDayInfo, 0x6E, ""},           {"document", GetDocNumber, 0x71, ""},
      {"constants", GetConstants, 0x80, ""},        {"vat account", GetVatAccount, 0x93, "R"},
  };
  for (const Plain& p : plain) {
    // The temporary OutText lives until the end of the full return expression, so the pointer from
    // out() stays valid throughout the call.
    ExpectRequest({p.name, [&] { return p.call(OutText().out()); }, p.command, p.data});
  }
  // Where a flag picks a letter, 0 is one choice and the other values shown, negative ones
  // included, are the second: GetPrnStatus sends X for 0 and W for 2 or -1. GetFMInfo puts the
  // first number ahead of the kind and sends the second only for kind 4, so a -1 there is refused
  // for kind 4 but ignored for kind 3. Operator numbers fill five characters with the sign
  // counted, hence -0012. Dates go out as day, month and two-digit year, without the time.
  ExpectRequests({
      {"status X", [] { return GetPrnStatus(0, OutText().out()); }, 0x4A, "X"},
      {"status W", [] { return GetPrnStatus(2, OutText().out()); }, 0x4A, "W"},
      {"status W for -1", [] { return GetPrnStatus(-1, OutText().out()); }, 0x4A, "W"},
      {"closure status", [] { return GetFiscalClosureStatus(0, OutText().out()); }, 0x4C, ""},
      {"closure status T", [] { return GetFiscalClosureStatus(-3, OutText().out()); }, 0x4C, "T"},
      {"diagnostics", [] { return GetDiagnosticInfo(0, OutText().out()); }, 0x5A, ""},
      {"diagnostics 1", [] { return GetDiagnosticInfo(5, OutText().out()); }, 0x5A, "1"},
      {"operator", [] { return GetClerkInfo(12, OutText().out()); }, 0x70, "00012"},
      {"negative operator", [] { return GetClerkInfo(-12, OutText().out()); }, 0x70, "-0012"},
      {"department", [] { return GetDeptInfo(5, OutText().out()); }, 0x83, "R5"},
      {"negative department", [] { return GetDeptInfo(-1, OutText().out()); }, kRefused, ""},
      {"fiscal memory kind 3", [] { return GetFMInfo(3, 10, 20, OutText().out()); }, 0x72, "10,3"},
      {"fiscal memory kind 4", [] { return GetFMInfo(4, 10, 20, OutText().out()); }, 0x72,
       "10,4,20"},
      {"second number unused", [] { return GetFMInfo(3, 10, -1, OutText().out()); }, 0x72, "10,3"},
      {"negative first number", [] { return GetFMInfo(3, -1, 0, OutText().out()); }, kRefused, ""},
      {"negative second number", [] { return GetFMInfo(4, 1, -1, OutText().out()); }, kRefused, ""},
      {"negative kind", [] { return GetFMInfo(-1, 1, 1, OutText().out()); }, kRefused, ""},
      {"first article", [] { return GetPluInfo(0, 9, OutText().out()); }, 0x6B, "F"},
      {"next article", [] { return GetPluInfo(1, 9, OutText().out()); }, 0x6B, "N"},
      {"that article", [] { return GetPluInfo(2, 345, OutText().out()); }, 0x6B, "R345"},
      {"first sold", [] { return GetPluInfo(3, 9, OutText().out()); }, 0x6B, "F1"},
      {"kind 4", [] { return GetPluInfo(4, 9, OutText().out()); }, kRefused, ""},
      {"negative article", [] { return GetPluInfo(2, -1, OutText().out()); }, kRefused, ""},
      {"tax rates by date",
       [] { return GetTaxRates(Date(2026, 3, 5), Date(2026, 12, 31, 23, 59), OutText().out()); },
       0x32, "050326,311226"},
      {"date from before 1900",
       [] { return GetTaxRates(Date(1899, 12, 29, 6), Date(2001, 1, 2), OutText().out()); }, 0x32,
       "291299,020101"},
      {"not a date", [] { return GetTaxRates(kNaN, Date(2026, 1, 1), OutText().out()); }, kRefused,
       ""},
      {"date out of range", [] { return GetTaxRates(Date(2026, 1, 1), 1e9, OutText().out()); },
       kRefused, ""},
      {"clock", [] { return GetDateTime(nullptr); }, 0x3E, ""},
      {"free closures", [] { return GetFreeClosures(nullptr, nullptr); }, 0x44, ""},
      {"tax rates", [] { return GetCurrentTaxRates(nullptr, nullptr, nullptr, nullptr); }, 0x61,
       ""},
      {"currency", [] { return GetMulDecCurRF(nullptr, nullptr, OutText().out(), nullptr); }, 0x53,
       ""},
      {"set clock",
       [] {
         // The second member of the record is its status, and 0 marks the date as usable.
         // Single-digit parts are padded, so 8:05 on 1 March becomes 01-03-26 08:05:00.
         return SetDateTime({Date(2026, 3, 1, 8, 5), 0});
       },
       0x3D, "01-03-26 08:05:00"},
      {"set clock late",
       [] {
         // The time is a fraction of a day, in which one second is about 0.0000116. The last
         // second of the day must neither be cut to :58 nor round up into the next day.
         return SetDateTime({Date(2099, 12, 31, 23, 59, 59), 0});
       },
       0x3D, "31-12-99 23:59:59"},
      {"invalid record",
       [] {
         // The date itself is good here, so the refusal can come only from the non-zero status.
         return SetDateTime({Date(2026, 3, 1), 1});
       },
       kRefused, ""},
      {"record not a date",
       [] {
         // The reverse case: a status of 0 does not excuse a value that is no date.
         return SetDateTime({kNaN, 0});
       },
       kRefused, ""},
      {"record out of range",
       [] {
         // A finite number, but some 27,000 years before the start of the count, so checking for
         // NaN alone would not catch it.
         return SetDateTime({-1e7, 0});
       },
       kRefused, ""},
  });
}

// Three outcomes are told apart. A good answer sets the date and clears the status; one with the
// right shape but impossible values returns ERR_BAD_ANSWER, keeps the date and sets the status to
// 1; one with the wrong shape returns 0 and leaves the record alone.
TEST_F(QueryCommands, ClockAnswerSetsTheRecord) {
  // Status 7 is neither the 0 of success nor the 1 of a bad answer, so an untouched record can be
  // recognised.
  const DateTimeArg kBefore{12.25, 7};
  struct Case {
    const char* answer;
    int32_t rc;
    DateTimeArg expected;
  };
  // A two-digit year gets 2000 added, so 26 and 2026 give the same date. The time is required:
  // "15-12-26" alone counts as the wrong shape, as do slashes in place of dashes. 29 February
  // passes for 2024, while 31 February is an impossible value.
  const Case cases[] = {
      {"15-12-26 10:05:07", 0, {Date(2026, 12, 15, 10, 5, 7), 0}},
      {"15-12-2026 10:05:07", 0, {Date(2026, 12, 15, 10, 5, 7), 0}},
      {"29-02-24 00:00:00", 0, {Date(2024, 2, 29), 0}},
      {" 5-1-26\t1:2:3", 0, {Date(2026, 1, 5, 1, 2, 3), 0}},
      {"5-1-1999 1:2:3", 0, {Date(3999, 1, 5, 1, 2, 3), 0}},  // below 2000: 2000 added
      {"31-02-26 10:00:00", ERR_BAD_ANSWER, {kBefore.date, 1}},
      {"15-12-26 24:00:00", ERR_BAD_ANSWER, {kBefore.date, 1}},
      {"15-13-26 10:00:00", ERR_BAD_ANSWER, {kBefore.date, 1}},
      {"-1-12-26 10:00:00", ERR_BAD_ANSWER, {kBefore.date, 1}},  // day 65535
      {"15-12-26", 0, kBefore},
      {"15/12/26 10:05:07", 0, kBefore},
      {"", 0, kBefore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerWith(c.answer);
    DateTimeArg record = kBefore;
    EXPECT_EQ(GetDateTime(&record), c.rc);
    // Compared with a small tolerance, since a time such as 10:05:07 has no exact binary fraction.
    EXPECT_DOUBLE_EQ(record.date, c.expected.date);
    EXPECT_EQ(record.status, c.expected.status);
  }
}

// The same answers go through two readers with different rules, which is why one string can leave
// the closures unset and still fill some of the rates.
TEST_F(QueryCommands, NumberAnswersFillOutValues) {
  struct Case {
    const char* answer;
    int16_t first, second;  // GetFreeClosures: both or nothing
    double rates[4];        // GetCurrentTaxRates: each one read
  };
  // Reading stops at the first thing that does not fit. In "20,x,0,15.5" the rates after 20 stay
  // unset although 0 and 15.5 are valid numbers. In "20.00,9.00" the closures reader takes 20,
  // then meets a point where it needs a comma, and so stores nothing.
  const Case cases[] = {
      {"3,4", 3, 4, {3, 4, -1, -1}},
      {"1", -1, -1, {1, -1, -1, -1}},
      {"20.00,9.00", -1, -1, {20, 9, -1, -1}},
      {"20,9,0,15.5", 20, 9, {20, 9, 0, 15.5}},
      {"20,x,0,15.5", -1, -1, {20, -1, -1, -1}},
      {" 7, 8", 7, 8, {7, 8, -1, -1}},    // blanks before a number are skipped...
      {"7 ,8", -1, -1, {7, -1, -1, -1}},  // ...but the comma must follow at once
      {"", -1, -1, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerWith(c.answer);
    int16_t first = -1, second = -1;
    EXPECT_EQ(GetFreeClosures(&first, &second), 0);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    // -1 marks a rate that was not read and keeps it apart from a genuine rate of 0, as in the
    // fourth case.
    double rates[4] = {-1, -1, -1, -1};
    EXPECT_EQ(GetCurrentTaxRates(&rates[0], &rates[1], &rates[2], &rates[3]), 0);
    // Exact comparison works because the rates in the table, such as 15.5, have exact binary
    // forms.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rates[i], c.rates[i]) << "rate " << i;
  }
}

// Fields are counted after splitting at commas, so an empty field does not hold its place and the
// ones behind it move forward.
TEST_F(QueryCommands, CurrencyAnswerFillsFieldsByPosition) {
  struct Case {
    const char* answer;
    int16_t first, second;
    const char* currency;
    int16_t fourth;
  };
  // "100,,BGN" has two fields: BGN lands in the second place, where it reads as the number 0, and
  // the missing fourth leaves -1. In ",,7,x,EUR,3" the leading commas vanish, so 7 is first and x
  // gives 0 as second.
  const Case cases[] = {
      {"100,2,BGN,1", 100, 2, "BGN", 1},
      {"100,,BGN", 100, 0, "", -1},  // runs of commas are one separator
      {",,7,x,EUR,3", 7, 0, "EUR", 3},
      {"", -1, -1, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerWith(c.answer);
    int16_t first = -1, second = -1, fourth = -1;
    OutText currency;
    EXPECT_EQ(GetMulDecCurRF(&first, &second, currency.out(), &fourth), 0);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    // A text must be handed back even when the third field is missing; an empty string is
    // expected, not null. The fatal check ends the test before the text is read.
    ASSERT_NE(currency.get(), nullptr);
    EXPECT_EQ(currency.ansi(), c.currency);
    EXPECT_EQ(fourth, c.fourth);
  }
}

TEST_F(QueryCommands, TextQueriesHandBackTheWholeAnswer) {
  AnswerWith("1,2,\x80\xBF,3");
  SetConversion(true);
  OutText sums;
  EXPECT_EQ(GetCurrentSums(sums.out()), 0);
  // Each high byte comes back 0x40 higher, 0x80 as 0xC0 and 0xBF as 0xFF, while digits and commas
  // are unchanged and nothing is split off.
  EXPECT_EQ(sums.ansi(), "1,2,\xC0\xFF,3");
}

}  // namespace
}  // namespace tovrin::test
