// Department programming and reading: the calls and raw texts typed input makes, and the
// outputs the printer's answers fill.
#include "console/dialogs/families/department_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using S = CSetDeptDataDlg;
using R = CDeptDataDlg;

class DepartmentDialogs : public DialogBench {};

// Numbers from 32768 up travel as the negative 16-bit value with the same bits: 65535 as -1 and
// 40000 as 40000 - 65536 = -25536. The three check boxes open as 0, 1, 0, and clicking each once
// gives 1, 0, 1. The read number is sent as typed, so "05" gives R05, and a blank one gives R
// alone. In the program text a line feed, not a comma, ends the name.
TEST_F(DepartmentDialogs, CallsFromTypedInput) {
  // Goods group and check boxes are left alone, so this row also pins their opening values: 1,
  // then 0, 1, 0.
  const std::vector<std::pair<int, QString>> drinks = {
      {S::kNumber, "3"}, {S::kTaxGroup, "Б"}, {S::kPrice, "12"}, {S::kName, "Drinks"}};
  // clang-format off
  const std::pair<bool, CallCase> rows[] = {
      {false, {"CSetDeptDataDlg", -1, 4, drinks, {}, 84,
               {I2(3), Text("Б"), Text("Drinks"), R8(12), I2(1), I2(0), I2(1), I2(0),
                OutText()}}},
      {false, {"CSetDeptDataDlg", -1, 5, {{S::kNumber, "65535"}, {S::kGoodsGroup, "40000"}},
               {S::kSingleSale, S::kFractional, S::kFreePriceForbidden}, 84,
               {I2(-1), Text(""), Text(""), R8(0), I2(-25536), I2(1), I2(0), I2(1),
                OutText()}}},
      // Restaurant: the price field takes an article number; no free-price flag.
      {true, {"CSetDeptDataDlg", -1, 4, {{S::kNumber, "3"}, {S::kPrice, "25"}}, {}, 84,
              {I2(3), Text(""), Text(""), R8(25), I2(1), I2(0), I2(1), I2(0), OutText()}}},
      {false, {"CDeptDataDlg", 0, 8, {}, {}, 58, {I2(131), Text("R"), OutText()}}},
      {false, {"CDeptDataDlg", 0, 7, {{R::kNumber, "05"}}, {}, 58,
               {I2(131), Text("R05"), OutText()}}},
      {false, {"CDeptDataDlg", 1, 8,
               {{R::kIndex, "5"}, {R::kName, "Drinks"}, {R::kTaxGroup, "1"},
                {R::kUnitPrice, "2.50"}, {R::kMaxDigits, "6"}},
               {}, 58, {I2(131), Text("P5,Drinks\n1,2.50,6"), OutText()}}},
  };
  // clang-format on
  for (const auto& [restaurant, row] : rows) {
    // Set before ExpectCall, which opens the dialog. The last rows are plain ones, so the test
    // ends with the mode off.
    g_restaurantMode = restaurant;
    ExpectCall(row);
  }
}

// 65539 is 65536 + 3, so cut to 16 bits it would pass for department 3. Both fields must refuse it
// before a call goes out, while 65535 is still taken, as the rows above show.
TEST_F(DepartmentDialogs, SixteenBitNumbersGetTheRangePrompt) {
  for (int id : {S::kNumber, S::kGoodsGroup}) {
    ui.boxes.clear();
    // The fake object serves both rounds, so what the first one recorded must not count in the
    // second.
    object->calls.clear();
    auto dialog = Open("CSetDeptDataDlg");
    Execute(*dialog, {{S::kName, "Drinks"}, {id, "65539"}});
    EXPECT_TRUE(object->calls.empty());
    EXPECT_EQ(ui.boxTexts().join("|").toStdString(),
              "Please enter an integer between 0 and 65535.");
  }
}

TEST_F(DepartmentDialogs, RestaurantLabels) {
  g_restaurantMode = 1;
  auto dialog = Open("CSetDeptDataDlg");
  EXPECT_EQ(dialog->windowTitle(), "Програмиране на департаменти");
  EXPECT_EQ(dialog->caption(S::kPriceLabel), "Номер ПЛУ");
  EXPECT_EQ(dialog->caption(S::kFractional), "Печат на втори бон");
  EXPECT_FALSE(dialog->controlShown(S::kFreePriceForbidden));
  ExpectTextsFit(*dialog, "department_programming_dialog_restaurant");
  // The mode counts when a dialog is opened, so the plain captions are checked on a second dialog.
  g_restaurantMode = 0;
  auto plain = Open("CSetDeptDataDlg");
  EXPECT_EQ(plain->caption(S::kPriceLabel), "Цена");
  EXPECT_TRUE(plain->controlShown(S::kFreePriceForbidden));
}

