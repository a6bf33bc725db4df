// The waiter and table dialogs: the program texts they send, numbers above 16 bits as
// typed, what they refuse and how a read answer fills them.
#include "console/dialogs/families/restaurant_dialogs.h"

#include <QLabel>

#include "dialog_bench.h"

namespace {

using namespace expect;
using W = CWaiterDataDlg;
using T = CTableDataDlg;
// Both dialogs send their commands through this one call. Its first argument tells them apart, 162
// for waiters and 163 for tables, and the scripted answers are stored under this id too.
constexpr int kTestPrinter = 58;

// The tests choose program or read through the mode given to Open, type into fields by id and
// compare the command text that the fake object recorded. For reads they script an answer first
// and then check the fields it was split into.
class RestaurantDialogs : public DialogBench {};

// The text of the label standing beside a field.
QString LabelOf(const CommandDialog& dialog, int id) {
  // The link is the label's buddy, not its position, so the lookup keeps working when the layout
  // changes.
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->buddy() == dialog.control(id)) return label->text();
  // An empty text equals none of the expected captions, so a field without a label fails the
  // comparison instead of passing unnoticed.
  return {};
}

// A waiter is sent as "P", number, comma and name, then on a second line password, brigade, four
// flags and linked waiter. In the second row "5,1,0,1,1,1,3" is password 5, the untouched brigade
// 1, sells-all off, the three ticked flags and linked waiter 3. The comma inside that name goes
// out unescaped. An empty password is sent as 0, and a read sends just "R" and the number.
TEST_F(RestaurantDialogs, ProgramAndReadTexts) {
  // clang-format off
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
      {"CTableDataDlg", T::kProgram, 5,
       {{T::kNumber, "5"}, {T::kFirstBrigade, "1"}, {T::kFirstWaiter, "4"},
        {T::kSecondBrigade, "2"}, {T::kSecondWaiter, "7"}},
       {}, kTestPrinter, {I2(163), expect::Text("P5,1,4,2,7"), OutText()}},
      {"CTableDataDlg", T::kProgram, 4, {}, {}, kTestPrinter,
       {I2(163), expect::Text("P1,0,0,0,0"), OutText()}},
      {"CTableDataDlg", T::kProgram, 4,
       {{T::kNumber, "65535"}, {T::kFirstBrigade, "65535"}, {T::kSecondWaiter, "32768"}}, {},
       kTestPrinter, {I2(163), expect::Text("P65535,65535,0,0,32768"), OutText()}},
      {"CTableDataDlg", T::kRead, 5, {{T::kNumber, "12"}}, {}, kTestPrinter,
       {I2(163), expect::Text("R12"), OutText()}},
      {"CTableDataDlg", 2, 5, {{T::kNumber, "3"}, {T::kSecondWaiter, "9"}}, {}, kTestPrinter,
       {I2(163), expect::Text("P3,0,0,0,9"), OutText()}},  // unknown mode programs
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// The numbers take whatever an unsigned number holds and go into the command text as
// typed, above 65535 and above the signed range too: the printer answers for what it
// refuses.
TEST_F(RestaurantDialogs, NumbersAboveSixteenBitsGoOutAsTyped) {
  // clang-format off
  const CallCase rows[] = {
      {"CTableDataDlg", T::kProgram, 4,
       {{T::kNumber, "65536"}, {T::kFirstBrigade, "70000"}, {T::kSecondWaiter, "4294967295"}}, {},
       kTestPrinter, {I2(163), expect::Text("P65536,70000,0,0,4294967295"), OutText()}},
      {"CTableDataDlg", T::kRead, 4, {{T::kNumber, "70000"}}, {}, kTestPrinter,
       {I2(163), expect::Text("R70000"), OutText()}},
      {"CWaiterDataDlg", W::kProgram, 5,
       {{W::kNumber, "65536"}, {W::kName, "Иван"}, {W::kPassword, "1"}, {W::kBrigade, "2147483648"},
        {W::kLinkedWaiter, "100000"}},
       {}, kTestPrinter, {I2(162), expect::Text("P65536,Иван\n1,2147483648,0,0,0,0,100000"), OutText()}},
      {"CWaiterDataDlg", W::kRead, 5, {{W::kNumber, "4294967295"}}, {}, kTestPrinter,
       {I2(162), expect::Text("R4294967295"), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// What is no unsigned number is refused with the number prompt, and nothing is sent.
TEST_F(RestaurantDialogs, WhatIsNoUnsignedNumberIsRefusedAndNothingIsSent) {
  // Each row spoils a single field and leaves the others at their defaults, so the prompt can only
  // come from that field. 4294967296 is one more than the largest 32-bit unsigned number, which
  // the test above expects to be sent.
  struct Refusal {
    const char* dialogClass;
    int mode;
    int field;
    const char* typed;
  } cases[] = {
      {"CTableDataDlg", T::kProgram, T::kFirstBrigade, "x"},
      {"CTableDataDlg", T::kRead, T::kNumber, "-1"},
      {"CTableDataDlg", T::kProgram, T::kSecondWaiter, "4294967296"},
      {"CWaiterDataDlg", W::kProgram, W::kBrigade, "1.5"},
      {"CWaiterDataDlg", W::kRead, W::kNumber, "-70000"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(std::string(c.dialogClass) + " " + c.typed);
    // The boxes and calls belong to the bench, not to the dialog, so what one row left would be
    // counted in the next.
    ui.boxes.clear();
    object->calls.clear();
    auto dialog = Open(c.dialogClass, c.mode);
    // Execute dereferences the dialog, so one that did not open must end the test first.
    ASSERT_TRUE(dialog);
    Execute(*dialog, {{c.field, c.typed}});
    EXPECT_TRUE(object->calls.empty());
    // Joining the texts checks the count together with the wording: no box gives an empty string
    // and a second box would add a "|".
    EXPECT_EQ(ui.boxTexts().join("|").toStdString(), "Please enter a positive integer.");
  }
}

// On the first line two fields are skipped and the rest up to the line break is the name, commas
// included, so "4,0,Иван, Петров" gives "Иван, Петров". The second line follows the order of the
// program text: "12,2,1,0,1,0,9" is password 12, brigade 2, flags 1, 0, 1, 0 and linked waiter 9.
// A flag field of 2 leaves its box unticked, and fields the answer lacks end up empty, 0 or
// unticked.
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
    // The reply is stored before the dialog runs: result 0 for a successful call, then the text it
    // hands back.
    object->replies[kTestPrinter] = {0, {}, c.answer};
    auto dialog = Open("CWaiterDataDlg", W::kRead);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->text(W::kPassword), "");  // a read shows no default password
    // Name and password are filled by the answer and are locked in read mode. The number stays
    // open because it is the one value the "R" command carries.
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
    // The number comes from what was typed and has to survive the filling, even when the answer
    // holds nothing but "4".
    EXPECT_EQ(dialog->unsignedInt(W::kNumber), 4u);
    ExpectTextsFit(*dialog, "waiter_data_read");
  }
}

// Fields three to six of the answer are the two brigade and waiter pairs, so "5,0,3,9" drops 5 and
// 0, puts 3 and 9 in the first pair and resets the second to 0. A field is read up to its first
// non-digit: "12x" gives 12 and an empty field gives 0.
TEST_F(RestaurantDialogs, TableReadSkipsTwoFieldsThenFillsThePairsAndResetsWhatIsMissing) {
  // result is what the call returns, status is the printer's status text. The last row has result
  // 0 with a status starting with '2', which shows "ERROR" but does not stop the pairs from being
  // filled.
  struct Case {
    const char* answer;
    int32_t result;
    const char* status;
    const char* shownAnswer;
    uint32_t firstBrigade, firstWaiter, secondBrigade, secondWaiter;
  } cases[] = {
      {"5,0,1,4,2,7", 0, "000000000000", "OK", 1, 4, 2, 7},
      {"5,0,1,4,2,7,99", 0, "000000000000", "OK", 1, 4, 2, 7},  // a field more is left alone
      {"5,0,3,9", 0, "000000000000", "OK", 3, 9, 0, 0},         // fewer fields: the rest reset
      {"5", 0, "000000000000", "OK", 0, 0, 0, 0},
      {"", 0, "000000000000", "OK", 0, 0, 0, 0},
      {"5,0,12x,,2,7", 0, "000000000000", "OK", 12, 0, 2, 7},   // leading whole numbers
      {"5,0,1,4,2,7", 0, "200000000000", "ERROR", 1, 4, 2, 7},  // parsed after ERROR too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    object->replies[kTestPrinter] = {c.result, {}, c.answer};
    object->status = c.status;
    auto dialog = Open("CTableDataDlg", T::kRead);
    ASSERT_TRUE(dialog);
    // All four pair fields are locked in read mode, so they can change only through the dialog's
    // code, as the next loop does.
    for (int id : {T::kFirstBrigade, T::kFirstWaiter, T::kSecondBrigade, T::kSecondWaiter})
      EXPECT_FALSE(dialog->controlEnabled(id)) << id;
    EXPECT_TRUE(dialog->controlEnabled(T::kNumber));
    // No row expects 55, so a field that the read neither filled nor reset would be caught.
    for (int id : {T::kFirstBrigade, T::kFirstWaiter, T::kSecondBrigade, T::kSecondWaiter})
      dialog->setUnsignedInt(id, 55);  // what an earlier read showed
    dialog->exchangeOut();
    Execute(*dialog, {{T::kNumber, "5"}});
    EXPECT_EQ(dialog->answerText(), c.shownAnswer);
    // The number is kept from the typed input; the row with the empty answer has no other source
    // for it.
    EXPECT_EQ(dialog->unsignedInt(T::kNumber), 5u);
    EXPECT_EQ(dialog->unsignedInt(T::kFirstBrigade), c.firstBrigade);
    EXPECT_EQ(dialog->unsignedInt(T::kFirstWaiter), c.firstWaiter);
    EXPECT_EQ(dialog->unsignedInt(T::kSecondBrigade), c.secondBrigade);
    EXPECT_EQ(dialog->unsignedInt(T::kSecondWaiter), c.secondWaiter);
  }
}

// A failing call differs from an "ERROR" status: the reply holds a complete answer, yet none of it
// may reach the fields.
TEST_F(RestaurantDialogs,
       TableReadRefusedByThePrinterShowsTheErrorWithEverythingButTheNumberReset) {
  object->replies[kTestPrinter] = {10002, {}, "5,0,1,4,2,7"};
  auto dialog = Open("CTableDataDlg", T::kRead);
  ASSERT_TRUE(dialog);
  // The reply would also put 4 in this field, so the 0 expected below rules out both a leftover
  // and a parsed value.
  dialog->setUnsignedInt(T::kFirstWaiter, 4);
  // The status is filled beforehand so that finding it empty afterwards proves it was cleared.
  dialog->setText(CommandDialog::kStatusId, "000000000000");
  dialog->exchangeOut();
  Execute(*dialog, {{T::kNumber, "5"}});
  EXPECT_EQ(dialog->answerText().toStdString(), FakePrinterObject::ErrorText(10002));
  EXPECT_EQ(dialog->statusText(), "");
  EXPECT_EQ(dialog->unsignedInt(T::kNumber), 5u);
  // These are the fields a successful read of this same reply would have set to 1, 4, 2 and 7.
  for (int id : {T::kFirstBrigade, T::kFirstWaiter, T::kSecondBrigade, T::kSecondWaiter})
    EXPECT_EQ(dialog->unsignedInt(id), 0u) << id;
}

TEST_F(RestaurantDialogs, TableLabelsAndCaptionInBothModes) {
  for (int mode : {T::kProgram, T::kRead}) {
    SCOPED_TRACE(mode);
    auto dialog = Open("CTableDataDlg", mode);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Данни за маси");
    EXPECT_EQ(dialog->caption(CommandDialog::kExecuteId), "Изпълнение");
    // Each caption is looked up through the field it belongs to, so two swapped labels fail even
    // though every text is present.
    const std::pair<int, const char*> labels[] = {{T::kNumber, "Номер"},
                                                  {T::kFirstBrigade, "Бригада1"},
                                                  {T::kFirstWaiter, "Сервитьор1"},
                                                  {T::kSecondBrigade, "Бригада2"},
                                                  {T::kSecondWaiter, "Сервитьор2"}};
    for (const auto& [id, label] : labels) EXPECT_EQ(LabelOf(*dialog, id), label) << id;
    // The second waiter's field stands for the pairs here: open for programming, locked for
    // reading. The labels and title must be the same in both modes.
    EXPECT_EQ(dialog->controlEnabled(T::kSecondWaiter), mode == T::kProgram);
    ExpectTextsFit(*dialog, mode == T::kProgram ? "table_data_program" : "table_data_read");
  }
}

}  // namespace
