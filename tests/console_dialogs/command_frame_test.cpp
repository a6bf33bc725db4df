// The frame's Execute steps, on real dialogs over a scripted automation object.
#include <QLineEdit>

#include "console/dialogs/families/receipt_dialogs.h"
#include "console/dialogs/families/sale_dialogs.h"
#include "console/dialogs/frame/status_bits_dialog.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using tovrin::ui::ControlKind;

// The scripted object supplies the three things Execute depends on: a reply per call number, a
// status text, and an optional failure of the next call. The tests press Execute and compare the
// dialog's fields, the shared globals and the message boxes with them.
class CommandFrame : public DialogBench {};

// A scripted reply with its status, and what the dialog must show for them. The two ids differ per
// dialog class, so one loop can read the counters of all of them.
struct FrameCase {
  const char* dialogClass;
  int dispId;
  int firstId, secondId;  // the two counters
  // The result comes first, then the 16-bit out-values in call order, then the out-text.
  FakePrinterObject::Reply reply;
  const char* status;
  const char* answer;       // expected answer field
  const char* shownStatus;  // expected status field
  // Compared as unsigned 32-bit values. A 16-bit -1 is widened with its sign, so it shows as
  // 4294967295 and not as 65535.
  uint32_t first, second;   // expected counters
};

// The result is looked at first, and the status only when the result is zero. The first status
// digit decides between "OK" and "ERROR": 2 (0010) and 7 (0111) share the bit worth 2 and give
// "ERROR", while 0 and 5 (0101) lack it and give "OK".
TEST_F(CommandFrame, ResultAndStatusGiveAnswerStatusAndOutputs) {
  // Kept in a named string because the table stores only its c_str() pointer, which has to stay
  // valid through the loop.
  const std::string notConnected = FakePrinterObject::ErrorText(10002);
  // clang-format off
  const FrameCase cases[] = {
      {"CEndFiscalBonDlg", 22, CEndFiscalBonDlg::kAllBons, CEndFiscalBonDlg::kFiscalBons, {0, {5, 3}, {}}, "000000000000", "OK", "000000000000", 5, 3},
      // "ERROR" still fills the outputs...
      {"CEndFiscalBonDlg", 22, CEndFiscalBonDlg::kAllBons, CEndFiscalBonDlg::kFiscalBons, {0, {5, 3}, {}}, "200000000000", "ERROR", "200000000000", 5, 3},
      {"CEndFiscalBonDlg", 22, CEndFiscalBonDlg::kAllBons, CEndFiscalBonDlg::kFiscalBons, {0, {5, 3}, {}}, "700000000000", "ERROR", "700000000000", 5, 3},
      {"CBeginNonFiscalBonDlg", 11, CBeginNonFiscalBonDlg::kAllBons, CBeginNonFiscalBonDlg::kCode, {0, {5, 3}, {}}, "200000000000", "ERROR", "200000000000", 5, 3},
      // ...unless the dialog shows outputs only after OK.
      {"CBeginFiscalBonDlg", 9, CBeginFiscalBonDlg::kAllBons, CBeginFiscalBonDlg::kFiscalBons, {0, {5, 3}, {}}, "200000000000", "ERROR", "200000000000", 0, 0},
      {"CBeginFiscalBonDlg", 9, CBeginFiscalBonDlg::kAllBons, CBeginFiscalBonDlg::kFiscalBons, {0, {-1, 7}, {}}, "580000000000", "OK", "580000000000", 4294967295u, 7},
      // A non-zero result shows its text; no status, no outputs.
      {"CEndFiscalBonDlg", 22, CEndFiscalBonDlg::kAllBons, CEndFiscalBonDlg::kFiscalBons, {10002, {5, 3}, {}}, "000000000000", notConnected.c_str(), "", 0, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialogClass) + " status " + c.status);
    object->replies[c.dispId] = c.reply;
    object->status = c.status;
    auto dialog = Open(c.dialogClass);
    Execute(*dialog);
    EXPECT_EQ(dialog->answerText(), QString::fromStdString(c.answer));
    EXPECT_EQ(dialog->statusText(), c.shownStatus);
    EXPECT_EQ(dialog->unsignedInt(c.firstId), c.first);
    EXPECT_EQ(dialog->unsignedInt(c.secondId), c.second);
    // The fields show the members after Execute.
    EXPECT_EQ(static_cast<QLineEdit*>(dialog->control(CommandDialog::kAnswerId))->text(),
              dialog->answerText());
    // The wait cursor must be given back on each path, a non-zero result included.
    EXPECT_EQ(ui.waitCursorDepth, 0);
  }
  // Neither a non-zero result nor an error status raises a box; both are reported in the answer
  // field.
  EXPECT_TRUE(ui.boxes.empty());
}

