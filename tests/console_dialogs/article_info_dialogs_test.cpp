// Article and department queries: the calls, the answer layouts with and without the
// restaurant mode, the three-state checks and the texts changed on opening.
#include "console/dialogs/families/article_info_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using tovrin::ui::CheckState;
using Plu = CGetPluInfoDlg;
using Dept = CGetDeptInfoDlg;

// The tests share one pattern: script the reply under the query's call number (68 for articles, 83
// for departments), open the dialog by class name, press Execute, then read the controls or the
// recorded calls. Settings such as g_restaurantMode are set before Open, because the dialog
// changes its texts while opening.
class ArticleInfoDialogs : public DialogBench {};

// With nothing typed or clicked, the article query sends kind 0 and number 0, and the department
// query sends number 1. By-number is kind 2 and next is kind 1. The article number travels as 32
// bits, so 40000 passes; the department number is a 16-bit argument.
TEST_F(ArticleInfoDialogs, QueriesSendTheirKindAndNumber) {
  // clang-format off
  const CallCase rows[] = {
      {"CGetPluInfoDlg", -1, 4, {}, {}, 68, {I2(0), I4(0), OutText()}},
      {"CGetPluInfoDlg", -1, 4, {{Plu::kNumber, "345"}}, {Plu::kKindByNumber}, 68,
       {I2(2), I4(345), OutText()}},
      // The number goes out with every kind; the library sends it only for a query by number.
      {"CGetPluInfoDlg", -1, 5, {{Plu::kNumber, "7"}}, {Plu::kKindNext}, 68, {I2(1), I4(7), OutText()}},
      {"CGetPluInfoDlg", -1, 5, {{Plu::kNumber, "40000"}}, {Plu::kKindByNumber}, 68,
       {I2(2), I4(40000), OutText()}},
      {"CGetDeptInfoDlg", -1, 4, {}, {}, 83, {I2(1), OutText()}},
      {"CGetDeptInfoDlg", -1, 4, {{Dept::kNumber, "12"}}, {}, 83, {I2(12), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// Cut to 16 bits, 65537 would become 1, a valid department and also the default. The field check
// must therefore stop the value before the call, or the wrong department would be queried without
// notice.
TEST_F(ArticleInfoDialogs, DepartmentNumberOutsideSixteenBitsIsRefused) {
  auto dialog = Open("CGetDeptInfoDlg");
  Execute(*dialog, {{Dept::kNumber, "65537"}});
  EXPECT_TRUE(object->calls.empty());
  // ASSERT rather than EXPECT, since the next line indexes the first box.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 32767.");
}

// An article number the server cannot take fails in the automation layer: a warning box,
// no answer, and the dialog goes on working.
TEST_F(ArticleInfoDialogs, FailedCallIsShownAndTheDialogStaysUsable) {
  auto dialog = Open("CGetPluInfoDlg");
  // The flag fails one call only: the second press below gets its "OK" without the flag being
  // reset.
  object->failNextCall = true;
  Execute(*dialog);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, tovrin::ui::UiServices::Icon::Warning);
  EXPECT_EQ(dialog->answerText(), "");
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText(), "OK");
}

// One scripted answer and the state it must leave. dispId both keys the reply and tells an article
// case (68) from a department case (83).
struct ArticleFill {
  const char* dialogClass;
  int dispId;
  bool restaurant;
  const char* answer;
  // A leading '2' makes the test expect "ERROR" as the answer text; the other cases expect "OK".
  const char* status;
  std::vector<std::pair<int, const char*>> texts;  // boxes not named stay empty
  std::vector<std::pair<int, CheckState>> checks;  // checks not named stay clear
};

// Each case presses Execute twice on one dialog, first with a priming answer and then with its
// own, and compares every listed box and check. Whatever the priming answer left behind therefore
// shows up as a failure.
TEST_F(ArticleInfoDialogs, AnswersFillBoxesAndChecks) {
  using enum tovrin::ui::CheckState;
  const char* ok = "000000000000";
  // clang-format off
  const ArticleFill cases[] = {
      // The name runs to the line feed, commas and all; the barcode comes next.
      {"CGetPluInfoDlg", 68, false,
       "P,12,15-03-09 10:30,Б,1.50,3.000,4.50,Кафе, голямо\n3800123456789,2,1,10.000,5,1,2", ok,
       {{Plu::kCode, "P"}, {Plu::kResultNumber, "12"}, {Plu::kDate, "15-03-09 10:30"},
        {Plu::kTaxGroup, "Б"}, {Plu::kPrice, "1.50"}, {Plu::kSoldQuantity, "3.000"},
        {Plu::kTotal, "4.50"}, {Plu::kName, "Кафе, голямо"}, {Plu::kBarcode, "3800123456789"},
        {Plu::kDepartment, "2"}, {Plu::kStock, "10.000"}, {Plu::kGoodsGroup, "5"}},
       {{Plu::kFractional, Ticked}, {Plu::kSingleSale, Ticked}, {Plu::kReserved, ThirdState}}},
      // Restaurant pairs; a value outside 0 to 2 or no number clears its check; "ERROR"
      // still fills.
      {"CGetPluInfoDlg", 68, true,
       "P,12,d,В,1.50,2.00,3,4,4.50,8.00,Супа\n,1,5,0,3,x,1", "200000000000",
       {{Plu::kCode, "P"}, {Plu::kResultNumber, "12"}, {Plu::kDate, "d"}, {Plu::kTaxGroup, "В"},
        {Plu::kPrice, "1.50;2.00"}, {Plu::kSoldQuantity, "3;4"}, {Plu::kTotal, "4.50;8.00"},
        {Plu::kName, "Супа"}, {Plu::kDepartment, "1"}, {Plu::kStock, "0"}, {Plu::kGoodsGroup, "3"}},
       {{Plu::kReserved, Ticked}}},
      // A pair cut short shows its first half.
      {"CGetPluInfoDlg", 68, true, "P,12,d,В,1.50", ok,
       {{Plu::kCode, "P"}, {Plu::kResultNumber, "12"}, {Plu::kDate, "d"}, {Plu::kTaxGroup, "В"},
        {Plu::kPrice, "1.50"}},
       {}},
      {"CGetPluInfoDlg", 68, false, "F", ok, {{Plu::kCode, "F"}}, {}},
      // Field 2 is not shown.
      {"CGetDeptInfoDlg", 83, false, "P,3,Хляб, бял\nБ,1.20,10.000,12.00,7,1,0,2", ok,
       {{Dept::kCode, "P"}, {Dept::kName, "Хляб, бял"}, {Dept::kTaxGroup, "Б"},
        {Dept::kPrice, "1.20"}, {Dept::kSoldQuantity, "10.000"}, {Dept::kTotal, "12.00"},
        {Dept::kGoodsGroup, "7"}},
       {{Dept::kSingleSale, Ticked}, {Dept::kFreePriceForbidden, ThirdState}}},
      {"CGetDeptInfoDlg", 83, false, "P,3,Хляб\nБ,1.20,1,1,7,5,1,0", ok,
       {{Dept::kCode, "P"}, {Dept::kName, "Хляб"}, {Dept::kTaxGroup, "Б"}, {Dept::kPrice, "1.20"},
        {Dept::kSoldQuantity, "1"}, {Dept::kTotal, "1"}, {Dept::kGoodsGroup, "7"}},
       {{Dept::kFractional, Ticked}}},
      // Restaurant: sums first, then the article number in the price box; the hidden third
      // check is set all the same.
      {"CGetDeptInfoDlg", 83, true, "P,3,Супа\nВ,2.000,7.00,15,4,1,1,1", ok,
       {{Dept::kCode, "P"}, {Dept::kName, "Супа"}, {Dept::kTaxGroup, "В"},
        {Dept::kSoldQuantity, "2.000"}, {Dept::kTotal, "7.00"}, {Dept::kPrice, "15"},
        {Dept::kGoodsGroup, "4"}},
       {{Dept::kSingleSale, Ticked}, {Dept::kFractional, Ticked}, {Dept::kFreePriceForbidden, Ticked}}},
  };
  // clang-format on
  const std::vector<int> pluTexts{Plu::kCode,    Plu::kResultNumber, Plu::kDate,  Plu::kTaxGroup,
                                  Plu::kPrice,   Plu::kSoldQuantity, Plu::kTotal, Plu::kName,
                                  Plu::kBarcode, Plu::kDepartment,   Plu::kStock, Plu::kGoodsGroup};
  // The id lists are walked in full for each case, so a box or check that a case leaves out is
  // tested as empty or clear. A new result control has to be added here, or no case will look at
  // it.
  const std::vector<int> pluChecks{Plu::kSingleSale, Plu::kFractional, Plu::kReserved};
  const std::vector<int> deptTexts{Dept::kCode,      Dept::kTaxGroup,     Dept::kPrice,
                                   Dept::kName,      Dept::kSoldQuantity, Dept::kTotal,
                                   Dept::kGoodsGroup};
  // The third check is read in restaurant mode too, although the dialog hides it there.
  const std::vector<int> deptChecks{Dept::kSingleSale, Dept::kFractional,
                                    Dept::kFreePriceForbidden};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialogClass) + (c.restaurant ? " restaurant " : " ") + c.answer);
    // Set for each case, so that the mode of the case before does not carry over, and ahead of
    // Open, which picks the texts by it.
    g_restaurantMode = c.restaurant;
    // The status holds for both presses, so in the "ERROR" case the priming answer arrives under
    // an error as well.
    object->status = c.status;
    auto dialog = Open(c.dialogClass);
    // A first answer ticks every check, so the second run shows that each is cleared first.
    object->replies[c.dispId] = {
        0,
        {},
        c.dispId == 68 ? "P,1,d,А,1,1,1,1,1,1,n\n1,1,1,1,1,1,1" : "P,1,n\nА,1,1,1,1,1,1,1,1"};
    // One priming answer serves both article layouts because the name runs to the line feed. In
    // restaurant mode the six 1s are three pairs and the name is "n"; otherwise three of them are
    // price, quantity and total, and the name becomes "1,1,1,n". The fields after the line feed
    // stay in place either way.
    Execute(*dialog);
    object->replies[c.dispId] = {0, {}, c.answer};
    Execute(*dialog);
    EXPECT_EQ(dialog->answerText(), c.status[0] == '2' ? "ERROR" : "OK");
    const bool plu = c.dispId == 68;
    std::map<int, std::string> texts;
    // Copied to a map so that the loop below can ask whether the case names an id; an absent id
    // means an empty box.
    for (const auto& [id, text] : c.texts) texts[id] = text;
    for (int id : plu ? pluTexts : deptTexts)
      EXPECT_EQ(dialog->text(id).toStdString(), texts.count(id) ? texts[id] : "") << "box " << id;
    std::map<int, CheckState> checks(c.checks.begin(), c.checks.end());
    for (int id : plu ? pluChecks : deptChecks)
      EXPECT_EQ(dialog->checkState(id), checks.count(id) ? checks[id] : Clear) << "check " << id;
  }
}

