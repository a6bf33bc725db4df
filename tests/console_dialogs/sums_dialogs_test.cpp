// Net sums, day sums, tax rates, last closure, day and receipt information: the calls and
// how each answer fills the boxes.
#include "console/dialogs/families/sums_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using G = TaxGroupIds;
using Day = CGetDayInfoDlg;

// Box ids of the tax groups run on from the field of group 0, so a group's number is its offset:
// Group(0) is the first box and Group(9) the tenth.
constexpr int Group(int g) { return G::kFirstGroupField + g; }
// Counts from 1, to match the position in the printer's answer: DayBox(1) is kFirstBox itself and
// DayBox(9) is kFirstBox + 8. The label tests below count from 0 instead.
constexpr int DayBox(int n) { return Day::kFirstBox + n - 1; }  // answer field n

class SumsDialogs : public DialogBench {};

// These queries send no input: the single argument of each call is the text that comes back. The
// numbers 60, 61, 62, 89, 63 and 57 are the call ids under which the other tests store their
// replies.
TEST_F(SumsDialogs, EachQueryIsOneCallWithAnOutText) {
  const CallCase rows[] = {
      {"CGetCurrentTaxesDlg", -1, 8, {}, {}, 60, {OutText()}},
      {"CGetCurrentSumsDlg", -1, 4, {}, {}, 61, {OutText()}},
      {"CGetCurrentTaxRatesDlg", -1, 8, {}, {}, 89, {OutText()}},
      {"CGetLastClosureDlg", -1, 7, {}, {}, 62, {OutText()}},
      {"CGetDayInfoDlg", -1, 5, {}, {}, 63, {OutText()}},
      {"CGetBonInfoDlg", -1, 8, {}, {}, 57, {OutText()}},
  };
  for (const auto& row : rows) ExpectCall(row);
}