// The shared last status and the dialog's own status field part ways after a non-zero result: the
// field is emptied and the global stays.
TEST_F(CommandFrame, LastStatusFollowsOnlyZeroResults) {
  auto dialog = Open("CVoidAllDlg");
  object->status = "040000000000";
  Execute(*dialog);
  EXPECT_EQ(g_lastStatus, "040000000000");
  object->replies[70] = {10002, {}, {}};
  Execute(*dialog);
  EXPECT_EQ(g_lastStatus, "040000000000");  // kept from the last zero result
  EXPECT_EQ(dialog->statusText(), "");
  EXPECT_EQ(g_answer, nullptr);  // the shared out-text is freed after each Execute
}

TEST_F(CommandFrame, OutputsAreResetAfterAFailure) {
  auto dialog = Open("CEndFiscalBonDlg");
  object->replies[22] = {0, {12, 9}, {}};
  Execute(*dialog);
  ASSERT_EQ(dialog->unsignedInt(CEndFiscalBonDlg::kAllBons), 12u);
  // The failing reply carries the same 12 and 9, so the zeros below show that out-values are
  // dropped on a non-zero result and the old ones are not left standing.
  object->replies[22] = {10004, {12, 9}, {}};
  Execute(*dialog);
  EXPECT_EQ(dialog->unsignedInt(CEndFiscalBonDlg::kAllBons), 0u);
  EXPECT_EQ(dialog->unsignedInt(CEndFiscalBonDlg::kFiscalBons), 0u);
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(10004)));
}

// Input is checked before anything is sent. The prompt follows the kind of field: 65536 is one
// past an unsigned 16-bit field, 40000 is past a signed one, and a negative number in an unsigned
// field gets the prompt for the sign, not the one for the range. A comma is not taken as a decimal
// point.
TEST_F(CommandFrame, RefusedFieldsSendNothingAndChangeNothing) {
  const struct {
    const char* dialogClass;
    int field;
    const char* typed;
    const char* prompt;
  } cases[] = {
      {"CBeginFiscalBonDlg", CBeginFiscalBonDlg::kWorkplace, "abc", "Please enter an integer."},
      {"CBeginFiscalBonDlg", CBeginFiscalBonDlg::kClerk, "-1", "Please enter a positive integer."},
      {"CSaleDlg", CSaleDlg::kQuantity, "1,5", "Please enter a number."},
      {"CPrintCopyBonDlg", CopyBonRow::kCount, "65536",
       "Please enter an integer between 0 and 65535."},
      {"CPrintCopyBonDlg", CopyBonRow::kCount, "-1", "Please enter a positive integer."},
      {"CSaleDeptDlg", SaleDeptRow::kNumber, "40000",
       "Please enter an integer between -32768 and 32767."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialogClass);
    // The boxes and calls belong to the fixture and outlive the dialog, so they are emptied for
    // each case.
    ui.boxes.clear();
    object->calls.clear();
    auto dialog = Open(c.dialogClass);
    Execute(*dialog);  // a first run, so there is an answer and status to keep
    const QString answer = dialog->answerText();
    // Drops the call of the first run, so that the empty list below speaks for the refused press
    // alone.
    object->calls.clear();
    Execute(*dialog, {{c.field, c.typed}});
    EXPECT_TRUE(object->calls.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.prompt);
    EXPECT_EQ(dialog->answerText(), answer);
    // The status left by the first run; a refused press must not blank it.
    EXPECT_EQ(dialog->statusText(), "000000000000");
  }
}

