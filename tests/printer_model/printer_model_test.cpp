// The in-memory printer as a pure function: a command byte and its data in, the answer
// data, report lines and six status bytes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "tools/printer-emulator/printer_model.h"

namespace tovrin::emu {
namespace {

// Drives the printer handler with command bytes and data strings and checks the answers, report
// lines and status bytes. Most tests use the fixture: Send makes one call and Run plays a list of
// steps on the same printer, so a step depends on the receipt, totals and tables left by those
// before it. The handler reads the time through a callback on clock_, which makes dates in the
// answers exact. The constants are single bits of the first three status bytes; some values occur
// in two bytes, so a bit means something only together with its own byte.
constexpr uint8_t kGeneralError = 0x20;    // S0
constexpr uint8_t kSyntaxError = 0x01;     // S0
constexpr uint8_t kInvalidCommand = 0x02;  // S0
constexpr uint8_t kNotAllowed = 0x02;      // S1
constexpr uint8_t kWrongPassword = 0x40;   // S1
constexpr uint8_t kFiscalOpen = 0x08;      // S2
constexpr uint8_t kNonFiscalOpen = 0x20;   // S2

// Tax group Б in the printer's code page, and a group the factory rates switch off.
const std::string kGroupB = "\x81";
// Groups count from 0x80: 0x81 is the second, at 20.00, and 0x85 the sixth, whose factory rate is
// -1.00.
const std::string kGroupOff = "\x85";

// timegm reads the fields as UTC, so the result does not depend on the machine's time zone. tm
// counts years from 1900 and months from zero: March 2026 is 126 and 2.
std::time_t WallClock(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return timegm(&parts);
}

struct Result {
  std::string data;
  std::vector<std::string> lines;
  StatusBytes status{};
  // The general error bit is set along with the more exact ones, such as syntax error or not
  // allowed, so it alone tells a refusal.
  bool Refused() const { return (status[0] & kGeneralError) != 0; }
};

// One command of a flow: what goes in, the answer expected (when it matters) and
// whether the printer must refuse it.
struct Step {
  uint8_t command;
  std::string data;
  // nullopt leaves the answer unchecked, while "" demands an empty one.
  std::optional<std::string> answer = std::nullopt;
  bool refused = false;
};

class PrinterModelTest : public ::testing::Test {
 protected:
  Result Send(uint8_t command, const std::string& data) {
    Result result;
    Reply reply = printer_(command, data, result.status);
    result.data = std::move(reply.data);
    result.lines = std::move(reply.reportLines);
    return result;
  }

  // A failed check does not stop the list, so one wrong step may bring failures in later ones that
  // build on it; the first trace is the one to read.
  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      // A stream prints a uint8_t as a character; int{} makes it a number.
      SCOPED_TRACE(testing::Message() << "command 0x" << std::hex << int{step.command} << " data \""
                                      << step.data << "\"");
      const Result result = Send(step.command, step.data);
      EXPECT_EQ(result.Refused(), step.refused);
      if (step.answer) {
        EXPECT_EQ(result.data, *step.answer);
      }
    }
  }

  std::vector<std::string> ReadJournal() {
    std::vector<std::string> lines;
    // "F" starts the export and "N" fetches the next line. An answer beginning with E is the end
    // and is not stored, so an empty journal gives an empty list.
    for (Result line = Send(0xB1, "F"); line.data.rfind('E', 0) != 0; line = Send(0xB1, "N")) {
      lines.push_back(line.data);
      if (lines.size() > 1000) break;  // never ending: the assertion below shows it
    }
    return lines;
  }

  // Model 5 speaks the DOS code page the tax group bytes above are in.
  CommandHandler NewPrinter() {
    // The callback reads clock_ at each call, so a test moves the time by changing the member.
    return MakePrinterModelHandler({.model = 5, .clock = [this] { return clock_; }});
  }

  // Declared before printer_, so it is initialised before the handler that reads it is made.
  std::time_t clock_ = WallClock(2026, 3, 5, 10, 0, 0);
  CommandHandler printer_ = NewPrinter();
};

