// The display dialogs: the line each model counts and the free-data escape.
#include "console/dialogs/families/display_dialogs.h"
#include "dialog_bench.h"

namespace {

using namespace expect;
using Text = DisplayTextRow;

class DisplayDialogs : public DialogBench {};

// The last column holds the arguments expected on the wire. With 7 in the third column the typed
// line goes out one lower, so "1" is sent as 0 and "0" as -1; with 8 it goes as typed. The
// subtraction wraps in 16 bits: -32768 less one arrives as 32767.
TEST_F(DisplayDialogs, CallsAndTheLineEachModelCounts) {
  // clang-format off
  const CallCase rows[] = {
      {"CDisplayClearDlg", -1, 8, {}, {}, 4, {}},
      {"CDisplayDateTimeDlg", -1, 7, {}, {}, 27, {}},
      {"CDisplayTextDlg", -1, 7, {{Text::kLine, "1"}, {Text::kText, "Здравей"}}, {}, 5,
       {I2(0), expect::Text("Здравей")}},
      {"CDisplayTextDlg", -1, 8, {{Text::kLine, "1"}, {Text::kText, "Здравей"}}, {}, 5,
       {I2(1), expect::Text("Здравей")}},
      {"CDisplayTextDlg", -1, 7, {{Text::kLine, "0"}}, {}, 5, {I2(-1), expect::Text("")}},
      {"CDisplayTextDlg", -1, 7, {{Text::kLine, "-32768"}}, {}, 5, {I2(32767), expect::Text("")}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// Only a backslash directly followed by a lower-case x is replaced. In two backslashes and an x,
// the first backslash stays and the second forms the escape.
TEST_F(DisplayDialogs, FreeDataTurnsBackslashXIntoByte0x10Only) {
  // The first expected text is split into two literals because a hex escape takes every hex digit
  // after it, so the B would otherwise join \x10.
  const std::pair<const char*, const char*> cases[] = {
      {"A\\xB",
       "A\x10"
       "B"},
      {"\\", "\\"},
      {"\\y\\X", "\\y\\X"},
      {"\\\\x", "\\\x10"},
      {"\\x\\x", "\x10\x10"},
  };
  for (const auto& [typed, sent] : cases) {
    SCOPED_TRACE(typed);
    // The object outlives each case, so earlier calls must go before the count of two below.
    object->calls.clear();
    auto dialog = Open("CDisplayFreeTextDlg");
    // Twice from the same box: the box keeps what was typed, so the same bytes go twice.
    Execute(*dialog, {{DisplayFreeTextRow::kData, QString::fromLatin1(typed)}});
    dialog->click(CommandDialog::kExecuteId);
    ASSERT_EQ(object->calls.size(), 2u);
    for (const auto& call : object->calls) {
      EXPECT_EQ(call.dispId, 73);
      EXPECT_EQ(call.args, (std::vector{expect::Text(sent)}));
    }
    EXPECT_EQ(dialog->text(DisplayFreeTextRow::kData), QString::fromLatin1(typed));
  }
}

TEST_F(DisplayDialogs, FreeDataShowsOkWhateverTheStatusBits) {
  object->status = "200000000000";
  auto freeData = Open("CDisplayFreeTextDlg");
  Execute(*freeData);
  EXPECT_EQ(freeData->answerText(), "OK");
  EXPECT_EQ(freeData->statusText(), "200000000000");
  // The clear dialog is the counter-check: the same status makes it answer ERROR, so the OK above
  // belongs to the free-data dialog alone.
  auto clear = Open("CDisplayClearDlg");
  Execute(*clear);
  EXPECT_EQ(clear->answerText(), "ERROR");
}

TEST_F(DisplayDialogs, TextsShowWhole) {
  for (const char* name :
       {"CDisplayClearDlg", "CDisplayTextDlg", "CDisplayDateTimeDlg", "CDisplayFreeTextDlg"}) {
    auto dialog = Open(name);
    ExpectTextsFit(*dialog, name);
  }
}

}  // namespace
