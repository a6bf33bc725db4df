// Clock, diagnostic information, document number, status, tax numbers, VAT account and
// operator totals: the calls and how each answer fills the boxes.
#include "console/dialogs/families/device_info_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using Diag = CGetDiagInfoDlg;
using Tax = CGetTaxNumberDlg;
using Vat = CGetVatAccountDlg;
using Clerk = CGetClerkInfoDlg;

class DeviceInfoDialogs : public DialogBench {};

// The clock passes a date by reference, the other queries a text. A check box goes out as 1 when
// clicked, otherwise 0. The operator opens at 1, and 32767 is the highest that is taken.
TEST_F(DeviceInfoDialogs, EachQueryIsOneCall) {
  const CallCase rows[] = {
      {"CGetDateTimeDlg", -1, 8, {}, {}, 26, {Variant::Ref(Variant::Date(0))}},
      {"CGetDiagInfoDlg", -1, 4, {}, {}, 47, {I2(0), OutText()}},
      {"CGetDiagInfoDlg", -1, 4, {}, {Diag::kChecksumWanted}, 47, {I2(1), OutText()}},
      {"CGetDocNumberDlg", -1, 7, {}, {}, 65, {OutText()}},
      {"CGetPrnStatusDlg", -1, 5, {}, {CGetPrnStatusDlg::kPrintBuffers}, 42, {I2(1), OutText()}},
      {"CGetTaxNumberDlg", -1, 8, {}, {}, 52, {OutText()}},
      {"CGetVatAccountDlg", -1, 4, {}, {}, 81, {OutText()}},
      {"CGetClerkInfoDlg", -1, 8, {}, {}, 64, {I2(1), OutText()}},
      {"CGetClerkInfoDlg", -1, 8, {{Clerk::kOperator, "3"}}, {}, 64, {I2(3), OutText()}},
      {"CGetClerkInfoDlg", -1, 8, {{Clerk::kOperator, "32767"}}, {}, 64, {I2(32767), OutText()}},
  };
  for (const auto& row : rows) ExpectCall(row);
}

// An operator number that would turn negative as a 16-bit value is refused, not cut.
TEST_F(DeviceInfoDialogs, OperatorNumberOutsideItsRangeIsRefused) {
  // Cut to 16 bits, 32768 would turn into -32768 and 65539 into 3, which looks like a real
  // operator. "x" is no number at all and so gets the other prompt.
  for (const char* typed : {"32768", "65539", "x"}) {
    SCOPED_TRACE(typed);
    ui.boxes.clear();
    object->calls.clear();
    auto dialog = Open("CGetClerkInfoDlg");
    Execute(*dialog, {{Clerk::kOperator, typed}});
    EXPECT_TRUE(object->calls.empty());
    // Asserted, because the next line reads the first box.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, typed[0] == 'x' ? "Please enter a positive integer."
                                                : "Please enter an integer between 0 and 32767.");
  }
}

// One answer and every box of the dialog, in the dialog's order.
struct DeviceFill {
  const char* dialogClass;
  int dispId;
  // Goes into g_deviceModel before the dialog is opened.
  int model;
  const char* answer;
  const char* status;  // "2..." sets the general error
  // What the frame's answer box must say, "OK" or "ERROR"; the printer's raw text is in answer.
  const char* shownAnswer;
  std::vector<int> boxes;
  // May be shorter than boxes: those left over must be empty.
  std::vector<const char*> expected;
};

