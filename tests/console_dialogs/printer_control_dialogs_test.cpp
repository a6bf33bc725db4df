// The printer mechanics and switches: calls, the paper-feed range, the cut result.
#include "console/dialogs/families/printer_control_dialogs.h"
#include "console/dialogs/families/simple_dialogs.h"
#include "dialog_bench.h"

namespace {

using namespace expect;

// Checks the printer-control dialogs against a fake printer object that records the calls it
// receives and answers from scripted replies. Table rows pair what is typed or ticked with the
// exact call and arguments expected. The other tests keep one dialog open across several commands,
// so they also show what an earlier command leaves on screen when a later one is refused or fails.
class PrinterControlDialogs : public DialogBench {};

TEST_F(PrinterControlDialogs, EachDialogMakesItsCall) {
  // The drawer row types 65535 and expects -1: the field is unsigned, but the call carries the
  // same 16 bits, 0xFFFF, as a signed number. The paper rows use 1 and 99, both ends of the
  // accepted range.
  const CallCase rows[] = {
      {"COpenDrawerDlg", -1, 8, {{DrawerRow::kTime, "65535"}}, {}, 46, {I2(-1)}},
      {"CCutPaperDlg", -1, 8, {}, {}, 8, {OutI2()}},
      {"CAdvancePaperDlg", -1, 8, {{CAdvancePaperDlg::kLines, "1"}}, {}, 7, {I2(1), I2(0)}},
      {"CAdvancePaperDlg", -1, 4, {{CAdvancePaperDlg::kLines, "99"}}, {}, 7, {I2(99), I2(0)}},
      // Switches send the box as it stands, never reading the printer's setting first.
      {"CEnableAutoCutterDlg", -1, 7, {}, {}, 30, {I2(0)}},
      {"CEnableAutoCutterDlg", -1, 7, {}, {kSwitchId}, 30, {I2(1)}},
      {"CEnableLogoDlg", -1, 4, {}, {kSwitchId}, 31, {I2(1)}},
      {"CEKLStoreDlg", -1, 5, {}, {}, 75, {I2(0)}},
      {"CEKLStoreDlg", -1, 8, {}, {kSwitchId}, 75, {I2(1)}},
  };
  for (const auto& row : rows) ExpectCall(row);
}

TEST_F(PrinterControlDialogs, DrawerTimeAbove16BitsOrNegativeIsRefused) {
  auto dialog = Open("COpenDrawerDlg");
  // One past the 16-bit maximum, one below zero, and nothing typed: together they give three
  // message boxes and no call.
  for (const char* typed : {"65536", "-1", ""}) {
    Execute(*dialog, {{DrawerRow::kTime, typed}});
  }
  EXPECT_TRUE(object->calls.empty());
  EXPECT_EQ(ui.boxes.size(), 3u);
}

TEST_F(PrinterControlDialogs, PaperFeedOutsideOneTo99SendsNothingAndKeepsTheFields) {
  auto dialog = Open("CAdvancePaperDlg");
  // Set before the one valid feed, so that its "OK" and this status are on screen when the refused
  // values follow and any change to them would show.
  object->status = "040000000000";
  Execute(*dialog, {{CAdvancePaperDlg::kLines, "5"}});
  ASSERT_EQ(dialog->answerText(), "OK");
  for (const char* typed : {"0", "100", "-3"}) {
    SCOPED_TRACE(typed);
    // Emptied on each round so the count below belongs to this value alone.
    ui.boxes.clear();
    Execute(*dialog, {{CAdvancePaperDlg::kLines, typed}});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxTexts()[0], "Броя на редовете е от 1 до 99");
    EXPECT_EQ(ui.boxes[0].icon, tovrin::ui::UiServices::Icon::Warning);
    EXPECT_EQ(dialog->answerText(), "OK");
    EXPECT_EQ(dialog->statusText(), "040000000000");
  }
  // The single call is the valid feed of 5; 0, 100 and -3 never reached the object.
  EXPECT_EQ(object->calls.size(), 1u);
  // A refused feed keeps showing the status of the command before.
  object->replies[7] = {10004, {}, {}};
  // 2 is within the range, so this feed does reach the object and gets error 10004. The answer
  // text changes, unlike after a range refusal, but the status stays.
  Execute(*dialog, {{CAdvancePaperDlg::kLines, "2"}});
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(10004)));
  EXPECT_EQ(dialog->statusText(), "040000000000");
}

TEST_F(PrinterControlDialogs, CutResultShowsAsOneCharacter) {
  // The low byte is shown as a CP1251 character: 0x0141 drops to 0x41 and gives the Latin A, 0xC0
  // gives the Cyrillic letter that looks the same, and 0 gives an empty field.
  const std::pair<int16_t, QString> cases[] = {
      {0x41, "A"}, {0x0141, "A"}, {static_cast<int16_t>(0xC0), "А"}, {0, ""}};
  auto dialog = Open("CCutPaperDlg");
  for (const auto& [returned, shown] : cases) {
    SCOPED_TRACE(returned);
    object->replies[8] = {0, {returned}, {}};
    Execute(*dialog);
    EXPECT_EQ(dialog->text(CCutPaperDlg::kResult), shown);
  }
  // The failing reply still carries 0x41, so an empty field proves that a value returned along
  // with an error is not shown.
  object->replies[8] = {10002, {0x41}, {}};
  Execute(*dialog);
  EXPECT_EQ(dialog->text(CCutPaperDlg::kResult), "");
}

TEST_F(PrinterControlDialogs, TextsShowWhole) {
  for (const char* name : {"COpenDrawerDlg", "CCutPaperDlg", "CAdvancePaperDlg",
                           "CEnableAutoCutterDlg", "CEnableLogoDlg", "CEKLStoreDlg"}) {
    auto dialog = Open(name);
    ExpectTextsFit(*dialog, name);
  }
}

}  // namespace