// The typed text is parsed and the value written back, so "2.50" becomes "2.5" and " 007 " becomes
// "7". The test reads the line edits themselves because the point is what the user sees.
TEST_F(CommandFrame, InputsShowInTheirNormalFormAfterExecute) {
  auto dialog = Open("CSaleDlg");
  Execute(*dialog, {{CSaleDlg::kQuantity, "2.50"}, {CSaleDlg::kPrice, " 007 "}});
  EXPECT_EQ(static_cast<QLineEdit*>(dialog->control(CSaleDlg::kQuantity))->text(), "2.5");
  EXPECT_EQ(static_cast<QLineEdit*>(dialog->control(CSaleDlg::kPrice))->text(), "7");
}

TEST_F(CommandFrame, InfoOpensTheStatusBitsOnlyWhenThereIsAStatus) {
  auto dialog = Open("CVoidAllDlg");
  dialog->click(CommandDialog::kInfoId);
  EXPECT_TRUE(ui.dialogTitles.isEmpty());  // nothing to show yet

  // Two hex digits make one byte, counted from 0. Byte 2 is 08, which has bit 3 set and ticks
  // BoxId(2, 3); byte 3 is 0C, which shows as error code 12.
  object->status = "0000080C0000";
  Execute(*dialog);
  QString shownText;
  bool openFiscalBon = false;
  // The starting values differ from the expected ones, so a script that never ran cannot pass.
  int errorCode = -1;
  // Queued before the click that opens the dialog. It copies what it needs into the locals while
  // the dialog exists, then closes it; the locals are captured by reference and must outlive the
  // click.
  ui.dialogScripts.push_back([&](QDialog& d) {
    auto& bits = static_cast<CStatusBitsDlg&>(d);
    shownText = bits.m_statusText;
    openFiscalBon = bits.checked(CStatusBitsDlg::BoxId(2, 3));
    errorCode = bits.integer(CStatusBitsDlg::kErrorCodeId);
    bits.click(CStatusBitsDlg::kCloseId);
  });
  dialog->click(CommandDialog::kInfoId);
  ASSERT_EQ(ui.dialogTitles, QStringList{"Статус битове"});
  EXPECT_EQ(shownText, "0000080C0000");
  EXPECT_TRUE(openFiscalBon);
  EXPECT_EQ(errorCode, 12);
}

// A call that fails in the automation layer gives a box and no answer, unlike a non-zero result.
// The cursor and the shared out-text must be released on this path as well.
TEST_F(CommandFrame, AutomationFailureWarnsAndKeepsTheDialogUsable) {
  auto dialog = Open("CVoidAllDlg");
  object->failNextCall = true;
  Execute(*dialog);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, tovrin::ui::UiServices::Icon::Warning);
  EXPECT_EQ(ui.waitCursorDepth, 0);
  EXPECT_EQ(g_answer, nullptr);
  EXPECT_EQ(dialog->answerText(), "");
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText(), "OK");
  // Fails once more after a success, since only then is there an old "OK" that could be left on
  // show.
  object->failNextCall = true;
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText(), "");  // no answer left over from the press before
  EXPECT_EQ(dialog->statusText(), "");
}

// A dialog declared in a few lines that names the remaining variants: two commands in
// one Execute, and no status test.
class CProbeDlg final : public CommandDialog {
 public:
  enum : int { kSeen = 1001 };
  // The variants are passed straight to the frame, so the same commands can run with and without
  // the status test.
  CProbeDlg(const DialogContext& context, unsigned variants)
      : CommandDialog(context, "Проба", DialogTexts::Kept, variants) {
    declare({tovrin::ui::ControlSpec(kSeen, ControlKind::Text, "Видяно")
                 .withFlags(tovrin::ui::ReadOnly)});
  }

 protected:
  // The returned value is the result the frame judges. The result of DisplayClear is dropped, so
  // here only the second command decides.
  int32_t runCommand(CommandCall& call) override {
    driver().DisplayClear();
    return driver().GetTaxNumber(call.outText());  // the answer shows the second result
  }
  void fillOutputs(const CommandCall& call) override { setText(kSeen, call.answer()); }
};

