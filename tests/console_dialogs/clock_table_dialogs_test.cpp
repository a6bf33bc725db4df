// The clock, system parameters, payment rates and categories.
#include "console/dialogs/families/clock_table_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using S = CSystemParamDlg;
using P = CPaymentRateDlg;
using C = CCategoryDlg;

// The call number shared by the parameter, payment and category dialogs. The first argument tells
// them apart (150, 151 and 134), so one reply under this key serves whichever of them is open.
constexpr int kTestPrinter = 58;
// Modes for the payment and category dialogs; the parameter dialog has its own constants, used as
// S::kRead and S::kProgram.
constexpr int kRead = 0;
constexpr int kProgram = 1;

// Apart from the clock, which sends a date, these dialogs pack their input into one data text and
// take their fields from the answer text, so the tests compare texts in both directions.
class ClockTableDialogs : public DialogBench {};

// The data text opens with R to read and P to program. With no number typed, a payment read sends
// "U" but a category read a bare "R". A payment name ends at a tab, so it may hold commas, and an
// untouched rate goes out as 1.000. An empty category name still leaves its comma: "P125,".
TEST_F(ClockTableDialogs, DataTextsByMode) {
  // clang-format off
  const CallCase rows[] = {
      {"CSystemParamDlg", S::kRead, 8, {{S::kNumber, "7"}}, {}, kTestPrinter,
       {I2(150), Text("R7"), OutText()}},
      {"CSystemParamDlg", S::kProgram, 8, {{S::kNumber, "7"}, {S::kValue, "1"}}, {}, kTestPrinter,
       {I2(150), Text("P7,1"), OutText()}},
      {"CPaymentRateDlg", kRead, 8, {}, {}, kTestPrinter, {I2(151), Text("U"), OutText()}},
      {"CPaymentRateDlg", kRead, 8, {{P::kNumber, "2"}}, {}, kTestPrinter,
       {I2(151), Text("R2"), OutText()}},
      {"CPaymentRateDlg", kProgram, 8, {{P::kNumber, "2"}, {P::kName, "Card"}}, {}, kTestPrinter,
       {I2(151), Text("P2,Card\t1.000"), OutText()}},
      {"CPaymentRateDlg", kProgram, 8,
       {{P::kNumber, "3"}, {P::kName, "Евро, в брой"}, {P::kRate, "1.955"}}, {}, kTestPrinter,
       {I2(151), Text("P3,Евро, в брой\t1.955"), OutText()}},
      {"CCategoryDlg", kRead, 8, {}, {}, kTestPrinter, {I2(134), Text("R"), OutText()}},
      {"CCategoryDlg", kRead, 8, {{C::kCategory, "4"}}, {}, kTestPrinter,
       {I2(134), Text("R4"), OutText()}},
      {"CCategoryDlg", kProgram, 8, {{C::kIndex, "125"}}, {}, kTestPrinter,
       {I2(134), Text("P125,"), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// The two pickers must merge into a single date value, with whole days from one and the fraction
// of a day from the other.
TEST_F(ClockTableDialogs, ClockTakesTheDayOfOnePickerAndTheTimeOfTheOther) {
  auto dialog = Open("CSetDateTimeDlg");
  EXPECT_EQ(dialog->date(CSetDateTimeDlg::kDate), kBenchNow.date());
  EXPECT_EQ(dialog->time(CSetDateTimeDlg::kTime), kBenchNow.time());
  // Both values differ from the bench time the dialog opened with, and they are exchanged out
  // before the press, so a call that still carried the opening time would fail the comparison.
  dialog->setDate(CSetDateTimeDlg::kDate, QDate(2026, 3, 1));
  dialog->setTime(CSetDateTimeDlg::kTime, QTime(8, 5, 0));
  dialog->exchangeOut();
  Execute(*dialog);
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(object->calls[0].dispId, 25);
  // 1 March 2026 is day 46082 of the automation calendar; 08:05 is 485 minutes into it.
  EXPECT_DOUBLE_EQ(object->calls[0].args.at(0).r8, 46082.0 + 485.0 / 1440.0);
}

// Only the fields named in shown are compared, so a field that must stay empty has to be listed
// with "".
struct AnswerCase {
  const char* dialogClass;
  int mode;
  std::vector<std::pair<int, QString>> typed;
  const char* answer;
  const char* status;
  std::vector<std::pair<int, const char*>> shown;
};

// The dialogs treat an error status differently. The parameter dialog ignores the answer: a read
// leaves the value empty and programming keeps the typed 5, while after OK the answer's 1 replaces
// it. The payment and category dialogs fill in all the same. A category answer starting with F
// fills only its code.
TEST_F(ClockTableDialogs, AnswersFillTheirFields) {
  const char* ok = "000000000000";
  // The first digit alone differs from the good status, and it is enough to make the answer an
  // error.
  const char* error = "200000000000";
  // clang-format off
  const AnswerCase cases[] = {
      {"CSystemParamDlg", S::kRead, {{S::kNumber, "7"}}, "7,1", ok, {{S::kValue, "1"}}},
      {"CSystemParamDlg", S::kRead, {{S::kNumber, "7"}}, "7,1", error, {{S::kValue, ""}}},
      {"CSystemParamDlg", S::kProgram, {{S::kNumber, "7"}, {S::kValue, "5"}}, "7,1", ok,
       {{S::kValue, "1"}}},
      {"CSystemParamDlg", S::kProgram, {{S::kNumber, "7"}, {S::kValue, "5"}}, "7,1", error,
       {{S::kValue, "5"}}},
      {"CPaymentRateDlg", kRead, {}, "2,Card\t1.000", ok,
       {{P::kNumber, "2"}, {P::kName, "Card"}, {P::kRate, "1.000"}}},
      {"CPaymentRateDlg", kRead, {}, "2,Ca,rd\t1.000", error,
       {{P::kNumber, "2"}, {P::kName, "Ca,rd"}, {P::kRate, "1.000"}}},
      {"CCategoryDlg", kRead, {}, "F,3,Хляб\n1,2,3,4", ok,
       {{C::kCode, "F"}, {C::kIndex, ""}, {C::kName, ""}}},
      {"CCategoryDlg", kRead, {}, "P,3,Хляб, бял\n1.000,2.00,3.000,4.00", ok,
       {{C::kCode, "P"}, {C::kIndex, "3"}, {C::kName, "Хляб, бял"}, {C::kSaleQuantity, "1.000"},
        {C::kSaleAmount, "2.00"}, {C::kPeriodQuantity, "3.000"}, {C::kPeriodAmount, "4.00"}}},
      {"CCategoryDlg", kProgram, {{C::kIndex, "3"}}, "P", error, {{C::kCode, "P"}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialogClass) + " " + c.answer + " " + c.status);
    // The result is zero in all the cases, so what separates a filled field from an empty one is
    // the status or the answer itself.
    object->replies[kTestPrinter] = {0, {}, c.answer};
    object->status = c.status;
    auto dialog = Open(c.dialogClass, c.mode);
    Execute(*dialog, c.typed);
    for (const auto& [id, text] : c.shown) EXPECT_EQ(dialog->text(id), text) << id;
  }
}

TEST_F(ClockTableDialogs, CaptionsAndShownFieldsFollowModeAndCapabilities) {
  EXPECT_EQ(Open("CPaymentRateDlg", kRead)->windowTitle(), "Информация за плащане");
  EXPECT_EQ(Open("CPaymentRateDlg", kProgram)->windowTitle(), "Програмиране на плащане");
  EXPECT_EQ(Open("CSystemParamDlg", S::kRead)->windowTitle(), "Системни параметри");
  // One flag on and one off, set before the dialog opens, to show that the period and refund sums
  // are hidden independently of each other.
  g_hasPeriodSums = 1;
  g_hasRefundSums = 0;
  auto read = Open("CCategoryDlg", kRead);
  EXPECT_EQ(read->windowTitle(), "Get Category Info");
  EXPECT_EQ(read->caption(CommandDialog::kExecuteId), "OK");
  EXPECT_TRUE(read->controlShown(C::kPeriodAmount));
  EXPECT_FALSE(read->controlShown(C::kRefundAmount));
  auto program = Open("CCategoryDlg", kProgram);
  EXPECT_EQ(program->windowTitle(), "Programming Category");
  // Programming takes its number from kIndex, as "P125," shows, while reading takes it from
  // kCategory, as in "R4"; so the read number and the sums disappear here.
  EXPECT_FALSE(program->controlShown(C::kCategory));
  EXPECT_FALSE(program->controlShown(C::kSaleQuantity));
}

TEST_F(ClockTableDialogs, TextsShowWhole) {
  // Open's result lives until the end of the whole statement, so the dialog is still there while
  // its texts are measured. Nothing is executed, so these are the texts as opened.
  ExpectTextsFit(*Open("CSetDateTimeDlg"), "set_date_time");
  ExpectTextsFit(*Open("CSystemParamDlg", S::kRead), "system_param_read");
  ExpectTextsFit(*Open("CPaymentRateDlg", kRead), "payment_rate_read");
  ExpectTextsFit(*Open("CPaymentRateDlg", kProgram), "payment_rate_program");
  ExpectTextsFit(*Open("CCategoryDlg", kRead), "category_read");
  ExpectTextsFit(*Open("CCategoryDlg", kProgram), "category_program");
}

}  // namespace