// A row gives the dialog, the call id, restaurant mode, the tax group count, whether the model has
// group 0, the answer, the boxes it must fill and the boxes that must be hidden. Fields are
// matched by position, so a hidden group that takes no field moves the later ones forward: in the
// receipt answer "0,1.00,..." group 0 is hidden and 1.00 lands in group 1. Outside restaurant mode
// the day dialog has six boxes, so the 7, 8 and 9 that end its answer go nowhere.
TEST_F(SumsDialogs, AnswersFillTheirBoxes) {
  // clang-format off
  const FillCase cases[] = {
      {"CGetCurrentSumsDlg", 61, false, 8, false, {}, "100.00,0.00,20.00,5,7", "000000000000",
       {{CGetCurrentSumsDlg::kGroupZeroSum, "100.00"},
        {CGetCurrentSumsDlg::kCorrections, "0.00"},
        {CGetCurrentSumsDlg::kCredit, "20.00"},
        {CGetCurrentSumsDlg::kFiscalBons, "5"},
        {CGetCurrentSumsDlg::kAllBons, "7"}},
       {}},
      // All nine: group 0 first, then nine values, the ninth stored in a hidden box.
      {"CGetCurrentTaxesDlg", 60, false, 8, false, {}, "0.50,1,2,3,4,5,6,7,8,9", "000000000000",
       {{Group(0), "0.50"}, {Group(1), "1"}, {Group(2), "2"}, {Group(3), "3"},
        {Group(4), "4"}, {Group(5), "5"}, {Group(6), "6"}, {Group(7), "7"}, {Group(8), "8"},
        {Group(9), "9"}},
       {Group(9)}},
      // Rates: a negative value shows as stars; zero and an empty field stay as sent.
      {"CGetCurrentTaxRatesDlg", 89, false, 8, false, {}, "20.00,09.00,-1.00,0.00,,1", "200000000000",
       {{Group(1), "20.00"}, {Group(2), "09.00"}, {Group(3), "**.**"}, {Group(4), "0.00"},
        {Group(6), "1"}},
       {Group(9)}},
      // By visibility: group 9 hidden takes nothing, so the date follows group 8.
      {"CGetLastClosureDlg", 62, false, 8, false, {},
       "0123,0.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00,311208", "000000000000",
       {{CGetLastClosureDlg::kRecord, "0123"}, {Group(0), "0.00"}, {Group(1), "1.00"},
        {Group(2), "2.00"}, {Group(3), "3.00"}, {Group(4), "4.00"}, {Group(5), "5.00"},
        {Group(6), "6.00"}, {Group(7), "7.00"}, {Group(8), "8.00"},
        {CGetLastClosureDlg::kDate, "31-12-08"}},
       {Group(9)}},
      // A count of 4 hides groups 5 to 9 and the date comes right after group 4.
      {"CGetLastClosureDlg", 62, false, 4, false, {}, "7,0.00,1,2,3,4,0101", "000000000000",
       {{CGetLastClosureDlg::kRecord, "7"}, {Group(0), "0.00"}, {Group(1), "1"},
        {Group(2), "2"}, {Group(3), "3"}, {Group(4), "4"},
        {CGetLastClosureDlg::kDate, "01-01-"}},
       {Group(5), Group(9)}},
      {"CGetBonInfoDlg", 57, false, 8, false, {},
       "0,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00,1,0000000001", "000000000000",
       {{CGetBonInfoDlg::kCorrection, "0"}, {Group(1), "1.00"}, {Group(2), "2.00"},
        {Group(3), "3.00"}, {Group(4), "4.00"}, {Group(5), "5.00"}, {Group(6), "6.00"},
        {Group(7), "7.00"}, {Group(8), "8.00"}, {CGetBonInfoDlg::kInvoice, "1"},
        {CGetBonInfoDlg::kInvoiceNumber, "0000000001"}},
       {Group(0), Group(9)}},
      // With tax group 0 and nine groups every group box takes a field.
      {"CGetBonInfoDlg", 57, false, 9, true, {}, "0,0.10,1,2,3,4,5,6,7,8,9,0,", "000000000000",
       {{CGetBonInfoDlg::kCorrection, "0"}, {Group(0), "0.10"}, {Group(1), "1"},
        {Group(2), "2"}, {Group(3), "3"}, {Group(4), "4"}, {Group(5), "5"}, {Group(6), "6"},
        {Group(7), "7"}, {Group(8), "8"}, {Group(9), "9"}, {CGetBonInfoDlg::kInvoice, "0"}},
       {}},
      // A short answer leaves the boxes after it empty.
      {"CGetBonInfoDlg", 57, false, 8, false, {}, "0,1.00", "000000000000",
       {{CGetBonInfoDlg::kCorrection, "0"}, {Group(1), "1.00"}}, {}},
      {"CGetDayInfoDlg", 63, false, 8, false, {}, "1.00,2.00,3.00,4.00,0005,17,7,8,9", "000000000000",
       {{DayBox(1), "1.00"}, {DayBox(2), "2.00"}, {DayBox(3), "3.00"}, {DayBox(4), "4.00"},
        {DayBox(5), "0005"}, {DayBox(6), "17"}},
       {DayBox(7), DayBox(8), DayBox(9)}},
      {"CGetDayInfoDlg", 63, true, 8, false, {}, "1.00,2.00,3.00,4.00,5.00,6.00,70.00,0005,17,x",
       "000000000000",
       {{DayBox(1), "1.00"}, {DayBox(2), "2.00"}, {DayBox(3), "3.00"}, {DayBox(4), "4.00"},
        {DayBox(5), "5.00"}, {DayBox(6), "6.00"}, {DayBox(7), "70.00"}, {DayBox(8), "0005"},
        {DayBox(9), "17"}},
       {}},
  };
  // clang-format on
  for (const auto& c : cases) ExpectFill(c);
}

// Period rates: the first character is the code; only after "P" come the rates (by
// visibility, stars for a negative value) and the date.
TEST_F(SumsDialogs, PeriodRatesReadOnlyAfterP) {
  using R = CGetTaxRatesDlg;
// A macro and not a constant, because the rows join it to "P" or "P," as adjacent string literals.
// It holds eight rates and then the date, with no comma in front, so "P" RATES puts the first rate
// directly behind the code. With "P," the empty first field pushes the eighth rate, 0.00, into the
// date box, where cutting it into pairs of characters gives "0.", "00" and nothing, shown as
// "0.-00-".
#define RATES "20.00,09.00,-1.00,0.00,0.00,0.00,0.00,0.00,150109"
  // clang-format off
  const FillCase cases[] = {
      {"CGetTaxRatesDlg", 17, false, 8, false, {}, "P" RATES, "000000000000",
       {{R::kCode, "P"}, {Group(1), "20.00"}, {Group(2), "09.00"}, {Group(3), "**.**"},
        {Group(4), "0.00"}, {Group(5), "0.00"}, {Group(6), "0.00"}, {Group(7), "0.00"},
        {Group(8), "0.00"}, {R::kDate, "15-01-09"}},
       {Group(9)}},
      // A comma after the P: group 1 stays empty and every value moves on by one box.
      {"CGetTaxRatesDlg", 17, false, 8, false, {}, "P," RATES, "000000000000",
       {{R::kCode, "P"}, {Group(2), "20.00"}, {Group(3), "09.00"}, {Group(4), "**.**"},
        {Group(5), "0.00"}, {Group(6), "0.00"}, {Group(7), "0.00"}, {Group(8), "0.00"},
        {R::kDate, "0.-00-"}},  // the eighth rate, dashed as a date
       {}},
      // A count of 4: the date follows group 4.
      {"CGetTaxRatesDlg", 17, false, 4, false, {}, "P20.00,9,0,0,010109", "000000000000",
       {{R::kCode, "P"}, {Group(1), "20.00"}, {Group(2), "9"}, {Group(3), "0"}, {Group(4), "0"},
        {R::kDate, "01-01-09"}},
       {Group(5)}},
      {"CGetTaxRatesDlg", 17, false, 8, false, {}, "F", "000000000000", {{R::kCode, "F"}}, {}},
      {"CGetTaxRatesDlg", 17, false, 8, false, {}, "F20.00,150109", "000000000000",
       {{R::kCode, "F"}}, {}},
      {"CGetTaxRatesDlg", 17, false, 8, false, {}, "", "000000000000", {}, {}},
  };
  // clang-format on
  for (const auto& c : cases) ExpectFill(c);
#undef RATES
}

