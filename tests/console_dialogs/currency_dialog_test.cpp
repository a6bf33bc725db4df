// The currency dialog: program and read texts, its look in each mode and how a read
// answer fills it.
#include "console/dialogs/families/currency_dialog.h"

#include "dialog_bench.h"

namespace {

using namespace expect;
using C = CCurrencyDlg;
// Dispatch id of the dialog's call: the rows expect it and the scripted replies are stored under
// it.
constexpr int kTestPrinter = 58;

class CurrencyDialog : public DialogBench {};

// The arguments are 168, the request text and an empty text by reference for the answer. Rates go
// out with five decimals, zero-padded to two digits before the point: 1.9 becomes 01.90000, and
// 123.456789 is rounded to 123.45679. The name stands last and unquoted, so its own comma does no
// harm. A number left untouched goes out as 1.
TEST_F(CurrencyDialog, ProgramAndReadTexts) {
  // clang-format off
  const CallCase rows[] = {
      {"CCurrencyDlg", C::kProgram, 8,
       {{C::kNumber, "2"}, {C::kSellingRate, "1.95583"}, {C::kBuyingRate, "1.9"}, {C::kName, "EUR"}},
       {}, kTestPrinter, {I2(168), expect::Text("P2,01.95583,01.90000,EUR"), OutText()}},
      {"CCurrencyDlg", C::kProgram, 8,
       {{C::kNumber, "10"}, {C::kSellingRate, "123.456789"}, {C::kName, "ЛИРА, ТУРСКА"}}, {},
       kTestPrinter, {I2(168), expect::Text("P10,123.45679,00.00000,ЛИРА, ТУРСКА"), OutText()}},
      {"CCurrencyDlg", C::kRead, 8, {{C::kNumber, "3"}}, {}, kTestPrinter,
       {I2(168), expect::Text("R3"), OutText()}},
      {"CCurrencyDlg", 2, 8, {}, {}, kTestPrinter,  // any other mode programs
       {I2(168), expect::Text("P1,00.00000,00.00000,"), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

TEST_F(CurrencyDialog, BadInputIsRefusedBeforeAnythingIsSent) {
  const struct {
    int id;
    const char* typed;
    const char* prompt;
  } cases[] = {
      {C::kNumber, "две", "Please enter an integer."},
      {C::kSellingRate, "1,95", "Please enter a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Boxes pile up over the cases, so the last prompt must go. The calls need no clearing, as no
    // case may make one.
    ui.boxes.clear();
    auto dialog = Open("CCurrencyDlg", C::kProgram);
    ASSERT_TRUE(dialog);
    Execute(*dialog, {{c.id, c.typed}, {C::kName, "EUR"}});
    EXPECT_TRUE(object->calls.empty());
    // Joining with "|" makes a second box show up in the compared text, so a match also means that
    // just one box came up.
    EXPECT_EQ(ui.boxTexts().join("|").toStdString(), c.prompt);
  }
}

TEST_F(CurrencyDialog, ReadShowsTheSumsAndOnlyTheNumberIsAnInput) {
  const struct {
    int mode;
    bool sumsShown;
    bool recordEnabled;
  } cases[] = {{C::kRead, true, false}, {C::kProgram, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto dialog = Open("CCurrencyDlg", c.mode);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Валути");
    // The number opens at 1, which is why the untouched program row above sends P1.
    EXPECT_EQ(dialog->integer(C::kNumber), 1);
    EXPECT_TRUE(dialog->controlEnabled(C::kNumber));
    // In read mode the rates and the name are filled by the printer, so the user may not type in
    // them.
    for (int id : {C::kSellingRate, C::kBuyingRate, C::kName})
      EXPECT_EQ(dialog->controlEnabled(id), c.recordEnabled) << id;
    for (int id : {C::kSoldQuantity, C::kSalesSum, C::kBoughtQuantity, C::kPurchasesSum}) {
      EXPECT_EQ(dialog->controlShown(id), c.sumsShown) << id;
      if (c.sumsShown) {
        EXPECT_TRUE(dialog->controlReadOnly(id)) << id;
      }
    }
    ExpectTextsFit(*dialog, c.mode == C::kRead ? "currency_read_open" : "currency_program");
  }
}

// Fields of an answer in order: code, number, selling rate, sold quantity, sales sum, buying rate,
// bought quantity, purchases sum, name. An answer that breaks off early fills the boxes it
// reaches; the texts after that are empty and the rates 0.
TEST_F(CurrencyDialog, ReadAnswerFillsTheRecord) {
  const struct {
    const char* answer;
    const char* status;
    double sell, buy;
    const char* sold;
    const char* sales;
    const char* bought;
    const char* purchases;
    const char* name;
  } cases[] = {
      {"P,2,1.95583,3.000,5.87,1.90000,1.000,1.90,EUR", "000000000000", 1.95583, 1.9, "3.000",
       "5.87", "1.000", "1.90", "EUR"},
      {"P,4,0.10000,0.000,0.00,0.09000,0.000,0.00,ЛИРА, ТУРСКА", "000000000000", 0.1, 0.09, "0.000",
       "0.00", "0.000", "0.00", "ЛИРА, ТУРСКА"},  // a name with a comma reads whole
      {"P,2,1.95583,3.000", "200000000000", 1.95583, 0, "3.000", "", "", "", ""},  // after ERROR
      {"F", "000000000000", 0, 0, "", "", "", "", ""},  // none: nothing of the last read stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    object->replies[kTestPrinter] = {0, {}, c.answer};
    object->status = c.status;
    auto dialog = Open("CCurrencyDlg", C::kRead);
    ASSERT_TRUE(dialog);
    // Leftovers of an earlier read are planted here. With the answer "F" all three must be gone: 0
    // for the rate and empty texts for the other two.
    dialog->setNumber(C::kBuyingRate, 7.5);
    dialog->setText(C::kName, "USD");
    dialog->setText(C::kPurchasesSum, "99.00");
    Execute(*dialog, {{C::kNumber, "2"}});
    EXPECT_DOUBLE_EQ(dialog->number(C::kSellingRate), c.sell);
    EXPECT_DOUBLE_EQ(dialog->number(C::kBuyingRate), c.buy);
    EXPECT_EQ(dialog->text(C::kSoldQuantity).toStdString(), c.sold);
    EXPECT_EQ(dialog->text(C::kSalesSum).toStdString(), c.sales);
    EXPECT_EQ(dialog->text(C::kBoughtQuantity).toStdString(), c.bought);
    EXPECT_EQ(dialog->text(C::kPurchasesSum).toStdString(), c.purchases);
    EXPECT_EQ(dialog->text(C::kName).toStdString(), c.name);
    // The typed number stays: the second answer carries a 4 in that place, yet the box still says
    // 2.
    EXPECT_EQ(dialog->integer(C::kNumber), 2);
    // Comparing with a std::string compares the characters; two plain char pointers would compare
    // addresses.
    if (c.name == std::string("EUR")) ExpectTextsFit(*dialog, "currency_read");
  }
}

}  // namespace