// Diagnostic answers split at blanks up to the time and at commas after it. The VAT account runs
// to the line feed, so its own commas stay, while the bank name ends at the next comma: "Банка
// ДСК,София" shows "Банка ДСК". Operator totals split at commas only, which leaves pairs such as
// "30;456.70" in one box. After an error the diagnostic and operator dialogs still show the fields
// that came; the VAT dialog shows none.
TEST_F(DeviceInfoDialogs, AnswersFillTheirBoxes) {
  // The boxes stand in the order of the answer's fields, since expected texts are matched to them
  // by position.
  const std::vector<int> diag{Diag::kVersion,  Diag::kDate,    Diag::kTime,   Diag::kChecksum,
                              Diag::kSwitches, Diag::kCountry, Diag::kSerial, Diag::kFiscalMemory};
  const std::vector<int> tax{Tax::kTaxNumber, Tax::kBulstat};
  const std::vector<int> vat{Vat::kSum, Vat::kLimit, Vat::kAccount, Vat::kBank};
  const std::vector<int> clerk{Clerk::kFiscalBons, Clerk::kSales,       Clerk::kDiscounts,
                               Clerk::kSurcharges, Clerk::kCorrections, Clerk::kName};
  const char* ok = "000000000000";
  const char* error = "200000000000";
  // clang-format off
  const DeviceFill cases[] = {
      {"CGetDiagInfoDlg", 47, 8, "TV1.00 15-03-24 10:30,5A3C,11110000,0,TV000123,02001234", ok,
       "OK", diag, {"TV1.00", "15-03-24", "10:30", "5A3C", "11110000", "0", "TV000123", "02001234"}},
      // No blank: everything is the version.
      {"CGetDiagInfoDlg", 47, 8, "TV1.00,5A3C", ok, "OK", diag, {"TV1.00,5A3C"}},
      {"CGetDiagInfoDlg", 47, 8, "V2 010124 ", error, "ERROR", diag, {"V2", "010124", ""}},
      {"CGetDocNumberDlg", 65, 8, "0000123,x", ok, "OK", {CGetDocNumberDlg::kNumber}, {"0000123,x"}},
      // The status query does not test the status.
      {"CGetPrnStatusDlg", 42, 8, "P,1", "2C0000000000", "OK", {CGetPrnStatusDlg::kPrinterStatus},
       {"P,1"}},
      {"CGetTaxNumberDlg", 52, 4, "1234567890,201234567", ok, "OK", tax, {"1234567890", "201234567"}},
      {"CGetTaxNumberDlg", 52, 5, "1234567890\t201234567", ok, "OK", tax,
       {"1234567890", "201234567"}},
      // Models 7 and 8 show the BULSTAT number alone and it is the first field.
      {"CGetTaxNumberDlg", 52, 8, "201234567", ok, "OK", tax, {"", "201234567"}},
      {"CGetTaxNumberDlg", 52, 7, "201234567\t1", ok, "OK", tax, {"", "201234567"}},
      {"CGetVatAccountDlg", 81, 4, "100.00,5000.00,BG80 BNBG 9661, 1020\nБанка ДСК,София", ok, "OK",
       vat, {"100.00", "5000.00", "BG80 BNBG 9661, 1020", "Банка ДСК"}},
      {"CGetVatAccountDlg", 81, 4, "", ok, "OK", vat, {}},
      // Outputs only after "OK".
      {"CGetVatAccountDlg", 81, 4, "100.00,5000.00,A\nB", error, "ERROR", vat, {}},
      {"CGetClerkInfoDlg", 64, 8, "12,30;456.70,2;3.00,1;0.50,0;0.00,Иван Петров", ok, "OK", clerk,
       {"12", "30;456.70", "2;3.00", "1;0.50", "0;0.00", "Иван Петров"}},
      {"CGetClerkInfoDlg", 64, 8, "12,30;456.70", error, "ERROR", clerk, {"12", "30;456.70"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialogClass) + " model " + std::to_string(c.model) + " " + c.answer);
    // Must come before Open, because the model decides which tax number boxes the dialog shows.
    g_deviceModel = c.model;
    // The leading 0 is the result of the call, meaning success; the clock test puts 10004 in the
    // same place.
    object->replies[c.dispId] = {0, {}, c.answer};
    object->status = c.status;
    auto dialog = Open(c.dialogClass);
    Execute(*dialog);
    EXPECT_EQ(dialog->answerText(), c.shownAnswer);
    EXPECT_EQ(dialog->statusText(), c.status);
    // For "TV1.00,5A3C" one text is expected, so the loop also checks that the other seven boxes
    // are empty.
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
      EXPECT_EQ(dialog->text(c.boxes[i]).toStdString(), i < c.expected.size() ? c.expected[i] : "")
          << "box " << c.boxes[i];
  }
}