// Dates travel as doubles: whole days since 30 December 1899, with the time of day as the
// fraction. 08:05 is 485 of 1440 minutes, or 0.336806, and that fraction must stay the same when
// other days are picked.
TEST_F(SumsDialogs, PeriodRatesSendThePickedDatesWithTheTimeTheDialogWasBuilt) {
  using R = CGetTaxRatesDlg;
  // The time part is fixed here, when the dialog is built, and not when a date is set or the call
  // is made.
  auto dialog = Open("CGetTaxRatesDlg");
  EXPECT_EQ(dialog->windowTitle(), "Получаване на данъчни ставки");
  EXPECT_EQ(dialog->caption(R::kStartLabel), "Начална дата");
  EXPECT_EQ(dialog->caption(R::kEndLabel), "Крайна дата");
  Execute(*dialog);
  // Stops the test before calls[0] is read if nothing was sent.
  ASSERT_EQ(object->calls.size(), 1u);
  // A tolerance of 1e-6 day is under a tenth of a second, so a time wrong by even one second would
  // fail.
  EXPECT_EQ(object->calls[0].dispId, 17);
  // 1 March 2026 08:05:00, the bench's "now", in both.
  EXPECT_NEAR(object->calls[0].args.at(0).r8, 46082.336806, 1e-6);
  EXPECT_NEAR(object->calls[0].args.at(1).r8, 46082.336806, 1e-6);
  // Drops the first call, so that calls[0] below is the one made with the new dates.
  object->calls.clear();
  dialog->setDate(R::kStart, QDate(2009, 1, 1));
  dialog->setDate(R::kEnd, QDate(2009, 1, 31));
  // Comes after both dates are set and before Execute, so the call carries the new days: 39814 is
  // 1 January 2009 and 39844 is 31 January 2009.
  dialog->exchangeOut();
  Execute(*dialog);
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_NEAR(object->calls[0].args.at(0).r8, 39814.336806, 1e-6);
  EXPECT_NEAR(object->calls[0].args.at(1).r8, 39844.336806, 1e-6);
}

// One dialog is executed twice, first with a good answer and then with an error, to show that the
// old values are cleared and not left standing beside the error text.
TEST_F(SumsDialogs, FailedQueryLeavesTheBoxesEmpty) {
  object->replies[62] = {0, {}, "0123,0.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00,311208"};
  auto dialog = Open("CGetLastClosureDlg");
  Execute(*dialog);
  // Proves that the first answer did fill the boxes; without it the empty boxes at the end would
  // prove nothing.
  ASSERT_EQ(dialog->text(CGetLastClosureDlg::kDate), "31-12-08");
  // The failing reply carries a text as well. If it were read, the record box would show 0999, so
  // the check on kRecord covers the new text, while Group(1) and kDate would still hold 1.00 and
  // 31-12-08 if the old values had stayed.
  object->replies[62] = {10003, {}, "0999,1.00"};
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(10003)));
  EXPECT_EQ(dialog->text(CGetLastClosureDlg::kRecord), "");
  EXPECT_EQ(dialog->text(Group(1)), "");
  EXPECT_EQ(dialog->text(CGetLastClosureDlg::kDate), "");
}

