// The fuel dialogs: the raw texts they send, when they send nothing, and how the answers
// fill them.
#include "console/dialogs/families/fuel_dialogs.h"

#include "dialog_bench.h"

namespace {

using namespace expect;
using Mode = CFuelProgramModeDlg;
using Fuel = CFuelProgramDlg;
using Sale = CSaleFuelDlg;
// The fuel dialogs send raw commands through this one method; the first argument is the command
// number, 181 for the programming mode, 170 for a fuel and 171 for a sale.
constexpr int kTestPrinter = 58;
// Printer status texts. When the call itself returns 0, the status decides whether the answer
// reads OK or ERROR.
constexpr const char* kOk = "000000000000";
constexpr const char* kError = "200000000000";

class FuelDialogs : public DialogBench {};

TEST_F(FuelDialogs, TextsSent) {
  // clang-format off
  const CallCase rows[] = {
      {"CFuelProgramModeDlg", -1, 8, {}, {Mode::kStart}, kTestPrinter,
       {I2(181), expect::Text("S"), OutText()}},
      {"CFuelProgramModeDlg", -1, 8, {}, {Mode::kAbort}, kTestPrinter,
       {I2(181), expect::Text("A"), OutText()}},
      {"CFuelProgramModeDlg", -1, 8, {}, {Mode::kEnd}, kTestPrinter,
       {I2(181), expect::Text("E"), OutText()}},
      // A group of several characters goes as its first; the price as the number it begins
      // with, so a text without one goes as 0.
      {"CFuelProgramDlg", -1, 8,
       {{Fuel::kNumber, "3"}, {Fuel::kTaxGroup, "Бв"}, {Fuel::kPrice, "1.5 лв"}, {Fuel::kName, "ДИЗЕЛ, А"}},
       {}, kTestPrinter, {I2(170), expect::Text("PБ3,01.50,ДИЗЕЛ, А"), OutText()}},
      {"CFuelProgramDlg", -1, 8,
       {{Fuel::kNumber, "12"}, {Fuel::kTaxGroup, "Г"}, {Fuel::kPrice, "цена"}, {Fuel::kName, "A95"}},
       {}, kTestPrinter, {I2(170), expect::Text("PГ12,00.00,A95"), OutText()}},
      {"CFuelProgramDlg", -1, 8, {{Fuel::kNumber, "4294967295"}, {Fuel::kName, "Старо"}},
       {Fuel::kReadFuel}, kTestPrinter, {I2(170), expect::Text("R4294967295"), OutText()}},
      // The quantity and the percentage go only when not 0.
      {"CSaleFuelDlg", -1, 8, {{Sale::kNumber, "3"}}, {}, kTestPrinter,
       {I2(171), expect::Text("3*1.000"), OutText()}},
      {"CSaleFuelDlg", -1, 8, {{Sale::kNumber, "3"}, {Sale::kQuantity, "0"}, {Sale::kPercent, "-5"}},
       {}, kTestPrinter, {I2(171), expect::Text("3,-5.00"), OutText()}},
      {"CSaleFuelDlg", -1, 8, {{Sale::kNumber, "3"}, {Sale::kQuantity, "0"}}, {}, kTestPrinter,
       {I2(171), expect::Text("3"), OutText()}},
      {"CSaleFuelDlg", -1, 8,
       {{Sale::kNumber, "-2"}, {Sale::kQuantity, "12.3456"}, {Sale::kPercent, "2.5"}}, {},
       kTestPrinter, {I2(171), expect::Text("-2*12.346,02.50"), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// The two dialogs refuse differently: without a step the mode dialog does nothing and shows no
// box, while a fuel without a name brings a prompt.
TEST_F(FuelDialogs, NothingIsSentWithoutAStepOrANameToProgram) {
  auto mode = Open("CFuelProgramModeDlg");
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->index(Mode::kStep), -1);
  Execute(*mode);
  EXPECT_TRUE(object->calls.empty());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(mode->answerText(), "");

  auto fuel = Open("CFuelProgramDlg");
  ASSERT_TRUE(fuel);
  Execute(*fuel, {{Fuel::kNumber, "2"}, {Fuel::kPrice, "2.40"}});
  EXPECT_TRUE(object->calls.empty());
  EXPECT_EQ(ui.boxTexts().join("|"), "Enter Name");
  // The refusal leaves the typed values in place, so only the name has to be added.
  EXPECT_EQ(fuel->text(Fuel::kPrice), "2.40");
}

TEST_F(FuelDialogs, FreePlacesShowOnlyAfterOk) {
  struct Case {
    int32_t result;
    const char* status;
    const char* answer;
    const char* shown;
  } cases[] = {
      {0, kOk, "14", "OK"},
      {0, kError, "", "ERROR"},
      {10002, kOk, "", "error 10002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Every case gets the same 14, so only the result and the status can decide whether it is
    // shown. An error status hides it even when the call returned 0.
    object->replies[kTestPrinter] = {c.result, {}, "14"};
    object->status = c.status;
    auto dialog = Open("CFuelProgramModeDlg");
    ASSERT_TRUE(dialog);
    dialog->click(Mode::kEnd);
    Execute(*dialog);
    EXPECT_EQ(dialog->answerText().toStdString(), c.shown);
    EXPECT_EQ(dialog->text(Mode::kFreeRecords).toStdString(), c.answer);
    EXPECT_TRUE(dialog->controlReadOnly(Mode::kFreeRecords));
    // The status is compared as a pointer, which works because the rows store kOk itself; a new
    // row should use the constant and not a literal with the same characters.
    if (c.result == 0 && c.status == kOk) ExpectTextsFit(*dialog, "fuel_program_mode");
  }
}

// A record read holds code, number, time, group, price, quantity, turnover and name. The name is
// whatever follows the seventh comma, so "ДИЗЕЛ, ЕВРО 5" stays in one piece. When programming,
// only the code is taken from the answer.
TEST_F(FuelDialogs, ReadingTakesTheWholeRecordAndProgrammingOnlyTheCode) {
  struct Case {
    bool read;
    const char* answer;
    const char* code;
    const char* group;
    const char* price;
    const char* quantity;
    const char* turnover;
    const char* name;
  } cases[] = {
      {true, "P,3,05-03-26 10:00,Б,2.50,10.000,25.00,ДИЗЕЛ", "P", "Б", "2.50", "10.000", "25.00",
       "ДИЗЕЛ"},
      {true, "P,4,05-03-26 10:00,Б,2.80,0.000,0.00,ДИЗЕЛ, ЕВРО 5", "P", "Б", "2.80", "0.000",
       "0.00", "ДИЗЕЛ, ЕВРО 5"},                         // a name with a comma reads whole
      {true, "F", "F", "", "", "", "", ""},              // not programmed: the old record goes
      {false, "P", "P", "В", "1.99", "", "", "БЕНЗИН"},  // the typed record stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    object->replies[kTestPrinter] = {0, {}, c.answer};
    auto dialog = Open("CFuelProgramDlg");
    ASSERT_TRUE(dialog);
    if (c.read) dialog->click(Fuel::kReadFuel);
    // The record fields are locked while reading, because the answer is going to fill them.
    for (int id : {Fuel::kName, Fuel::kTaxGroup, Fuel::kPrice})
      EXPECT_EQ(dialog->controlEnabled(id), !c.read);
    // The same record is put in for each case, so "В", 1.99 and "БЕНЗИН" would betray old values
    // left after a read. After "F" the boxes have to be empty.
    Execute(*dialog, {{Fuel::kNumber, "3"},
                      {Fuel::kTaxGroup, "В"},
                      {Fuel::kPrice, "1.99"},
                      {Fuel::kName, "БЕНЗИН"}});
    EXPECT_EQ(dialog->answerText(), "OK");
    EXPECT_EQ(dialog->text(Fuel::kCode).toStdString(), c.code);
    EXPECT_EQ(dialog->text(Fuel::kTaxGroup).toStdString(), c.group);
    EXPECT_EQ(dialog->text(Fuel::kPrice).toStdString(), c.price);
    EXPECT_EQ(dialog->text(Fuel::kQuantity).toStdString(), c.quantity);
    EXPECT_EQ(dialog->text(Fuel::kTurnover).toStdString(), c.turnover);
    EXPECT_EQ(dialog->text(Fuel::kName).toStdString(), c.name);
    if (c.read && c.code == std::string("P")) ExpectTextsFit(*dialog, "fuel_program_read");
  }
}

// The second click takes back the first. It is not enough that the fields are enabled again: the
// text sent must also be the programming one that starts with P, not R.
TEST_F(FuelDialogs, ClearingTheReadBoxEnablesTheRecordAgain) {
  auto dialog = Open("CFuelProgramDlg");
  ASSERT_TRUE(dialog);
  dialog->click(Fuel::kReadFuel);
  dialog->click(Fuel::kReadFuel);
  for (int id : {Fuel::kName, Fuel::kTaxGroup, Fuel::kPrice})
    EXPECT_TRUE(dialog->controlEnabled(id));
  Execute(
      *dialog,
      {{Fuel::kNumber, "1"}, {Fuel::kTaxGroup, "Б"}, {Fuel::kPrice, "2"}, {Fuel::kName, "ГАЗ"}});
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(Describe(object->calls[0].args[1]), Describe(expect::Text("PБ1,02.00,ГАЗ")));
}

TEST_F(FuelDialogs, SaleShowsTheResultButNotTheAnswer) {
  // The reply carries 25.00, but the answer line still reads only OK. The status is not set in
  // this test, so the one expected is what the bench starts with.
  object->replies[kTestPrinter] = {0, {}, "P,25.00"};
  auto dialog = Open("CSaleFuelDlg");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "Продажба на гориво");
  Execute(*dialog, {{Sale::kNumber, "3"}, {Sale::kQuantity, "10"}});
  EXPECT_EQ(dialog->answerText(), "OK");
  EXPECT_EQ(dialog->statusText().toStdString(), kOk);
  ExpectTextsFit(*dialog, "fuel_sale");
}

}  // namespace