TEST_F(DeviceInfoDialogs, TaxNumberBoxIsHiddenForModelsSevenAndEight) {
  // Models 4 and 5 show both numbers, 7 and 8 the BULSTAT number alone, which is why the fill
  // cases for 7 and 8 expect an empty first box.
  for (int model : {4, 5, 7, 8}) {
    g_deviceModel = model;
    auto dialog = Open("CGetTaxNumberDlg");
    EXPECT_EQ(dialog->controlShown(Tax::kTaxNumber), model < 7) << model;
    EXPECT_TRUE(dialog->controlShown(Tax::kBulstat));
  }
}

TEST_F(DeviceInfoDialogs, ClockShowsDayMonthYearAndMinutes) {
  auto dialog = Open("CGetDateTimeDlg");
  // 17 December 2026, 09:05:59.
  object->replies[26] = {0, {}, {}, {}, {46373.0 + (9 * 3600 + 5 * 60 + 59) / 86400.0}};
  // Day 0 of such a date is 30 December 1899, and 46373 days later is 17 December 2026. The
  // fraction is 32759 seconds, that is 09:05:59; the box shows 09:05, so the seconds are dropped
  // and not rounded up.
  Execute(*dialog);
  EXPECT_EQ(dialog->text(CGetDateTimeDlg::kDate), "17-12-26");
  EXPECT_EQ(dialog->text(CGetDateTimeDlg::kTime), "09:05");
  // An answer the server could not read leaves the zero date the call went out with.
  object->replies[26] = {};
  object->status = "200000000000";
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText(), "ERROR");
  // Day 0 with its year cut to two digits: the 99 stands for 1899.
  EXPECT_EQ(dialog->text(CGetDateTimeDlg::kDate), "30-12-99");
  EXPECT_EQ(dialog->text(CGetDateTimeDlg::kTime), "00:00");
  // An invalid printer date is the library's 10004: error text and empty boxes.
  object->replies[26] = {10004, {}, {}, {}, {46373.0}};
  // The same dialog runs a third time with the error status still set, yet the text of 10004 is
  // shown and not "ERROR", so a failed call outranks the status. The date in the reply is ignored,
  // and the one shown by the run before is cleared.
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(10004)));
  EXPECT_EQ(dialog->text(CGetDateTimeDlg::kDate), "");
}

TEST_F(DeviceInfoDialogs, TitlesAndTextsShowWhole) {
  const struct {
    const char* dialogClass;
    int dispId;
    // Null for the clock, whose answer is a date and not a text.
    const char* answer;
    const char* caption;
  } shots[] = {
      {"CGetDateTimeDlg", 26, nullptr, "Информация за дата и час"},
      {"CGetDiagInfoDlg", 47, "TV1.00 15-03-24 10:30,5A3C,11110000,0,TV000123,02001234",
       "Диагностична информация"},
      {"CGetDocNumberDlg", 65, "0000123", "Номер на последния отпечатан документ"},
      {"CGetPrnStatusDlg", 42, "P", "Статус на фискалното устройство"},
      {"CGetTaxNumberDlg", 52, "1234567890,201234567", "Прочитане на данъчния номер"},
      {"CGetVatAccountDlg", 81, "100.00,5000.00,BG80BNBG96611020345678\nБанка ДСК",
       "Инф. за ДДС сметка"},
      {"CGetClerkInfoDlg", 64, "12,30;456.70,2;3.00,1;0.50,0;0.00,Иван Петров",
       "Информация за касиер"},
  };
  // Model 4 shows both tax number boxes, so both texts are measured.
  g_deviceModel = 4;
  for (const auto& shot : shots) {
    if (shot.answer) object->replies[shot.dispId] = {0, {}, shot.answer};
    auto dialog = Open(shot.dialogClass);
    EXPECT_EQ(dialog->windowTitle(), shot.caption);
    Execute(*dialog);
    ExpectTextsFit(*dialog, shot.dialogClass);
  }
}

}  // namespace
