// The test command: the escapes of its data text, the call, and the answer shown after an
// error too; the test area's call and outputs.
#include "console/dialogs/families/test_command_dialogs.h"
#include "console/dialogs/parts/test_command_escapes.h"
#include "dialog_bench.h"

namespace {

using namespace expect;
using Cmd = CTestCommandDlg;
using Area = CProgramTestAreaDlg;

class TestCommandDialogs : public DialogBench {};

TEST(TestCommandEscapes, ConvertInTheirOrder) {
  const struct {
    const char* typed;
    const char* sent;
  } rows[] = {
      {"\\x065", "A"},
      {"\\x065,", "A,"},
      {"\\x65,", "A"},             // the piece is five characters: the comma goes too
      {"\\x000", ""},              // byte 0 makes nothing
      {"\\x092x065", "A"},         // the backslash made forms the next piece
      {"\\x092t", "\\t"},          // tabs were replaced before the bytes
      {"a\\x065b\\x065", "aAbA"},  // every occurrence in one pass
      {"R\\t1\\n2", "R\t1\n2"},
      {"\\x200", "И"},  // a byte of the printer's code page
      {"\\x-01", "я"},  // the low byte of -1
      {"ab\\x", "ab"},  // no digits: 0, and nothing read past the text
      {"\\x 66", "B"},
      {"plain, text", "plain, text"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ConvertTestEscapes(QString::fromUtf8(row.typed)), QString::fromUtf8(row.sent))
        << row.typed;
}

TEST_F(TestCommandDialogs, SendsTheCommandWithConvertedData) {
  // clang-format off
  const CallCase rows[] = {
      {"CTestCommandDlg", -1, 8, {{Cmd::kCommand, "90"}}, {}, 58, {I2(90), Text(""), OutText()}},
      {"CTestCommandDlg", -1, 4, {{Cmd::kCommand, "150"}, {Cmd::kData, "R\\x0562"}}, {}, 58,
       {I2(150), Text("R82"), OutText()}},
      {"CTestCommandDlg", -1, 8, {{Cmd::kCommand, "65535"}}, {}, 58, {I2(-1), Text(""), OutText()}},
      {"CProgramTestAreaDlg", -1, 8, {}, {}, 45, {I2(0), OutI2(), OutI2()}},
      {"CProgramTestAreaDlg", -1, 8, {}, {Area::kWrite}, 45, {I2(1), OutI2(), OutI2()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// A command number the 16-bit parameter cannot take is refused instead of being cut.
TEST_F(TestCommandDialogs, CommandNumberOutsideItsRangeIsRefused) {
  for (const char* typed : {"65536", "-1", "x"}) {
    SCOPED_TRACE(typed);
    ui.boxes.clear();
    object->calls.clear();
    auto dialog = Open("CTestCommandDlg");
    Execute(*dialog, {{Cmd::kCommand, typed}});
    EXPECT_TRUE(object->calls.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
  }
}

TEST_F(TestCommandDialogs, AnswerShowsBesideAnErrorAndTheDataBoxKeepsTheEscapes) {
  object->replies[58] = {7, {}, "F,1"};
  auto dialog = Open("CTestCommandDlg");
  Execute(*dialog, {{Cmd::kCommand, "71"}, {Cmd::kData, "\\x065"}});
  EXPECT_EQ(dialog->text(Cmd::kResult), "F,1");
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(7)));
  EXPECT_EQ(dialog->text(Cmd::kData), "\\x065");
  EXPECT_EQ(dialog->caption(CommandDialog::kExecuteId), "Изпълнение");
}

TEST_F(TestCommandDialogs, TestAreaShowsResultCharacterAndFreeRecords) {
  object->replies[45] = {0, {0x50, 12}};
  auto dialog = Open("CProgramTestAreaDlg");
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText(), "OK");
  EXPECT_EQ(dialog->text(Area::kResult), "P");
  EXPECT_EQ(dialog->unsignedInt(Area::kFreeRecords), 12u);
}

TEST_F(TestCommandDialogs, TextsShowWhole) {
  object->replies[58] = {0, {}, "01.00 28Dec26 1200,FFFF,00,0,Tovrin,ZZ000001"};
  auto dialog = Open("CTestCommandDlg");
  Execute(*dialog, {{Cmd::kCommand, "90"}, {Cmd::kData, "\\x049"}});
  ExpectTextsFit(*dialog, "test_command");
  auto area = Open("CProgramTestAreaDlg");
  ExpectTextsFit(*area, "program_test_area");
}

}  // namespace