// After the name come tax group, unit price, sold quantity and sold sum, then the period and
// refund pairs where the flags announce them, and the digits last. An answer starting with F fills
// the code box alone, even when fields follow it.
TEST_F(DepartmentDialogs, AnswersFillTheOutputs) {
  const char* ok = "000000000000";
  // ExpectFill does not set this flag, so it must be on before the rows run. It decides how the
  // tail is read: in "10,25.00,6" the first two are the period pair and only the 6 is the digits.
  g_hasPeriodSums = 1;
  // clang-format off
  const FillCase cases[] = {
      {"CSetDeptDataDlg", 84, false, 8, false, {}, "P,5", "200000000000", {{S::kCode, "P"}},
       {}},
      {"CDeptDataDlg", 58, false, 8, false, {}, "P", ok, {{R::kCode, "P"}}, {}, 1},
      // The name runs to the line feed; the period sums come before the digits.
      {"CDeptDataDlg", 58, false, 8, false, {}, "P,5,Drinks, cold\n1,2.50,3,7.50,10,25.00,6",
       ok,
       {{R::kCode, "P"}, {R::kIndex, "5"}, {R::kName, "Drinks, cold"}, {R::kTaxGroup, "1"},
        {R::kUnitPrice, "2.50"}, {R::kSoldQuantity, "3"}, {R::kSoldSum, "7.50"},
        {R::kPeriodQuantity, "10"}, {R::kPeriodSum, "25.00"}, {R::kMaxDigits, "6"}},
       {R::kRefundQuantity, R::kRefundSum}, 0},
      {"CDeptDataDlg", 58, false, 8, false, {}, "F", ok, {{R::kCode, "F"}}, {}, 0},
      {"CDeptDataDlg", 58, false, 8, false, {}, "F,5,Drinks\n1", ok, {{R::kCode, "F"}}, {}, 0},
  };
  // clang-format on
  for (const auto& c : cases) ExpectFill(c);

  // The refund sums come after the period sums where the model has them.
  g_hasRefundSums = 1;
  // clang-format off
  ExpectFill({"CDeptDataDlg", 58, false, 8, false, {},
              "P,5,Drinks\n1,2.50,3,7.50,10,25.00,1,0.50,6", ok,
              {{R::kCode, "P"}, {R::kIndex, "5"}, {R::kName, "Drinks"}, {R::kTaxGroup, "1"},
               {R::kUnitPrice, "2.50"}, {R::kSoldQuantity, "3"}, {R::kSoldSum, "7.50"},
               {R::kPeriodQuantity, "10"}, {R::kPeriodSum, "25.00"}, {R::kRefundQuantity, "1"},
               {R::kRefundSum, "0.50"}, {R::kMaxDigits, "6"}},
              {}, 0});
  // clang-format on
  g_hasRefundSums = 0;
}

TEST_F(DepartmentDialogs, ModesAndCapabilitiesShapeTheDialog) {
  // With period sums on and refund sums off, the dialog must show the one group without the other,
  // label included.
  g_hasPeriodSums = 1;
  auto read = Open("CDeptDataDlg", 0);
  EXPECT_EQ(read->windowTitle(), "Информация за Департаменти");
  EXPECT_TRUE(read->controlShown(R::kPeriodSum));
  EXPECT_FALSE(read->controlShown(R::kRefundSum));
  EXPECT_FALSE(read->controlShown(R::kRefundsLabel));
  ExpectTextsFit(*read, "dept_data_read");
  g_hasPeriodSums = 0;
  // The temporary dialog lives until the whole expression is done, so it is still open when asked.
  EXPECT_FALSE(Open("CDeptDataDlg", 0)->controlShown(R::kPeriodLabel));

  auto program = Open("CDeptDataDlg", 1);
  EXPECT_EQ(program->windowTitle(), "Програмиране на Департаменти");
  // Programming takes its department from the index field, and it sends no sums, so the read
  // number and the sales boxes have no place here. The digits stay, being the last field of the
  // program text.
  for (int id : {R::kNumber, R::kSalesLabel, R::kSoldSum, R::kPeriodQuantity})
    EXPECT_FALSE(program->controlShown(id)) << id;
  EXPECT_TRUE(program->controlShown(R::kMaxDigits));
  ExpectTextsFit(*program, "dept_data_program");
}

}  // namespace