// The mode changes both the number of boxes and the meaning of a position: the label "Текущ запис
// ФП" stands fifth of six in plain mode and eighth of nine in restaurant mode. That is why 0005
// goes to DayBox(5) in one fill case above and to DayBox(8) in the other.
TEST_F(SumsDialogs, DayInformationLabelsFollowTheRestaurantMode) {
  const char* plain[] = {"Брой", "Кредит",         "Дебитна карта",
                         "Чек",  "Текущ запис ФП", "Последен бон"};
  const char* restaurant[] = {"Брой",         "Плащане1",       "Плащане2",
                              "Плащане3",     "Плащане4",       "ДДС сметка",
                              "Сума поръчки", "Текущ запис ФП", "Последен бон"};
  auto off = Open("CGetDayInfoDlg");
  EXPECT_EQ(off->windowTitle(), "Допълнителна информация за деня");
  for (int n = 0; n < 6; ++n) EXPECT_EQ(off->caption(Day::kFirstLabel + n), plain[n]);
  // Set before the second Open, since the labels and the shown boxes are checked on the dialog
  // opened under the new mode.
  g_restaurantMode = 1;
  auto on = Open("CGetDayInfoDlg");
  // Label n and box n are counted from 0 here, so box n is DayBox(n + 1). The last three boxes,
  // hidden in plain mode, must now be shown too.
  for (int n = 0; n < 9; ++n) {
    EXPECT_EQ(on->caption(Day::kFirstLabel + n), restaurant[n]);
    EXPECT_TRUE(on->controlShown(Day::kFirstBox + n));
  }
}

TEST_F(SumsDialogs, CaptionsAndTaxGroupLabelsSetOnOpening) {
  const std::pair<const char*, const char*> captions[] = {
      {"CGetCurrentTaxesDlg", "Информация за нето сумите за деня"},
      {"CGetCurrentSumsDlg", "Информация за сумите за деня"},
      {"CGetCurrentTaxRatesDlg", "Текущи данъчни ставки"},
      {"CGetLastClosureDlg", "Информация за последния фискален запис"},
      {"CGetBonInfoDlg", "Информация за бон"},
  };
  for (const auto& [dialogClass, caption] : captions) {
    auto dialog = Open(dialogClass);
    EXPECT_EQ(dialog->windowTitle(), caption);
    EXPECT_EQ(dialog->caption(CommandDialog::kExecuteId), "Изпълнение");
  }
  // Label ids run on by group number just as the box ids do, so kFirstGroupLabel + 8 belongs to
  // group 8. This dialog shows group 0 even for a model without it, which is why its answers carry
  // a value for group 0 right after the record number.
  auto closure = Open("CGetLastClosureDlg");
  EXPECT_EQ(closure->caption(G::kFirstGroupLabel), "Дан.група 0");
  EXPECT_EQ(closure->caption(G::kFirstGroupLabel + 8), "Дан.група 8");
  EXPECT_TRUE(closure->controlShown(Group(0)));
}

// Each dialog is filled with an answer of realistic width before its texts are measured, so the
// values are checked along with the captions. The rate rows include a negative value to bring the
// stars into the check.
TEST_F(SumsDialogs, TextsShowWhole) {
  const struct {
    const char* dialogClass;
    int dispId;
    const char* answer;
    const char* file;
  } shots[] = {
      {"CGetLastClosureDlg", 62, "0042,0.00,120.50,36.00,0.00,0.00,0.00,0.00,0.00,0.00,150309",
       "last_closure"},
      {"CGetBonInfoDlg", 57, "0.00,12.00,3.60,0.00,0.00,0.00,0.00,0.00,0.00,0,0000000000",
       "bon_info"},
      {"CGetCurrentSumsDlg", 61, "156.50,0.00,20.00,5,7", "current_sums"},
      {"CGetCurrentTaxesDlg", 60, "0.00,100.42,33.03,0,0,0,0,0,0,0", "current_taxes"},
      {"CGetCurrentTaxRatesDlg", 89, "20.00,09.00,-1.00,0.00,0.00,0.00,0.00,0.00",
       "current_tax_rates"},
      {"CGetTaxRatesDlg", 17, "P20.00,09.00,-1.00,0.00,0.00,0.00,0.00,0.00,150109",
       "tax_rates_of_period"},
  };
  for (const auto& shot : shots) {
    // The reply is stored under the call id that the dialog will use, and must be in place before
    // Execute.
    object->replies[shot.dispId] = {0, {}, shot.answer};
    auto dialog = Open(shot.dialogClass);
    Execute(*dialog);
    ExpectTextsFit(*dialog, shot.file);
  }
  // Switched on only after the loop, so the dialogs above are measured in plain mode and the day
  // dialog with its longer set of nine labels. The answer below has nine fields, one for each box.
  g_restaurantMode = 1;
  object->replies[63] = {0, {}, "100.00,20.00,10.00,0.00,0.00,0.00,40.00,0005,17"};
  auto day = Open("CGetDayInfoDlg");
  Execute(*day);
  ExpectTextsFit(*day, "day_info_restaurant");
}

}  // namespace
