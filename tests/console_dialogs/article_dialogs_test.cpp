// Article programming, reading and deleting: the calls and raw texts typed input makes,
// and the outputs the printer's answers fill.
#include "console/dialogs/families/article_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using S = CSetPluDataDlg;
using P = CPluDataDlg;
using D = CDeletePluDlg;

class ArticleDialogs : public DialogBench {};

struct ArticleCase {
  bool restaurant;
  CallCase call;
};

TEST_F(ArticleDialogs, CallsFromTypedInput) {
  const std::vector<std::pair<int, QString>> milk = {
      {S::kTaxGroup, "Б"}, {S::kNumber, "12"},   {S::kPrice, "1.5"}, {S::kPrice2, "2"},
      {S::kName, "Milk"},  {S::kBarcode, "123"}, {S::kStock, "10.6"}};
  // clang-format off
  const ArticleCase rows[] = {
      // Restaurant: raw command 107; without fractional quantity the stock is rounded.
      {true, {"CSetPluDataDlg", -1, 4, milk, {}, 58,
              {I2(107), Text("PБ12,01.50,02.00,Milk\n123,1,1,10.600,1,0,1"), OutText()}}},
      {true, {"CSetPluDataDlg", -1, 5, milk, {S::kFractional}, 58,
              {I2(107), Text("PБ12,01.50,02.00,Milk\n123,1,0,11,1,0,1"), OutText()}}},
      // No tax group: nothing stands in its place and the rest of the text still goes.
      {true, {"CSetPluDataDlg", -1, 4, {{S::kNumber, "3"}, {S::kName, "Tea"}}, {}, 58,
              {I2(107), Text("P3,00.00,00.00,Tea\n,1,1,0.000,1,0,1"), OutText()}}},
      // Without all data the extra fields are not sent, whatever they hold.
      {false, {"CSetPluDataDlg", -1, 4, {{S::kNumber, "70000"}, {S::kTaxGroup, "В"},
                                         {S::kPrice, "2.35"}, {S::kName, "Хляб"},
                                         {S::kStock, "5"}, {S::kDepartment, "3"}},
               {}, 86, {I4(70000), Text("В"), R8(2.35), Text("Хляб"), Text(""), OutText()}}},
      {false, {"CSetPluDataDlg", -1, 5,
               {{S::kNumber, "12"}, {S::kTaxGroup, "Б"}, {S::kPrice, "1.5"}, {S::kName, "Milk"},
                {S::kBarcode, "123"}, {S::kStock, "5"}, {S::kDepartment, "65535"},
                {S::kGoodsGroup, "2"}},
               {S::kAllData, S::kSingleSale, S::kReserved}, 87,
               {I4(12), Text("Б"), R8(1.5), Text("Milk"), Text("123"), I2(-1), R8(5), I2(2),
                I2(1), I2(1), I2(0), OutText()}}},
      // Reading: the query choice gives the text; the number goes as typed.
      {false, {"CPluDataDlg", 0, 8, {{P::kNumber, "0025"}}, {P::kByNumber}, 58,
               {I2(107), Text("R0025"), OutText()}}},
      {false, {"CPluDataDlg", 0, 8, {}, {P::kByNumber}, 58, {I2(107), Text(""), OutText()}}},
      {false, {"CPluDataDlg", 0, 7, {{P::kNumber, "7"}}, {P::kByNumber, P::kFirstSold}, 58,
               {I2(107), Text("F1"), OutText()}}},
      {false, {"CPluDataDlg", 0, 8, {}, {P::kFirstProgrammed}, 58,
               {I2(107), Text("F"), OutText()}}},
      {false, {"CPluDataDlg", 0, 8, {}, {P::kNext}, 58, {I2(107), Text("N"), OutText()}}},
      {false, {"CPluDataDlg", 0, 8, {}, {}, 58, {I2(107), Text(""), OutText()}}},
      // Programming: joined as typed, an empty reserved field sent as 1.
      {false, {"CPluDataDlg", 1, 8,
               {{P::kTaxGroup, "1"}, {P::kIndex, "25"}, {P::kUnitPrice, "1.5"},
                {P::kName, "Milk, fresh"}, {P::kBarcode, "123"}, {P::kDepartment, "2"},
                {P::kStock, "12.5"}},
               {}, 58, {I2(107), Text("P125,1.5,Milk, fresh\n123,2,1,12.5"), OutText()}}},
      {false, {"CPluDataDlg", 1, 8, {{P::kReserved, "0"}}, {}, 58,
               {I2(107), Text("P,,\n,,0,"), OutText()}}},
      // Deleting: all whatever the range holds, else the range.
      {false, {"CDeletePluDlg", -1, 4, {{D::kFrom, "5"}, {D::kTo, "9"}}, {D::kAll}, 67,
               {I2(1), I4(5), I4(9), OutText()}}},
      {false, {"CDeletePluDlg", -1, 8, {{D::kFrom, "5"}, {D::kTo, "3"}}, {}, 67,
               {I2(0), I4(5), I4(3), OutText()}}},
  };
  // clang-format on
  for (const auto& row : rows) {
    g_restaurantMode = row.restaurant;
    ExpectCall(row.call);
  }
}

