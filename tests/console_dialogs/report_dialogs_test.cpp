// The report dialogs: which call each makes, how the day report's answer fills its boxes,
// and what a failed call or a refused block number leaves.
#include "console/dialogs/families/report_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using Day = CDayReportDlg;

// The group boxes have consecutive control ids, so a group's digit is simply its offset from the
// first: Group(0) is kFirstGroupField and Group(9) is nine ids further. The tests pass 0 to 9.
constexpr int Group(int g) { return Day::kFirstGroupField + g; }
// The option number counts from 1 but the call sends it from 0. Option(1) is kFirstOption itself
// and goes out as 0, and Option(4) is three ids further and goes out as I2(3).
constexpr int Option(int n) { return Day::kFirstOption + n - 1; }  // "Опция n"

// A test scripts the fake printer through object->replies, keyed by call id, and object->status,
// then opens a dialog by class name and executes it. It judges the result by object->calls, the
// boxes in ui and the dialog's own fields, so replies must be set before Execute.
class ReportDialogs : public DialogBench {};

// The rows show which tick changes an argument and which changes the call itself: the articles
// tick moves the day report from 34 to 35, the short tick moves the block report from 39 to 40.
// Block 65535 is expected as I2(-1) because the argument is a signed 16-bit value holding the same
// bits.
TEST_F(ReportDialogs, EachReportMakesItsCall) {
  // clang-format off
  const CallCase rows[] = {
      // No option chosen sends -1.
      {"CDayReportDlg", -1, 8, {}, {}, 34, {I2(-1), I2(0), OutText()}},
      {"CDayReportDlg", -1, 4, {}, {Option(4), Day::kKeepClerks}, 34, {I2(3), I2(1), OutText()}},
      // Articles ticked: the same two arguments to the other call.
      {"CDayReportDlg", -1, 7, {}, {Option(1), Day::kWithArticles}, 35, {I2(0), I2(0), OutText()}},
      {"CPerReportDlg", -1, 8, {}, {}, 72, {I2(0)}},
      {"CPerReportDlg", -1, 7, {}, {CPerReportDlg::kZReport}, 72, {I2(1)}},
      {"CPrintEKLDlg", -1, 8, {}, {}, 95, {OutI4()}},
      {"CPluReportDlg", -1, 8, {}, {}, 54, {I2(0), OutText()}},
      {"CPluReportDlg", -1, 5, {}, {CPluReportDlg::kAllArticles}, 54, {I2(1), OutText()}},
      {"CClerkReportDlg", -1, 8, {}, {}, 53, {}},
      {"CPrintDiagnosticInfoDlg", -1, 8, {}, {}, 36, {}},
      {"CFMReportByNumDlg", -1, 8,
       {{FMReportByNumRow::kFirstBlock, "1"}, {FMReportByNumRow::kLastBlock, "65535"}}, {},
       39, {I2(1), I2(-1)}},
      {"CFMReportByNumDlg", -1, 8,
       {{FMReportByNumRow::kFirstBlock, "3"}, {FMReportByNumRow::kLastBlock, "12"}},
       {FMReportByNumRow::kShort}, 40, {I2(3), I2(12)}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// 65537 is 65536 + 1, so cutting it to 16 bits would give 1 and quietly print blocks 1 to 1. The
// test therefore asks for no call at all and exactly one prompt.
TEST_F(ReportDialogs, BlockNumberAbove16BitsIsRefusedNotCut) {
  auto dialog = Open("CFMReportByNumDlg");
  Execute(*dialog, {{FMReportByNumRow::kFirstBlock, "1"}, {FMReportByNumRow::kLastBlock, "65537"}});
  EXPECT_TRUE(object->calls.empty());
  // The next check indexes the first box, so a missing one has to stop the test here.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxTexts()[0], "Please enter an integer between 0 and 65535.");
}

TEST_F(ReportDialogs, DateReportSendsThePickedDatesAtTheTimeTheDialogWasBuilt) {
  for (const bool brief : {false, true}) {
    // Both passes share one fake object. Without the clearing, the second pass would find two
    // calls and inspect the first pass's one.
    object->calls.clear();
    auto dialog = Open("CFMReportByDateDlg");
    dialog->setDate(CFMReportByDateDlg::kStart, QDate(2026, 1, 5));
    dialog->setDate(CFMReportByDateDlg::kEnd, QDate(2026, 2, 28));
    dialog->exchangeOut();
    if (brief) dialog->click(CFMReportByDateDlg::kShort);
    Execute(*dialog);
    ASSERT_EQ(object->calls.size(), 1u);
    // The short tick changes only the call, 38 to 41; the two date arguments are checked the same
    // way for both.
    EXPECT_EQ(object->calls[0].dispId, brief ? 41 : 38);
    const auto& args = object->calls[0].args;
    ASSERT_EQ(args.size(), 2u);
    // 2026-01-05 and 2026-02-28 are days 46027 and 46081 after 1899-12-30.
    // Both ends at the bench's 08:05:00.
    const double eightFive = (8 * 60 + 5) / 1440.0;
    // A date keeps its value in r8 like a plain number, so the numeric checks below could not tell
    // a wrong argument type.
    for (const auto& arg : args) EXPECT_EQ(arg.type, tovrin::automation::VarType::Date);
    // The whole part counts days and the fraction is the time of day: 08:05 is 485 of 1440
    // minutes, about 0.3368, giving about 46027.3368. The tolerance of 1e-9 day is under a
    // millisecond.
    EXPECT_NEAR(args[0].r8, 46027 + eightFive, 1e-9);
    EXPECT_NEAR(args[1].r8, 46081 + eightFive, 1e-9);
  }
}

// A row lists just the boxes expected to hold text; the test takes each record or group box not
// listed as expected empty.
struct DayFill {
  const char* answer;
  const char* status;
  std::vector<std::pair<int, QString>> filled;
};

// The answer is split at commas by position: the first field goes to the record box, the next ten
// to groups 0 to 9. In "0044,,7.00" the empty second field still uses up group 0, so 7.00 lands in
// group 1.
TEST_F(ReportDialogs, DayReportAnswerFillsRecordAndGroups) {
  // clang-format off
  const DayFill cases[] = {
      // Fewer than eleven fields: the rest stay empty.
      {"0042,0.00,12.50", "000000000000",
       {{Day::kRecord, "0042"}, {Group(0), "0.00"}, {Group(1), "12.50"}}},
      // More than eleven: the extra ones are ignored; group 9, hidden, still takes its field.
      {"0043,0.10,1,2,3,4,5,6,7,8,9,10,11", "200000000000",
       {{Day::kRecord, "0043"}, {Group(0), "0.10"}, {Group(1), "1"}, {Group(2), "2"},
        {Group(3), "3"}, {Group(4), "4"}, {Group(5), "5"}, {Group(6), "6"}, {Group(7), "7"},
        {Group(8), "8"}, {Group(9), "9"}}},
      // An empty field stays empty, the next goes on.
      {"0044,,7.00", "000000000000", {{Day::kRecord, "0044"}, {Group(1), "7.00"}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    object->replies[34] = {0, {}, c.answer};
    object->status = c.status;
    auto dialog = Open("CDayReportDlg");
    Execute(*dialog);
    // The call itself returns 0 in each case; a status beginning with '2' is what turns the answer
    // into "ERROR". The boxes are filled all the same.
    EXPECT_EQ(dialog->answerText(), c.status[0] == '2' ? "ERROR" : "OK");
    std::map<int, QString> expected(c.filled.begin(), c.filled.end());
    // A range-for over a braced list needs elements of one type, hence the cast beside the int
    // results of Group.
    for (int id : {static_cast<int>(Day::kRecord), Group(0), Group(1), Group(2), Group(3), Group(4),
                   Group(5), Group(6), Group(7), Group(8), Group(9)})
      EXPECT_EQ(dialog->text(id), expected.count(id) ? expected[id] : QString()) << id;
    EXPECT_TRUE(dialog->controlShown(Group(0)));
    EXPECT_FALSE(dialog->controlShown(Group(9)));  // eight groups for every model
  }
}

// Each dialog is executed twice, first with success to fill its result and then with a failure
// that must empty it. The failing reply carries the same data as the good one, so a dialog that
// still read it would show the old value and fail the test.
TEST_F(ReportDialogs, FailedReportShowsTheErrorAndEmptyResults) {
  auto day = Open("CDayReportDlg");
  object->replies[34] = {0, {}, "0042,0.00,12.50"};
  Execute(*day);
  object->replies[34] = {10004, {}, "0042,0.00,12.50"};
  Execute(*day);
  EXPECT_EQ(day->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(10004)));
  EXPECT_EQ(day->statusText(), "");
  EXPECT_EQ(day->text(Day::kRecord), "");
  EXPECT_EQ(day->text(Group(1)), "");

  auto journal = Open("CPrintEKLDlg");
  object->replies[95] = {0, {}, {}, {1234}};
  Execute(*journal);
  EXPECT_EQ(journal->integer(CPrintEKLDlg::kFreeLines), 1234);
  object->replies[95] = {10002, {}, {}, {1234}};
  Execute(*journal);
  // A number field is reset to 0, where the text results become empty.
  EXPECT_EQ(journal->integer(CPrintEKLDlg::kFreeLines), 0);

  auto plu = Open("CPluReportDlg");
  object->replies[54] = {0, {}, "17"};
  Execute(*plu);
  EXPECT_EQ(plu->text(CPluReportDlg::kResult), "17");
  object->replies[54] = {10002, {}, "17"};
  Execute(*plu);
  EXPECT_EQ(plu->text(CPluReportDlg::kResult), "");
}

TEST_F(ReportDialogs, TextsShowWhole) {
  // Eleven fields put text in the record box and all ten groups, so the fit is measured on a
  // filled dialog; the dialogs in the loop below are measured as opened.
  object->replies[34] = {0, {}, "0042,0.00,12.50,3.40,0.00,0.00,1.00,0.00,0.00,0.00,0.00"};
  auto day = Open("CDayReportDlg");
  Execute(*day);
  ExpectTextsFit(*day, "day_report_dialog");
  for (const char* name : {"CPerReportDlg", "CPrintEKLDlg", "CPluReportDlg", "CClerkReportDlg",
                           "CFMReportByNumDlg", "CFMReportByDateDlg", "CPrintDiagnosticInfoDlg"}) {
    auto dialog = Open(name);
    ExpectTextsFit(*dialog, name);
  }
}

}  // namespace