// A non-zero result must wipe what an earlier good answer filled in, the third state of a check
// included.
TEST_F(ArticleInfoDialogs, FailedQueryClearsEveryResult) {
  auto dialog = Open("CGetPluInfoDlg");
  object->replies[68] = {0, {}, "P,1,d,А,1,1,1,n\n1,1,2,1,1,1,1"};
  Execute(*dialog);
  // Makes sure there is something to clear. The third field after the line feed is 2, which gives
  // this check its third state; without that, the clear checks at the end would prove nothing.
  ASSERT_EQ(dialog->checkState(Plu::kFractional), tovrin::ui::ThirdState);
  // The text is the same as before and only the result differs, so the empty controls come from
  // the result and not from an empty answer.
  object->replies[68] = {10003, {}, "P,1,d,А,1,1,1,n\n1,1,2,1,1,1,1"};
  Execute(*dialog);
  EXPECT_EQ(dialog->text(Plu::kCode), "");
  for (int id : {Plu::kSingleSale, Plu::kFractional, Plu::kReserved})
    EXPECT_EQ(dialog->checkState(id), tovrin::ui::Clear) << id;
}

// The number box is locked from the start, opens on the by-number choice and locks again on
// another kind. Locking does not keep the number out of the call: a 7 typed with kKindNext is
// still sent, as the first test shows.
TEST_F(ArticleInfoDialogs, ArticleNumberIsEditableOnlyForAQueryByNumber) {
  auto dialog = Open("CGetPluInfoDlg");
  EXPECT_EQ(dialog->windowTitle(), "Информация за артикули");
  EXPECT_FALSE(dialog->controlShown(Plu::kKindFirstSold));
  EXPECT_EQ(dialog->caption(Plu::kReserved), "Резервиран");
  EXPECT_TRUE(dialog->controlReadOnly(Plu::kNumber));
  dialog->click(Plu::kKindByNumber);
  EXPECT_FALSE(dialog->controlReadOnly(Plu::kNumber));
  dialog->click(Plu::kKindNext);
  EXPECT_TRUE(dialog->controlReadOnly(Plu::kNumber));
}

