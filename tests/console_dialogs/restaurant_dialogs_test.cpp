// The waiter dialog: the program texts it sends and how a read answer fills it.
#include "console/dialogs/restaurant_dialogs.h"

#include "dialog_bench.h"

namespace {

using namespace expect;
using W = CWaiterDataDlg;
constexpr int kTestPrinter = 58;

class RestaurantDialogs : public DialogBench {};

TEST_F(RestaurantDialogs, ProgramAndReadTexts) {
  const CallCase rows[] = {
      {"CWaiterDataDlg", W::kProgram, 5,
       {{W::kNumber, "3"}, {W::kName, "Иван"}, {W::kPassword, "12"}, {W::kBrigade, "2"},
        {W::kLinkedWaiter, "0"}},
       {W::kSellsAll}, kTestPrinter,
       {I2(162), expect::Text("P3,Иван\n12,2,1,0,0,0,0"), OutText()}},
      {"CWaiterDataDlg", W::kProgram, 5,
       {{W::kNumber, "7"}, {W::kName, "Мария, Петрова"}, {W::kPassword, "5"}, {W::kLinkedWaiter, "3"}},
       {W::kClosesAll, W::kSellsAllOfBrigade, W::kClosesAllOfBrigade}, kTestPrinter,
       {I2(162), expect::Text("P7,Мария, Петрова\n5,1,0,1,1,1,3"), OutText()}},
      {"CWaiterDataDlg", W::kRead, 5, {{W::kNumber, "4"}}, {}, kTestPrinter,
       {I2(162), expect::Text("R4"), OutText()}},
      {"CWaiterDataDlg", 5, 5, {{W::kNumber, "4"}}, {}, kTestPrinter,  // unknown mode programs
       {I2(162), expect::Text("P4,\n0,1,0,0,0,0,0"), OutText()}},
  };
  for (const auto& row : rows) ExpectCall(row);
}

TEST_F(RestaurantDialogs, ReadFillsTheRecordAndLeavesMissingFieldsReset) {
  struct Case {
    const char* answer;
    const char* name;
    const char* password;
    uint32_t brigade, linked;
    bool sells, closes, sellsBrigade, closesBrigade;
  } cases[] = {
      {"4,0,Иван, Петров\n12,2,1,0,1,0,9", "Иван, Петров", "12", 2, 9, true, false, true, false},
      {"4,0,Иван\n12,3,2", "Иван", "12", 3, 0, false, false, false, false},
      {"4", "", "", 0, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    object->replies[kTestPrinter] = {0, {}, c.answer};
    auto dialog = Open("CWaiterDataDlg", W::kRead);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->text(W::kPassword), "");  // a read shows no default password
    EXPECT_FALSE(dialog->controlEnabled(W::kPassword));
    EXPECT_FALSE(dialog->controlEnabled(W::kName));
    EXPECT_TRUE(dialog->controlEnabled(W::kNumber));
    Execute(*dialog, {{W::kNumber, "4"}});
    EXPECT_EQ(dialog->text(W::kName), c.name);
    EXPECT_EQ(dialog->text(W::kPassword), c.password);
    EXPECT_EQ(dialog->unsignedInt(W::kBrigade), c.brigade);
    EXPECT_EQ(dialog->unsignedInt(W::kLinkedWaiter), c.linked);
    EXPECT_EQ(dialog->checked(W::kSellsAll), c.sells);
    EXPECT_EQ(dialog->checked(W::kClosesAll), c.closes);
    EXPECT_EQ(dialog->checked(W::kSellsAllOfBrigade), c.sellsBrigade);
    EXPECT_EQ(dialog->checked(W::kClosesAllOfBrigade), c.closesBrigade);
    EXPECT_EQ(dialog->unsignedInt(W::kNumber), 4u);
    Screenshot(*dialog, "waiter_data_read");
  }
}

}  // namespace