// Opens a fiscal receipt for operator 1 on till 1.
const Step kOpenReceipt{0x30, "00001,0,00001", std::nullopt};

TEST_F(PrinterModelTest, EveryCommandOfTheLibraryAndConsoleIsKnown) {
  const uint8_t commands[] = {
      0x21, 0x23, 0x26, 0x27, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34,
      0x35, 0x36, 0x38, 0x39, 0x3A, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x43, 0x44, 0x45, 0x46, 0x47,
      0x48, 0x49, 0x4A, 0x4C, 0x4F, 0x53, 0x59, 0x5A, 0x5B, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63,
      0x64, 0x65, 0x66, 0x67, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73,
      0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x8A, 0x90, 0x91, 0x92, 0x93, 0x95, 0x96, 0x97, 0x99,
      0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xB1, 0xB2, 0xB5};
  for (const uint8_t command : commands) {
    const Result result = Send(command, "");
    // Empty data may be wrong for a command, or the state may forbid it, so a refusal is fine
    // here; only the bit for an unknown command must stay clear.
    EXPECT_EQ(result.status[0] & kInvalidCommand, 0) << "command 0x" << std::hex << int{command};
  }
  const Result unknown = Send(0x01, "");
  EXPECT_EQ(unknown.status[0], 0x80 | kGeneralError | kInvalidCommand);
}

// The cases run in order on one printer: neither the refused second opening nor the bad price
// closes the receipt, and 0x82 ends it. A wrong state shows in S1, bad data in S0, and both set
// the general error in S0.
TEST_F(PrinterModelTest, StatusBytesAlwaysCarryBit7AndShowTheReceiptState) {
  const struct {
    Step step;
    uint8_t s0, s1, s2;
  } cases[] = {
      {{0x3E, ""}, 0x80, 0x80, 0x80},
      {kOpenReceipt, 0x80, 0x80, 0x80 | kFiscalOpen},
      {{0x30, "00001,0,00001"}, 0x80 | kGeneralError, 0x80 | kNotAllowed, 0x80 | kFiscalOpen},
      {{0x31, "Tea\t" + kGroupB + "1.abc*1.000,0.00"},
       0x80 | kGeneralError | kSyntaxError,
       0x80,
       0x80 | kFiscalOpen},
      {{0x82, ""}, 0x80, 0x80, 0x80},
      {{0x26, ""}, 0x80, 0x80, 0x80 | kNonFiscalOpen},
      {{0x27, ""}, 0x80, 0x80, 0x80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step.data);
    const Result result = Send(c.step.command, c.step.data);
    EXPECT_EQ(result.status[0], c.s0);
    EXPECT_EQ(result.status[1], c.s1);
    EXPECT_EQ(result.status[2], c.s2);
    // Covers the bytes not compared above as well.
    for (const uint8_t byte : result.status) EXPECT_NE(byte & 0x80, 0);
  }
}

// The sales are 1.50 * 2 = 3.00 and 3.00 for article 1, both in group Б, and 1.00 in group Г. Ten
// per cent off the subtotal turns 6.00 and 1.00 into 5.40 and 0.90, together 6.30, which 0x4C
// shows as 630 for three sales.
TEST_F(PrinterModelTest, FiscalReceiptFromOpeningToClosing) {
  // The card pays 5.00 of 6.30 and leaves 1.30; from then on a sale is refused. Cash of 10.00
  // gives 8.70 back, so the drawer's answer counts 1.30 in cash and not 10.00. 0x41 gives the
  // amounts without tax: 5.40 / 1.20 = 4.50 and 0.90 / 1.09 = 0.83.
  Run({
      {0x30, "00001,0,00001", "1,1"},
      {0x31, "Tea\nGreen\t" + kGroupB + "1.50*2.000,0.00", ""},
      {0x3A, "1*2.000", ""},  // factory article 1 at 1.50
      {0x8A, "2@1.00", ""},   // department 2, group Г
      {0x33, "10,-10.00", "6.30,0.00,5.40,0.00,0.90,0.00,0.00,0.00,0.00"},
      {0x4C, "T", "1,3,630,0"},
      {0x35, "\tD5.00", "D1.30"},  // part by card, rest due
      {0x31, "More\t" + kGroupB + "1.00*1.000,0.00", std::nullopt, true},
      {0x35, "Thanks\tP10.00", "R8.70"},  // cash, with change
      {0x38, "", "1,1"},
      {0x43, "", "6.30,0.00,0.00,1,1"},
      {0x6E, "", "1.30,0.00,5.00,0.00,0001,1"},
      {0x41, "", "0.00,0.00,4.50,0.00,0.83,0.00,0.00,0.00,0.00"},
  });
}