// A new dialog is opened for each mode, after the mode is set. The price label turns into an
// article number label because the restaurant answer puts that number in the price box.
TEST_F(ArticleInfoDialogs, DepartmentTextsFollowTheRestaurantMode) {
  for (bool restaurant : {false, true}) {
    SCOPED_TRACE(restaurant);
    g_restaurantMode = restaurant;
    auto dialog = Open("CGetDeptInfoDlg");
    EXPECT_EQ(dialog->windowTitle(), "Информация за департамент");
    EXPECT_EQ(dialog->caption(Dept::kPriceLabel), restaurant ? "Номер ПЛУ" : "Цена");
    EXPECT_EQ(dialog->caption(Dept::kFractional),
              restaurant ? "Печат на втори бон" : "Дробно количество");
    EXPECT_EQ(dialog->controlShown(Dept::kFreePriceForbidden), !restaurant);
  }
}

// The dialogs are filled with an answer before the fit is checked, so the boxes hold text as well
// as the captions. The department dialog is checked again in restaurant mode, where its captions
// and its answer layout differ.
TEST_F(ArticleInfoDialogs, TextsShowWhole) {
  g_deviceModel = 4;
  object->replies[68] = {0,
                         {},
                         "P,12,15-03-09 10:30,Б,1.50,3.000,4.50,Кафе, голямо\n"
                         "3800123456789,2,1,10.000,5,1,2"};
  auto plu = Open("CGetPluInfoDlg");
  Execute(*plu);
  ExpectTextsFit(*plu, "plu_info");
  object->replies[83] = {0, {}, "P,3,Хляб, бял\nБ,1.20,10.000,12.00,7,1,0,2"};
  auto dept = Open("CGetDeptInfoDlg");
  Execute(*dept);
  ExpectTextsFit(*dept, "dept_info");
  // The mode and the reply change together, before the third dialog opens. In this field order
  // 2.000 is the quantity, 7.00 the total and 15 the article number, which lands in the price box.
  g_restaurantMode = 1;
  object->replies[83] = {0, {}, "P,3,Супа\nВ,2.000,7.00,15,4,1,1,1"};
  auto restaurant = Open("CGetDeptInfoDlg");
  Execute(*restaurant);
  ExpectTextsFit(*restaurant, "dept_info_restaurant");
}

}  // namespace