TEST_F(ArticleDialogs, RefusedInputSendsNothing) {
  struct Refusal {
    bool restaurant;
    std::vector<std::pair<int, QString>> typed;
    std::vector<int> clicked;  // before typing
    const char* prompt;
  };
  // clang-format off
  const Refusal cases[] = {
      // A 16-bit department gets the range prompt instead of losing its high bits.
      {false, {{S::kName, "Milk"}, {S::kDepartment, "65536"}}, {S::kAllData},
       "Please enter an integer between 0 and 65535."},
      {true, {{S::kName, "Milk"}, {S::kGoodsGroup, "70000"}}, {},
       "Please enter an integer between 0 and 65535."},
      {false, {{S::kNumber, "-1"}}, {}, "Please enter a positive integer."},
      {true, {{S::kPrice2, "x"}}, {}, "Please enter a number."},
      {true, {{S::kNumber, "12"}}, {}, "Enter PLU Name"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    g_restaurantMode = c.restaurant;
    ui.boxes.clear();
    object->calls.clear();
    auto dialog = Open("CSetPluDataDlg");
    dialog->setText(S::kCode, "P");  // the outputs of an earlier press stay
    dialog->exchangeOut();
    for (int id : c.clicked) dialog->click(id);
    for (const auto& [id, text] : c.typed) dialog->typeText(id, text);
    dialog->click(CommandDialog::kExecuteId);
    EXPECT_TRUE(object->calls.empty());
    EXPECT_EQ(ui.boxTexts().join("|").toStdString(), c.prompt);
    EXPECT_EQ(dialog->text(S::kCode), "P");
  }
}

TEST_F(ArticleDialogs, AllDataCheckEnablesTheExtraFieldsOutsideRestaurantMode) {
  auto dialog = Open("CSetPluDataDlg");
  EXPECT_EQ(dialog->caption(S::kReserved), "Резервиран");
  EXPECT_FALSE(dialog->controlShown(S::kPrice2));
  EXPECT_FALSE(dialog->controlEnabled(S::kDepartment));
  dialog->click(S::kAllData);
  EXPECT_TRUE(dialog->controlEnabled(S::kDepartment));
  EXPECT_TRUE(dialog->controlEnabled(S::kReserved));
  dialog->click(S::kAllData);
  EXPECT_FALSE(dialog->controlEnabled(S::kStock));

  g_restaurantMode = 1;
  auto restaurant = Open("CSetPluDataDlg");
  EXPECT_TRUE(restaurant->controlShown(S::kPrice2));
  EXPECT_FALSE(restaurant->controlShown(S::kAllData));
  EXPECT_TRUE(restaurant->controlEnabled(S::kStock));
  ExpectTextsFit(*restaurant, "article_programming_dialog_restaurant");
}

TEST_F(ArticleDialogs, AnswersFillTheOutputs) {
  const char* ok = "000000000000";
  const char* syntaxError = "200000000000";  // outputs are filled after "ERROR" as well
  // clang-format off
  const FillCase cases[] = {
      // Programming: the code and the free places.
      {"CSetPluDataDlg", 86, false, 8, false, {}, "P,1975", syntaxError,
       {{S::kCode, "P"}, {S::kFreeArticles, "1975"}}, {}},
      {"CDeletePluDlg", 67, false, 8, false, {}, "P,1975", ok,
       {{D::kCode, "P"}, {D::kFreeArticles, "1975"}}, {}},
      {"CPluDataDlg", 58, false, 8, false, {}, "P,1974", syntaxError,
       {{P::kCode, "P"}, {P::kFreePlaces, "1974"}}, {}, 1},
      // Reading: the name runs to the line feed, commas included.
      {"CPluDataDlg", 58, false, 8, false, {},
       "P,25,01-02-05 10:00,1,1.50,3.000,4.50,Milk, fresh\n123,1,0,12.000", ok,
       {{P::kCode, "P"}, {P::kIndex, "25"}, {P::kDateTime, "01-02-05 10:00"},
        {P::kTaxGroup, "1"}, {P::kUnitPrice, "1.50"}, {P::kSoldQuantity, "3.000"},
        {P::kSoldSum, "4.50"}, {P::kName, "Milk, fresh"}, {P::kBarcode, "123"},
        {P::kDepartment, "1"}, {P::kReserved, "0"}, {P::kStock, "12.000"}},
       {P::kRefundQuantity, P::kRefundSum, P::kFreePlaces}, 0},
      // The emulator's longer line: fields after the stock are not shown.
      {"CPluDataDlg", 58, false, 8, false, {},
       "P,7,01-02-05 10:00,Б,2.00,0.000,0.00,Хляб\n,2,1,5.000,1,0,1", ok,
       {{P::kCode, "P"}, {P::kIndex, "7"}, {P::kDateTime, "01-02-05 10:00"},
        {P::kTaxGroup, "Б"}, {P::kUnitPrice, "2.00"}, {P::kSoldQuantity, "0.000"},
        {P::kSoldSum, "0.00"}, {P::kName, "Хляб"}, {P::kDepartment, "2"},
        {P::kReserved, "1"}, {P::kStock, "5.000"}},
       {}, 0},
      // Any other code fills the code alone.
      {"CPluDataDlg", 58, false, 8, false, {}, "F,1975", ok, {{P::kCode, "F"}}, {}, 0},
      {"CPluDataDlg", 58, false, 8, false, {}, "P,25", ok,
       {{P::kCode, "P"}, {P::kIndex, "25"}}, {}, 0},
  };
  // clang-format on
  for (const auto& c : cases) ExpectFill(c);

  // With refund sums their two fields come before the name.
  g_hasRefundSums = 1;
  // clang-format off
  ExpectFill({"CPluDataDlg", 58, false, 8, false, {},
              "P,25,d,1,1.50,3,4.50,1,0.75,Milk\n123,1,0,12", ok,
              {{P::kCode, "P"}, {P::kIndex, "25"}, {P::kDateTime, "d"}, {P::kTaxGroup, "1"},
               {P::kUnitPrice, "1.50"}, {P::kSoldQuantity, "3"}, {P::kSoldSum, "4.50"},
               {P::kRefundQuantity, "1"}, {P::kRefundSum, "0.75"}, {P::kName, "Milk"},
               {P::kBarcode, "123"}, {P::kDepartment, "1"}, {P::kReserved, "0"},
               {P::kStock, "12"}},
              {}, 0});
  // clang-format on
  g_hasRefundSums = 0;
}

TEST_F(ArticleDialogs, ReadAndProgramModesShapeTheDialog) {
  auto read = Open("CPluDataDlg", 0);
  EXPECT_EQ(read->windowTitle(), "Информация за PLU");
  EXPECT_FALSE(read->controlShown(P::kNumber));
  EXPECT_FALSE(read->controlShown(P::kFreePlaces));
  EXPECT_FALSE(read->controlShown(P::kRefundSum));
  EXPECT_TRUE(read->controlShown(P::kSoldSum));
  read->click(P::kByNumber);
  EXPECT_TRUE(read->controlShown(P::kNumber));
  read->click(P::kNext);
  EXPECT_FALSE(read->controlShown(P::kNumber));
  EXPECT_EQ(read->caption(P::kByNumber), "По номер");
  read->click(P::kByNumber);
  ExpectTextsFit(*read, "plu_data_read");
  // A mode other than program reads: such a dialog never programs.
  EXPECT_EQ(Open("CPluDataDlg", 2)->windowTitle(), "Информация за PLU");

  auto program = Open("CPluDataDlg", 1);
  EXPECT_EQ(program->windowTitle(), "Програмиране на PLU");
  for (int id : {P::kQuery, P::kNumber, P::kDateTime, P::kSoldQuantity, P::kSalesLabel})
    EXPECT_FALSE(program->controlShown(id)) << id;
  EXPECT_TRUE(program->controlShown(P::kFreePlaces));
  ExpectTextsFit(*program, "plu_data_program");
  // Inputs in one mode are outputs in the other: the frame empties only the outputs.
  program->typeText(P::kIndex, "25");
  read->typeText(P::kIndex, "25");
  object->replies[58] = {0, {}, "F"};
  Execute(*program);
  Execute(*read);
  EXPECT_EQ(program->text(P::kIndex), "25");
  EXPECT_EQ(read->text(P::kIndex), "");
}

}  // namespace