// The status and the reply are the same for both cases, so the change from "ERROR" to "OK" comes
// from NoStatusTest alone. The status is still fetched and shown, and the output is filled either
// way.
TEST_F(CommandFrame, SeveralCommandsAndNoStatusTest) {
  object->status = "200000000000";
  object->replies[52] = {0, {}, "1234567890"};
  const struct {
    unsigned variants;
    const char* answer;
  } cases[] = {{0, "ERROR"}, {NoStatusTest, "OK"}};
  for (const auto& c : cases) {
    object->calls.clear();
    CProbeDlg dialog(Context(), c.variants);
    dialog.show();
    Execute(dialog);
    ASSERT_EQ(object->calls.size(), 2u);
    EXPECT_EQ(object->calls[0].dispId, 4);
    EXPECT_EQ(object->calls[1].dispId, 52);
    EXPECT_EQ(dialog.answerText(), c.answer);
    EXPECT_EQ(dialog.statusText(), "200000000000");
    EXPECT_EQ(dialog.text(CProbeDlg::kSeen), "1234567890");
  }
}

// Out-values of every kind, as the commands that have them return them.
class COutValuesProbeDlg final : public CommandDialog {
 public:
  explicit COutValuesProbeDlg(const DialogContext& context)
      : CommandDialog(context, "Проба", DialogTexts::Kept) {
    declare({});
  }
  // A copy of the call, kept so that the test can read the out-values after Execute has ended.
  CommandCall seen;

 protected:
  // Slots are numbered separately for each kind: the characters use 0, 1 and 2 across three
  // commands, while the real, long, date and number each start at 0.
  int32_t runCommand(CommandCall& call) override {
    driver().Total("", "P", 0, call.outCharacter(0), call.outReal(0));
    driver().PrintEKL(call.outLong(0));
    driver().GetDateTime(call.outDate(0));
    driver().CutPaper(call.outCharacter(1));
    return driver().ProgramTestArea(1, call.outCharacter(2), call.outNumber(0));
  }
  void fillOutputs(const CommandCall& call) override { seen = call; }
};

TEST_F(CommandFrame, OutValuesOfEveryKindComeBack) {
  using namespace expect;
  // The last list of a reply holds doubles and serves both reals and dates, so 46082.5 is a day
  // number plus half a day.
  object->replies[19] = {0, {'F'}, {}, {}, {12.5}};
  object->replies[95] = {0, {}, {}, {123456789}, {}};
  object->replies[26] = {0, {}, {}, {}, {46082.5}};                      // 1 March 2026, noon
  object->replies[8] = {0, {static_cast<int16_t>(0xFFC0)}, {}, {}, {}};  // low byte: "А"
  // A character and a number both come from the 16-bit list, taken in the order of the arguments.
  object->replies[45] = {0, {'A', -5}, {}, {}, {}};
  COutValuesProbeDlg dialog(Context());
  dialog.show();
  Execute(dialog);
  ASSERT_EQ(object->calls.size(), 5u);
  // Every out-value starts at 0.
  EXPECT_EQ(Describe(object->calls[0].args),
            Describe({Text(""), Text("P"), R8(0), OutI2(), OutR8()}));
  EXPECT_EQ(Describe(object->calls[1].args), Describe({OutI4()}));
  EXPECT_EQ(Describe(object->calls[2].args), Describe({OutDate()}));
  EXPECT_EQ(dialog.seen.character(0), "F");
  EXPECT_EQ(dialog.seen.real(0), 12.5);
  EXPECT_EQ(dialog.seen.longNumber(0), 123456789);
  EXPECT_EQ(dialog.seen.date(0), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
  EXPECT_EQ(dialog.seen.character(1), "А");
  EXPECT_EQ(dialog.seen.character(2), "A");
  EXPECT_EQ(dialog.seen.number(0), -5);

  // Nothing returned: no character, and a value that is no date gives none.
  object->replies.clear();
  // The same dialog runs again, so the values of the first run must give way to empty ones. The
  // date gets 1e9 days, millions of years ahead and beyond the automation calendar, and has to
  // come back as no date at all.
  object->replies[26] = {0, {}, {}, {}, {1e9}};
  Execute(dialog);
  EXPECT_EQ(dialog.seen.character(0), "");
  EXPECT_EQ(dialog.seen.real(0), 0.0);
  EXPECT_EQ(dialog.seen.date(0), std::nullopt);
}

TEST_F(CommandFrame, NowComesFromTheContextClock) {
  COutValuesProbeDlg benchDialog(Context());
  EXPECT_EQ(benchDialog.now(), kBenchNow);
  // A copy of the context, so the replaced clock affects only the dialog built from it.
  DialogContext later = Context();
  later.clock = [] { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); };
  EXPECT_EQ(COutValuesProbeDlg(later).now(), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
}

}  // namespace