// These refusals come from what the printer holds at that moment, so the not-allowed bit in S1 is
// expected and no answer data. Article 1 costs 1.50, for example, so a card payment of 5.00 is
// more than is due.
TEST_F(PrinterModelTest, ReceiptCommandsRefusedInTheWrongState) {
  const struct {
    const char* name;
    std::vector<Step> setup;
    Step refused;
  } cases[] = {
      {"sale without a receipt", {}, {0x31, "Tea\t" + kGroupB + "1.00*1.000,0.00"}},
      {"article sale without a receipt", {}, {0x3A, "1"}},
      {"subtotal without a receipt", {}, {0x33, "00,0.00"}},
      {"total without a receipt", {}, {0x35, "\t"}},
      {"close without a receipt", {}, {0x38, ""}},
      {"void without a receipt", {}, {0x82, ""}},
      {"fiscal text without a receipt", {}, {0x36, "Hello"}},
      {"non-fiscal text without a receipt", {}, {0x2A, "Hello"}},
      {"total of an empty receipt", {kOpenReceipt}, {0x35, "\t"}},
      {"second open", {kOpenReceipt}, {0x30, "00001,0,00001"}},
      {"non-fiscal inside fiscal", {kOpenReceipt}, {0x26, ""}},
      {"group switched off", {kOpenReceipt}, {0x31, "Tea\t" + kGroupOff + "1.00*1.000,0.00"}},
      {"article not programmed", {kOpenReceipt}, {0x3A, "77"}},
      {"department without price", {kOpenReceipt}, {0x8A, "1"}},
      {"card pays more than due", {kOpenReceipt, {0x3A, "1"}}, {0x35, "\tD5.00"}},
      {"close before payment", {kOpenReceipt, {0x3A, "1"}}, {0x38, ""}},
      {"day report with an open receipt", {kOpenReceipt}, {0x45, "0"}},
      {"clock set with an open receipt", {kOpenReceipt}, {0x3D, "01-03-26 08:05:00"}},
      {"tax rates with an open receipt", {kOpenReceipt}, {0x60, "20.00"}},
      {"copy before any receipt", {}, {0x6D, "1"}},
      {"cash out beyond the drawer", {}, {0x46, "-5.00"}},
      {"fiscalised twice", {}, {0x48, "AB123456"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new printer for each case: a receipt left open by one could otherwise cause the refusal
    // expected of the next.
    printer_ = NewPrinter();
    // Fatal, because a setup step that was refused would leave another state than the case is
    // about.
    for (const Step& step : c.setup) ASSERT_FALSE(Send(step.command, step.data).Refused());
    const Result result = Send(c.refused.command, c.refused.data);
    EXPECT_TRUE(result.Refused());
    EXPECT_EQ(result.status[1] & kNotAllowed, kNotAllowed);
    EXPECT_EQ(result.data, "");
  }
}

// The sales here come without an open receipt and must still give a syntax error: their data is
// judged before the receipt state. A date in the right form that does not exist, 31 February,
// counts as malformed too.
TEST_F(PrinterModelTest, MalformedDataIsASyntaxError) {
  const Step cases[] = {
      {0x30, "00001,,00001"},           // empty password
      {0x30, "00017,0,00001"},          // no such operator
      {0x31, "Tea 1.00*1.000,0.00"},    // no tab
      {0x31, "Tea\tX1.00*1.000,0.00"},  // no such tax group
      {0x3A, "1*abc"},
      {0x35, "\tQ10.00"},  // no such payment type
      {0x45, "7"},
      {0x3D, "31-02-26 10:00:00"},
      {0x2C, "100"},
      {0x60, "20.00,abc"},
      {0x6B, "R0"},
      {0x6B, "P" + kGroupB + "5,1.00,"},  // article without a name
      {0xB1, "X"},
      {0xB2, "0123"},
  };
  for (const Step& step : cases) {
    SCOPED_TRACE(step.data);
    const Result result = Send(step.command, step.data);
    EXPECT_EQ(result.status[0], 0x80 | kGeneralError | kSyntaxError);
  }
}

// Two of article 2 come to 4.80. The void moves that sum from the turnover to the corrections, the
// second field of the 0x43 answer, and leaves no receipt to close, but the receipt itself still
// counts.
TEST_F(PrinterModelTest, VoidDropsTheReceiptIntoCorrections) {
  Run({
      kOpenReceipt,
      {0x3A, "2*2.000", ""},
      {0x82, "", ""},
      {0x38, "", std::nullopt, true},
      {0x43, "", "0.00,4.80,0.00,1,1"},
  });
  const Result clerk = Send(0x70, "00001");
  // Compares the operator's counters up to the last comma; what follows it is left out.
  EXPECT_EQ(clerk.data.substr(0, clerk.data.rfind(',')), "0,1;4.80,0;0.00,0;0.00,1;4.80");
}

// The last opening answers 3,2: three receipts in all, two of them non-fiscal. The voided fiscal
// one adds to the first number only.
TEST_F(PrinterModelTest, NonFiscalReceiptCountsWithTheOthers) {
  Run({
      {0x26, "", "1,1"},
      {0x2A, "Any text", ""},
      {0x27, "", "1"},
      kOpenReceipt,
      {0x82, ""},
      {0x26, "", "3,2"},
  });
}

TEST_F(PrinterModelTest, DayReportPrintsAndOnlyTheClosingOneResetsTheDay) {
  Run({kOpenReceipt, {0x3A, "1"}, {0x35, "\t"}, {0x38, ""}});

  // Option 2 reports without closing: it answers with the number the next closure will get, 0001,
  // and the sums in 0x43 stay as they were.
  const Result x = Send(0x45, "2");
  EXPECT_EQ(x.data, "0001,0.00,0.00,1.50,0.00,0.00,0.00,0.00,0.00,0.00");
  EXPECT_EQ(Send(0x43, "").data, "1.50,0.00,0.00,1,1");

  // Option 0 gives the same figures and then closes the day: the sums go to zero, the next report
  // answers 0002 and the journal is empty.
  const Result z = Send(0x45, "0N");
  EXPECT_FALSE(z.Refused());
  EXPECT_EQ(z.data, x.data);
  ASSERT_GE(z.lines.size(), 2u);
  // A report's end line has E as its second character; the size is tested first so that a shorter
  // line is not read past its text.
  const auto endsReport = [](const std::string& line) { return line.size() > 1 && line[1] == 'E'; };
  EXPECT_TRUE(endsReport(z.lines.back()));
  for (size_t i = 0; i + 1 < z.lines.size(); ++i)
    EXPECT_FALSE(endsReport(z.lines[i])) << z.lines[i];

  // The closed day can be read back by its number, 1, and by its date, 050326 for 5 March 2026.
  // Number 2 does not exist yet, so the answer is F, which is no refusal.
  Run({
      {0x43, "", "0.00,0.00,0.00,0,0"},
      {0x40, "", "0001,0.00,0.00,1.50,0.00,0.00,0.00,0.00,0.00,0.00,050326"},
      {0x44, "", "2999,2999"},
      {0x45, "2", "0002,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00"},
      {0x72, "1,0", "P,0.00,1.50,0.00,0.00,0.00,0.00,0.00,0.00"},
      {0x72, "2,0", "F"},
      {0x92, "050326,4,050326", "P,0.00,1.50,0.00,0.00,0.00,0.00,0.00,0.00"},
  });
  EXPECT_TRUE(ReadJournal().empty());
}

TEST_F(PrinterModelTest, JournalIsReadLineByLineToTheEndLine) {
  Run({kOpenReceipt, {0x31, "EGGS\t" + kGroupB + "2.00*1.000,0.00"}, {0x35, "\t"}, {0x38, ""}});
  const std::vector<std::string> lines = ReadJournal();
  ASSERT_GE(lines.size(), 4u);
  // ReadJournal gives up past 1000 lines, so a list that long means the end line never came.
  ASSERT_LT(lines.size(), 1000u);
  EXPECT_EQ(lines[1], " EGGS");          // a line starting with E would end the export early
  EXPECT_EQ(Send(0xB1, "N").data, "E");  // the end stays the end
  EXPECT_EQ(ReadJournal(), lines);       // "F" starts over

  // Forty characters are stored and come back when 0xB2 is sent with empty data.
  const std::string digest(40, 'A');
  Run({{0xB2, digest, "P"}, {0xB2, "", digest}});

  const Result print = Send(0x45, "5");
  // The answer is 100000 less the lines held; a journal of 12 lines would give 99988. The printed
  // report has one line more than the journal.
  EXPECT_EQ(print.data, std::to_string(100000 - lines.size()));
  EXPECT_EQ(print.lines.size(), lines.size() + 1);
}

// The answers to P and D count down from 100000 by the articles held: three from the factory and
// number 5 make 99996, deleting 5 gives 99997, deleting 1 to 2 leaves one article, 99999, and DA
// none.
TEST_F(PrinterModelTest, ArticlesAreProgrammedReadWalkedAndDeleted) {
  // The date is that of clock_, and the two zeros after the price are the quantity and sum sold so
  // far. The text has a comma of its own, which must not split the fields.
  const std::string tea = "P,5," + std::string("05-03-26 10:00,") + kGroupB +
                          ",1.20,0.000,0.00,TEA, green\n123,2,0,10.000,3,1,0";
  // F and N walk through the three factory articles to article 5 and then answer F for the end. In
  // the console's form P125 means group 1 and article 25, and the fields left empty or out come
  // back filled in, 0.000,1,0,0.
  Run({
      {0x6B, "P" + kGroupB + "5,1.20,TEA, green\n123,2,0,10.000,3,1,0", "P,99996"},
      {0x6B, "R5", tea},
      {0x6B, "R6", "F"},
      {0x6B, "F", std::nullopt},
      {0x6B, "N", std::nullopt},
      {0x6B, "N", std::nullopt},
      {0x6B, "N", tea},
      {0x6B, "N", "F"},
      kOpenReceipt,
      {0x3A, "5*1.500", std::nullopt, true},  // no fractions for this article
      {0x3A, "5*2.000,10.00@1.00", ""},
      {0x6B, "P" + kGroupB + "6,1.00,X", std::nullopt, true},  // not while selling
      {0x35, "\t"},
      {0x38, ""},
      {0x6B, "F1", std::nullopt},
      {0x6B, "D5", "P,99997"},
      {0x6B, "R5", "F"},
      {0x6B, "D1,2", "P,99999"},
      {0x6B, "DA", "P,100000"},
      {0x6B, "F", "F"},
      // The console's own form: group as a digit, a short second line, a field left empty.
      {0x6B, "P125,1.50,Milk\n,1,1,", "P,99999"},
      {0x6B, "R25", "P,25,05-03-26 10:00,1,1.50,0.000,0.00,Milk\n,1,1,0.000,1,0,0"},
  });
}

// Department 3, programmed with the group's letter, answers with one pair of quantity and sum;
// department 5, programmed with a digit, answers with two. 9 is merely free and gives F, while 100
// is refused as a number, and 6 because its last field is missing.
TEST_F(PrinterModelTest, DepartmentsAnswerInTheFormTheyWereProgrammed) {
  Run({
      {0x83, "P3,Drinks\n" + kGroupB + ",12,1,0,1,0", "P"},
      {0x83, "R3", "P,3,Drinks\n" + kGroupB + ",12.00,0.000,0.00,1,0,1,0"},
      {0x83, "P5,Drinks, cold\n1,2.50,6", "P"},
      {0x83, "R5", "P,5,Drinks, cold\n1,2.50,0.000,0.00,0.000,0.00,6"},
      {0x83, "R9", "F"},
      {0x83, "P6,Bad\n1,2.50", std::nullopt, true},
      {0x83, "R100", std::nullopt, true},
  });
}

// The restaurant variant programs an article with two prices (or one) and a department with the
// article it sells where a price would go, and answers them and the day in its own layouts.
TEST_F(PrinterModelTest, RestaurantVariantAnswersInItsOwnLayouts) {
  // Replaces the fixture's printer but keeps its clock, so the dates in the answers stay known.
  printer_ =
      MakePrinterModelHandler({.model = 5, .restaurant = true, .clock = [this] { return clock_; }});
  // Numbers come back in one form whatever was sent: 01.20 as 1.20 and 10 as 10.000. The article
  // with one price answers 0.00 for the second.
  Run({
      {0x6B, "P" + kGroupB + "5,01.20,02.00,TEA, green\n123,2,0,10,3,1,0", "P,99996"},
      {0x6B, "R5",
       "P,5,05-03-26 10:00," + kGroupB +
           ",1.20,2.00,0.000,0.000,0.00,0.00,TEA, green\n123,2,0,10.000,3,1,0"},
      // The library's one-price form, as an article list loaded from a file sends it.
      {0x6B, "P" + kGroupB + "6,1.20,TEA\n123", "P,99995"},
      {0x6B, "R6",
       "P,6,05-03-26 10:00," + kGroupB +
           ",1.20,0.00,0.000,0.000,0.00,0.00,TEA\n123,1,1,0.000,1,0,0"},
      {0x83, "P3,Kitchen\n" + kGroupB + ",5,1,0,1,0", "P"},
      {0x83, "R3", "P,3,Kitchen\n" + kGroupB + ",0.000,0.00,5,1,0,1,0"},
      {0x83, "P4,Bar\n" + kGroupB + ",2.50,1,0,1,0", std::nullopt, true},  // no article
      {0x6E, "", "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0001,0"},
  });
}

TEST_F(PrinterModelTest, ClockIsSetAndKeepsRunning) {
  Run({
      {0x3E, "", "05-03-26 10:00:00"},
      {0x3D, "01-03-26 08:05:00", ""},
      {0x3E, "", "01-03-26 08:05:00"},
  });
  // Setting the clock must not freeze it: 65 seconds more on the wall clock move the printer's
  // time from 08:05:00 to 08:06:05.
  clock_ += 65;
  // The report closes the day on the printer's own date, 1 March, so 28 February is refused
  // afterwards although the wall clock says 5 March. A day written with one digit is refused as
  // well.
  Run({
      {0x3E, "", "01-03-26 08:06:05"},
      {0x45, "0", std::nullopt},
      {0x3D, "28-02-26 23:00:00", std::nullopt, true},  // before the last closure
      {0x3D, "2-03-26 08:00:00", std::nullopt, true},
  });
}

TEST_F(PrinterModelTest, TaxRatesAreProgrammedAndRecorded) {
  // Four rates are enough; the other groups stay at -1.00, switched off. The refused -2.00 changes
  // nothing, as the record of 5 March still shows the four rates from before. No change falls into
  // the two days of January 2025, hence F.
  Run({
      {0x61, "", "00.00,20.00,20.00,09.00,-1.00,-1.00,-1.00,-1.00"},
      {0x60, "20.00,09.00,00.00,15.50", "P"},
      {0x61, "", "20.00,09.00,00.00,15.50,-1.00,-1.00,-1.00,-1.00"},
      {0x60, "20.00,-2.00", "", true},
      {0x32, "010326,050326", "P20.00,09.00,00.00,15.50,-1.00,-1.00,-1.00,-1.00,050326"},
      {0x32, "010125,020125", "F"},
  });
}

TEST_F(PrinterModelTest, IdentityQueriesGiveTheFieldsTheJournalExportUses) {
  // Before the first closure 0x40 answers number 0000 and zero sums with today's date. What 0x62
  // stores replaces the factory number in the 0x63 answer, its comma included.
  Run({
      {0x5A, "", "TV1.00 15-03-24 10:30,5A3C,11110000,6,AB123456,02123456"},
      {0x40, "", "0000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,050326"},
      {0x63, "", "123456789"},
      {0x62, "BG123,987654321", "P"},
      {0x63, "", "BG123,987654321"},
      {0x80, "", "576,96,8,42,16,3000,100000,99"},
  });
}

TEST_F(PrinterModelTest, OperatorPasswordIsCheckedOnceProgrammed) {
  // Until a password is set for operator 3 any is accepted, so "any" may set 4321; from then on
  // only 4321 passes.
  Run({
      {0x65, "00003,any,4321", ""},
      {0x66, "00003,wrong,NAME", std::nullopt, true},
      {0x66, "00003,4321,NAME", ""},
      {0x30, "00003,1234,00001", std::nullopt, true},
      {0x30, "00003,4321,00001", "1,1"},
  });
  // This password is wrong too, but the open receipt is the reason given, so the password bit
  // stays clear.
  EXPECT_EQ(Send(0x30, "00003,1,00001").status[1] & kWrongPassword, 0);  // refused as open
  EXPECT_EQ(Send(0x70, "00003").data.substr(0, 2), "0,");
}

TEST_F(PrinterModelTest, RawTablesRoundTrip) {
  // Answers differ by command in where the P and the number stand, 3,P for 0xA2 but P,2 for 0xA8.
  // An unused row in 0xA6 is six empty fields, five tabs, and not F.
  Run({
      {0xA2, "P3,Ivan\n12,2,1,0,0,0,0", "P"},
      {0xA2, "R3", "3,P,Ivan\n12,2,1,0,0,0,0"},
      {0xA3, "P5,1,4,2,7", "P"},
      {0xA3, "R5", "5,P,1,4,2,7"},
      {0xA6, "P3,A\tB\tC\tD\tE\tF", "P"},
      {0xA6, "R3", "3,A\tB\tC\tD\tE\tF"},
      {0xA6, "R4", "4,\t\t\t\t\t"},
      {0x96, "P7,1", "7,1"},
      {0x96, "R7", "7,1"},
      {0x97, "P2,Card\t1.000", "P"},
      {0x97, "R2", "2,Card\t1.000"},
      {0xA8, "P2,01.95583,01.90000,EUR", "P"},
      {0xA8, "R2", "P,2,1.95583,0.000,0.00,1.90000,0.000,0.00,EUR"},
      {0x86, "P4,Bread", "P"},
      {0x86, "R4", "P,4,Bread\n0.000,0.00,0.000,0.00"},
      {0xAA, "P" + kGroupB + "1,2.50,A95", "P"},
      {0xAA, "R1", "P,1,05-03-26 10:00," + kGroupB + ",2.50,0.000,0.00,A95"},
      {0xB5, "S", "15"},
  });
}

TEST_F(PrinterModelTest, FuelSalesCountIntoTheReceiptAndTheFuelsTurnover) {
  // Ten litres at 2.50 are 25.00 and one litre with 10 % off is 2.25: 27.25 on the receipt and,
  // with 11.000 litres, in the fuel's own turnover. The refused sales add to neither.
  Run({
      {0xB5, "S", "16"},
      {0xAA, "P" + kGroupB + "1,2.50,A95", "P"},
      {0xB5, "E", "15"},
      {0xB5, "X", std::nullopt, true},
      {0xAB, "1*10.000", std::nullopt, true},  // no receipt open
      {0x30, "00001,0,00001", "1,1"},
      {0xAB, "1*10.000", ""},
      {0xAB, "1,-10.00", ""},           // one litre, 10 % off
      {0xAB, "2", std::nullopt, true},  // not programmed
      {0xAB, "1*0.000", std::nullopt, true},
      {0x33, "10,0.00", "27.25,0.00,27.25,0.00,0.00,0.00,0.00,0.00,0.00"},
      {0xAA, "R1", "P,1,05-03-26 10:00," + kGroupB + ",2.50,11.000,27.25,A95"},
      {0xAA, "R2", "F"},
  });
}

TEST_F(PrinterModelTest, MemoryDumpsEndWithASyntaxError) {
  const Result first = Send(0xA0, "P0");
  EXPECT_EQ(first.data.size(), 2u + 64u);
  EXPECT_EQ(first.data.substr(0, 2), "P,");
  // The last address that still answers in full; 20000 lies past the end, and the refusal tells a
  // reader to stop.
  EXPECT_EQ(Send(0xA0, "P1FFE0").data.size(), 2u + 64u);
  EXPECT_TRUE(Send(0xA0, "P20000").Refused());
  EXPECT_TRUE(Send(0xA1, "1").Refused());  // no closure yet
  // 0xA1 reads by closure number, so a closure has to exist first; its block begins with the
  // number 0001 and the date 050326.
  Send(0x45, "0");
  EXPECT_EQ(Send(0xA1, "1").data.substr(0, 12), "P,0001050326");
}

// Each model keeps and answers its own texts in its code page (the DOS code page for
// model 5, Windows-1251 for model 8), and what it prints reaches the paper as UTF-8: the
// receipt's lines once, then a day report that empties the journal without repeating it.
TEST(PrinterModelCodePage, TextsInTheModelsCodePageAndOnPaperAsUtf8) {
  const struct {
    int model;
    std::string department;  // "ОТДЕЛ 1" and its tax group Б
    std::string text;        // "Проба"
  } models[] = {
      {5, "\x8E\x92\x84\x85\x8B 1\n\x81", "\x8F\xB0\xAE\xA1\xA0"},
      {8, "\xCE\xD2\xC4\xC5\xCB 1\n\xC1", "\xCF\xF0\xEE\xE1\xE0"},
  };
  for (const auto& m : models) {
    SCOPED_TRACE(testing::Message() << "model " << m.model);
    // Declared before the printer, whose callback holds a reference to it, so that it lives
    // longer.
    std::vector<std::string> paper;
    CommandHandler printer = MakePrinterModelHandler(
        {.model = m.model,
         .clock = [] { return WallClock(2026, 3, 5, 10, 0, 0); },
         .paper = [&paper](const std::string& line) { paper.push_back(line); }});
    StatusBytes status{};
    // The 4 is the length of "P,1,"; the prices and sums after the tax group are not compared.
    EXPECT_EQ(printer(0x83, "R1", status).data.substr(0, 4 + m.department.size()),
              "P,1," + m.department);
    printer(0x26, "", status);
    printer(0x2A, m.text, status);
    printer(0x27, "", status);
    printer(0xB1, "F", status);
    // The first journal line is the receipt's heading, so the text comes with the second.
    EXPECT_EQ(printer(0xB1, "N", status).data, m.text);  // the journal keeps the text as sent
    EXPECT_EQ(paper,
              (std::vector<std::string>{"НЕФИСКАЛЕН БОН", "Проба", "КРАЙ НА НЕФИСКАЛЕН БОН"}));

    paper.clear();
    const size_t reportLines = printer(0x45, "0", status).reportLines.size();
    // The paper was emptied after the receipt, so equal counts mean that the closing report
    // printed its own lines and nothing from the journal.
    ASSERT_EQ(paper.size(), reportLines);
    ASSERT_GE(paper.size(), 4u);
    EXPECT_EQ(paper[0], "МАГАЗИН ТОВРИН");
    EXPECT_EQ(paper[1], "ДНЕВЕН ОТЧЕТ С НУЛИРАНЕ");
    // Searched for, because its place among the report's lines does not matter here; it shows that
    // the group's letter, one byte in either code page, is turned into UTF-8 too.
    EXPECT_NE(std::find_if(paper.begin(), paper.end(),
                           [](const std::string& line) { return line.starts_with("Б 20.00%"); }),
              paper.end());
  }
}

}  // namespace
}  // namespace tovrin::emu
