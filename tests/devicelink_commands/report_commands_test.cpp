// Report exports: arguments -> the exact request, answers -> out-values.
#include <limits>
#include <string>

#include "common/date_time_arg.h"
#include "printer_link_test.h"

namespace tovrin::test {
namespace {

using ReportCommands = PrinterLinkTest;

// The time is fixed at 13:30 so that the expected dates also prove it is dropped. Being past noon,
// it would push 5 March to 6 March if the date were rounded instead of cut. A non-zero status
// builds a record that the exports must refuse.
DateTimeArg Day(int year, int month, int day, int32_t status = 0) {
  DateTimeArg record{0, status};
  EXPECT_TRUE(CalendarToAutomationDate({year, month, day, 13, 30, 0}, record.date));
  return record;
}

// Used inside a record whose status is 0, so the refusal has to come from checking the date value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// DayReport and DayPluReport add N for a non-zero flag, but a negative kind empties the data and
// drops the N too. PerReport maps 0 to 9 and 1 to 8 and refuses the other kinds tried. EKLStore
// reads its argument as unsigned, so -1 is sent as 65535. Report numbers are padded to at least
// four digits, which leaves 12345 whole. Both ends of a date range are checked, the first with
// status 1 and the last with status 2; 3e6 days lies beyond the year 9999. A cash amount of 0
// sends no data.
TEST_F(ReportCommands, SendTheirRequests) {
  // clang-format off
  ExpectRequests({
      {"day report", [] { return DayReport(2, 0, OutText().out()); }, 0x45, "2"},
      {"day report N", [] { return DayReport(2, 1, OutText().out()); }, 0x45, "2N"},
      {"day report negative kind", [] { return DayReport(-1, 1, OutText().out()); }, 0x45, ""},
      {"article day report", [] { return DayPluReport(0, -1, OutText().out()); }, 0x6C, "0N"},
      {"article day report negative", [] { return DayPluReport(-5, 0, OutText().out()); }, 0x6C,
       ""},
      {"X report", [] { return PerReport(0); }, 0x45, "9"},
      {"Z report", [] { return PerReport(1); }, 0x45, "8"},
      {"period kind 2", [] { return PerReport(2); }, kRefused, ""},
      {"period kind -1", [] { return PerReport(-1); }, kRefused, ""},
      {"journal", [] { return PrintEKL(nullptr); }, 0x45, "5"},
      {"journal store", [] { return EKLStore(-1); }, 0x90, "65535"},
      {"journal store 3", [] { return EKLStore(3); }, 0x90, "3"},
      {"operators", [] { return ClerkReport(); }, 0x69, ""},
      {"articles", [] { return PluReport(3, OutText().out()); }, 0x6F, "3"},
      {"fiscal memory by date", [] { return PrintFiscalMemoryByDate(Day(2026, 3, 5), Day(2026, 4, 1)); },
       0x5E, "050326,010426"},
      {"report by date", [] { return PrintReportByDate(Day(2025, 12, 31), Day(2026, 1, 1)); }, 0x4F,
       "311225,010126"},
      {"from record invalid",
       [] { return PrintReportByDate(Day(2026, 3, 5, 1), Day(2026, 4, 1)); }, kRefused, ""},
      {"to record invalid",
       [] { return PrintFiscalMemoryByDate(Day(2026, 3, 5), Day(2026, 4, 1, 2)); }, kRefused,
       ""},
      {"record not a date",
       [] { return PrintFiscalMemoryByDate(Day(2026, 3, 5), {kNaN, 0}); }, kRefused, ""},
      {"record out of range",
       [] { return PrintReportByDate({3e6, 0}, Day(2026, 3, 5)); }, kRefused, ""},
      {"fiscal memory by number", [] { return PrintFiscalMemoryByNum(1, 25); }, 0x49,
       "0001,0025"},
      {"five digits kept", [] { return PrintReportByNum(12345, 2); }, 0x5F, "12345,0002"},
      {"negative first", [] { return PrintFiscalMemoryByNum(-1, 25); }, kRefused, ""},
      {"negative last", [] { return PrintReportByNum(1, -1); }, kRefused, ""},
      {"diagnostics", [] { return PrintDiagnosticInfo(); }, 0x47, ""},
      {"cash none", [] { return ServiceInputOutput(0, OutText().out()); }, 0x46, ""},
      {"cash in", [] { return ServiceInputOutput(1000, OutText().out()); }, 0x46, "1000.00"},
      {"cash out", [] { return ServiceInputOutput(-300, OutText().out()); }, 0x46, "-300.00"},
      {"cash padded", [] { return ServiceInputOutput(5, OutText().out()); }, 0x46, "05.00"},
      {"fiscalise", [] { return Fiscalise("AB123", nullptr); }, 0x48, "AB123"},
      {"fiscalise converted", [] { return Fiscalise("\xC0" "1", nullptr); }, 0x48, "\x80" "1",
       true},
      {"fiscalise empty", [] { return Fiscalise("", nullptr); }, kRefused, ""},
      {"serial over the frame", [] { return Fiscalise(std::string(220, '1').c_str(), nullptr); },
       kRefused, ""},
  });
  // clang-format on
}

// Both calls read a leading number but differ in width and in how they treat an empty answer, so
// each has its own expected column.
TEST_F(ReportCommands, NumberAnswersFillOutValues) {
  struct Case {
    const char* answer;
    int32_t journal;     // PrintEKL: 0 unless it begins with a number, untouched when empty
    int16_t fiscalised;  // Fiscalise: always written, 0 without a number
  };
  // " -5x" gives -5: the leading blank is skipped and reading ends at the x. "X1" gives 0 because
  // the digit does not come first. 70000 fits the 32-bit journal value, while the 16-bit one keeps
  // 70000 - 65536 = 4464.
  const Case cases[] = {
      {"1234", 1234, 1234}, {" -5x", -5, -5},       {"X1", 0, 0},
      {"", -9, 0},          {"70000", 70000, 4464},  // the 16-bit out keeps the low 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerWith(c.answer);
    // With -9 as the start, the untouched result for an empty answer differs from the 0 stored for
    // "X1".
    int32_t journal = -9;
    EXPECT_EQ(PrintEKL(&journal), 0);
    EXPECT_EQ(journal, c.journal);
    int16_t fiscalised = -9;
    // The serial must not be empty, or the call would be refused before an answer is read.
    EXPECT_EQ(Fiscalise("S1", &fiscalised), 0);
    EXPECT_EQ(fiscalised, c.fiscalised);
  }
}

TEST_F(ReportCommands, ReportsHandBackTheAnswer) {
  AnswerWith("0,1,2");
  OutText day, plu, cash;
  EXPECT_EQ(DayReport(0, 0, day.out()), 0);
  EXPECT_EQ(PluReport(1, plu.out()), 0);
  EXPECT_EQ(ServiceInputOutput(1, cash.out()), 0);
  // Loops over pointers so that the holders are not copied; a failure in one text does not stop
  // the others from being checked.
  for (const OutText* text : {&day, &plu, &cash}) EXPECT_EQ(text->ansi(), "0,1,2");
}

}  // namespace
}  // namespace tovrin::test
