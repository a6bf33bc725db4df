// Free, article, currency and department sales and the subtotal.
#include "console/dialogs/families/sale_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using S = CSaleDlg;
using P = CSalePluDlg;
using T = CSubTotalDlg;

// Several tests set globals such as the device model or tax groups before calling Open, since the
// dialogs take their defaults and visible fields from them. The recorded calls and the fields are
// checked after that.
class SaleDialogs : public DialogBench {};

// Argument order differs between the calls: Sale takes price before quantity, while SalePlu and
// SaleDept put the price last. A second text line is joined to the first with a line break only
// when typed. For currency the amount has three decimals and the percent is padded to five
// characters, so 3 becomes "03.00" and -5 becomes "-5.00". A quantity of 0 drops the "*amount"
// part, leaving "2,03.00".
TEST_F(SaleDialogs, CallsFromTypedInput) {
  // clang-format off
  const CallCase rows[] = {
      // Sale(text, tax group, price, quantity, percent); the default tax group is "Б".
      {"CSaleDlg", -1, 8, {{S::kLine1, "Хляб"}}, {}, 16,
       {Text("Хляб"), Text("Б"), R8(1), R8(1), R8(0)}},
      {"CSaleDlg", -1, 8,
       {{S::kLine1, "Хляб"}, {S::kLine2, "бял"}, {S::kQuantity, "2.5"}, {S::kPrice, "1.20"},
        {S::kTaxGroup, "А"}, {S::kPercent, "-10"}},
       {}, 16, {Text("Хляб\nбял"), Text("А"), R8(1.2), R8(2.5), R8(-10)}},
      {"CSaleAndDisplayDlg", -1, 8,
       {{CSaleAndDisplayDlg::kText, "Мляко"}, {CSaleAndDisplayDlg::kPrice, "2.35"}},
       {}, 20, {Text("Мляко"), Text("Б"), R8(2.35), R8(1), R8(0)}},
      // SalePlu(number, quantity, percent, price): the price only with models 7 and 8.
      {"CSalePluDlg", P::kArticleSale, 4, {{P::kNumber, "25"}, {P::kQuantity, "3"}}, {}, 93,
       {I4(25), R8(3), R8(0), R8(0)}},
      {"CSalePluDlg", P::kArticleSale, 7,
       {{P::kNumber, "70000"}, {P::kPercent, "5"}, {P::kPrice, "3.5"}}, {}, 93,
       {I4(70000), R8(1), R8(5), R8(3.5)}},
      // Currency sale: raw command 169 with number, "*amount" and ",percent" when not 0.
      {"CSalePluDlg", P::kCurrencySale, 8, {{P::kNumber, "2"}, {P::kQuantity, "10"}}, {}, 58,
       {I2(169), Text("2*10.000"), OutText()}},
      {"CSalePluDlg", P::kCurrencySale, 8,
       {{P::kNumber, "2"}, {P::kQuantity, "10"}, {P::kPercent, "-5"}}, {}, 58,
       {I2(169), Text("2*10.000,-5.00"), OutText()}},
      {"CSalePluDlg", P::kCurrencySale, 8,
       {{P::kNumber, "2"}, {P::kQuantity, "0"}, {P::kPercent, "3"}}, {}, 58,
       {I2(169), Text("2,03.00"), OutText()}},
      {"CSalePluDlg", P::kCurrencySale, 8, {{P::kNumber, "2"}, {P::kQuantity, "0"}}, {}, 58,
       {I2(169), Text("2"), OutText()}},
      // SaleDept(department, quantity, percent, price).
      {"CSaleDeptDlg", -1, 8, {{SaleDeptRow::kNumber, "4"}}, {}, 85,
       {I2(4), R8(1), R8(0), R8(0)}},
      {"CSaleDeptDlg", -1, 8,
       {{SaleDeptRow::kNumber, "-32768"}, {SaleDeptRow::kQuantity, "0.5"},
        {SaleDeptRow::kPercent, "10"}, {SaleDeptRow::kPrice, "4.99"}},
       {}, 85, {I2(-32768), R8(0.5), R8(10), R8(4.99)}},
      // SubTotal(print, display, percent, out-text).
      {"CSubTotalDlg", -1, 8, {}, {}, 21, {I2(0), I2(0), R8(0), OutText()}},
      {"CSubTotalDlg", -1, 8, {{T::kPercent, "-2.5"}}, {T::kPrint, T::kShow}, 21,
       {I2(1), I2(1), R8(-2.5), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

TEST_F(SaleDialogs, PriceFieldOnlyForModelsSevenAndEight) {
  for (int model : {4, 5, 7, 8}) {
    // The model must be set before the dialog is opened, so each pass opens a new one.
    g_deviceModel = model;
    auto dialog = Open("CSalePluDlg", P::kArticleSale);
    EXPECT_EQ(dialog->controlShown(P::kPrice), model >= 7) << model;
  }
  // One class serves both sales, and the mode passed to Open decides the title.
  EXPECT_EQ(Open("CSalePluDlg", P::kArticleSale)->windowTitle(), "Продажба на артикул");
  EXPECT_EQ(Open("CSalePluDlg", P::kCurrencySale)->windowTitle(), "Продажба на валута");
}

// groups needs ten entries in every row because the test indexes it from 0 to 9. shown lists the
// digits of the visible groups in rising order, so "1234" means groups 1 to 4.
struct SubtotalCase {
  unsigned count;
  bool hasZero;
  const char* answer;
  const char* status;
  const char* subtotal;
  std::vector<QString> groups;  // groups 0 to 9 as stored
  const char* shown;            // visible groups
};

// The first answer field is the subtotal. The second goes to group 0 when that group exists and
// otherwise to group 1, so ",0.50" fills group 0 in the fourth case while ",1.00" fills group 1 in
// the first. Filling does not depend on visibility: in the last case the sixth field, 6, lands in
// the hidden group 5.
TEST_F(SaleDialogs, SubtotalFillsSumAndTaxGroups) {
  // clang-format off
  const SubtotalCase cases[] = {
      {8, false, "100.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00,9.00", "000000000000",
       "100.00", {"", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00"},
       "12345678"},
      // The all-nine reading: group 9 takes its field though hidden; "ERROR" fills too.
      {8, false, "5.00,1,2,3", "200000000000", "5.00",
       {"", "1", "2", "3", "", "", "", "", "", ""}, "12345678"},
      {8, false, "100.00", "000000000000", "100.00", {"", "", "", "", "", "", "", "", "", ""},
       "12345678"},
      // With tax group 0 its field takes the second answer field.
      {9, true, "7.00,0.50,1.00,2.00", "000000000000", "7.00",
       {"0.50", "1.00", "2.00", "", "", "", "", "", "", ""}, "0123456789"},
      {3, false, "1,2,3,4,5,6", "000000000000", "1",
       {"", "2", "3", "4", "5", "6", "", "", "", ""}, "1234"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Both tax settings are assigned for every case, so none inherits the previous one's, and
    // before Open, because they decide which groups are shown.
    g_taxGroupCount = static_cast<uint8_t>(c.count);
    g_hasTaxGroup0 = c.hasZero;
    object->replies[21] = {0, {}, c.answer};
    object->status = c.status;
    auto dialog = Open("CSubTotalDlg");
    Execute(*dialog);
    EXPECT_EQ(dialog->text(T::kSubtotal), c.subtotal);
    std::string shown;
    for (int g = 0; g <= 9; ++g) {
      EXPECT_EQ(dialog->text(T::kFirstGroupField + g), c.groups[g]) << "group " << g;
      // Groups are single digits, so adding g to '0' gives the right character; the loop must not
      // go past 9.
      if (dialog->controlShown(T::kFirstGroupField + g)) shown += char('0' + g);
    }
    EXPECT_EQ(shown, c.shown);
    // The caption of group 9 is checked in every case, including those where the group is hidden.
    EXPECT_EQ(dialog->caption(T::kFirstGroupLabel + 9), "Дан.група 9");
  }
}

TEST_F(SaleDialogs, FreeSaleDefaultsAndKeptTexts) {
  // The default must be in place before the dialogs open. "В" differs from the "Б" that the other
  // sale tests find there, so a fixed letter would be noticed.
  g_defaultTaxGroup = QStringLiteral("В");
  auto sale = Open("CSaleDlg");
  EXPECT_EQ(sale->windowTitle(), "Продажба на стока");
  EXPECT_EQ(sale->text(S::kTaxGroup), "В");
  EXPECT_EQ(sale->number(S::kQuantity), 1.0);
  // The sale with display takes its tax group from the same default.
  EXPECT_EQ(Open("CSaleAndDisplayDlg")->text(CSaleAndDisplayDlg::kTaxGroup), "В");
}

TEST_F(SaleDialogs, DepartmentSaleTextsShowWhole) {
  ExpectTextsFit(*Open("CSaleDeptDlg"), "sale_dept");
}

}  // namespace
