// Header and footer lines, numbered texts, print options, fonts and global options.
#include "console/dialogs/families/header_text_dialogs.h"
#include <QLineEdit>

#include "dialog_bench.h"

namespace {

using namespace expect;
using H = CSetHeaderFooterDlg;
using G = CGetHeaderDlg;
using F = FontsRow;

constexpr int kSetHeaderFooter = 6;
constexpr int kGetHeader = 32;
constexpr int kSetText = 91;
constexpr int kGetText = 92;

class HeaderTextDialogs : public DialogBench {};

// The line counted from 1 becomes line - 1 for the header and line + 39 for the texts, so 10 goes
// as 9 and 11 as 50. The text dialogs send their number unchanged. Fonts go as receipt first and
// journal second. Print options are separate 0 or 1 values, while the global options are added
// into one number: 1 + 2 gives 3.
TEST_F(HeaderTextDialogs, CallsFromTypedInput) {
  // clang-format off
  const CallCase rows[] = {
      // Lines 1 to 10 are header lines 0 to 9, lines 11 to 20 texts 50 to 59.
      {"CSetHeaderFooterDlg", -1, 8, {{H::kLine, "1"}, {H::kText, "МАГАЗИН"}}, {},
       kSetHeaderFooter, {I2(0), Text("МАГАЗИН")}},
      {"CSetHeaderFooterDlg", -1, 8, {{H::kLine, "10"}, {H::kText, "x"}}, {}, kSetHeaderFooter,
       {I2(9), Text("x")}},
      {"CSetHeaderFooterDlg", -1, 8, {{H::kLine, "11"}, {H::kText, "y"}}, {}, kSetText,
       {I2(50), Text("y")}},
      {"CSetHeaderFooterDlg", -1, 8, {{H::kLine, "20"}, {H::kText, "z"}}, {}, kSetText,
       {I2(59), Text("z")}},
      {"CGetHeaderDlg", -1, 8, {{G::kLine, "1"}}, {}, kGetHeader, {I2(0), OutText()}},
      {"CGetHeaderDlg", -1, 8, {{G::kLine, "11"}}, {}, kGetText, {I2(50), OutText()}},
      {"CSetTextDlg", -1, 8, {{CSetTextDlg::kNumber, "73"}, {CSetTextDlg::kText, "Благодарим"}},
       {}, kSetText, {I2(73), Text("Благодарим")}},
      {"CGetTextDlg", -1, 8, {{G::kLine, "5"}}, {}, kGetText, {I2(5), OutText()}},
      {"CSetPrintOptionsDlg", -1, 8, {}, {PrintOptionsRow::kBlankAfterFooter}, 29,
       {I2(0), I2(0), I2(1), I2(0)}},
      {"CSetPrintOptionsDlg", -1, 8, {},
       {PrintOptionsRow::kBlankAfterHeader, PrintOptionsRow::kBlankAfterBulstat,
        PrintOptionsRow::kLineBeforeTotal},
       29, {I2(1), I2(1), I2(0), I2(1)}},
      // No choice sends 0, "Малък" 1, "Голям" 2.
      {"CSetFontsDlg", -1, 8, {}, {F::kReceiptLarge}, 74, {I2(2), I2(0)}},
      {"CSetFontsDlg", -1, 8, {}, {F::kReceiptSmall, F::kJournalLarge}, 74, {I2(1), I2(2)}},
      // "Валути" counts 2, "Горива" 1.
      {"CSetGlobalOptionsDlg", -1, 8, {}, {}, 80, {I2(0)}},
      {"CSetGlobalOptionsDlg", -1, 8, {}, {CSetGlobalOptionsDlg::kCurrencies}, 80, {I2(2)}},
      {"CSetGlobalOptionsDlg", -1, 8, {},
       {CSetGlobalOptionsDlg::kFuels, CSetGlobalOptionsDlg::kCurrencies}, 80, {I2(3)}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// 0 and 21 are the nearest values outside the range. H::kLine is used for both dialogs, so their
// line boxes must keep the same id.
TEST_F(HeaderTextDialogs, LinesOutsideOneToTwentyArePromptedAndSendNothing) {
  for (const char* dialogClass : {"CSetHeaderFooterDlg", "CGetHeaderDlg"}) {
    for (const char* line : {"0", "21"}) {
      SCOPED_TRACE(std::string(dialogClass) + " line " + line);
      auto dialog = Open(dialogClass);
      // Both records are reset after Open(), so only what Execute() causes is counted.
      ui.boxes.clear();
      ui.waitCursorShown = 0;
      Execute(*dialog, {{H::kLine, line}});
      EXPECT_TRUE(object->calls.empty());
      EXPECT_EQ(ui.boxTexts(), QStringList{"Please enter LINE between 1 and 20!"});
      // The line is checked before the wait cursor is shown, so the prompt does not appear under
      // it.
      EXPECT_EQ(ui.waitCursorShown, 0);
      // The text is taken from the widget itself, to see what the user sees and not a number the
      // dialog has stored.
      auto* shown = qobject_cast<QLineEdit*>(dialog->control(H::kLine));
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->text(), line) << "the typed line stays on screen";
    }
  }
}

// Cut to 16 bits, 32818 would become -32718. Setting and reading a text both refuse it before a
// call is made, and both dialogs use the same id for the number box.
TEST_F(HeaderTextDialogs, TextNumbersBeyondSixteenBitsArePrompted) {
  for (const char* dialogClass : {"CSetTextDlg", "CGetTextDlg"}) {
    auto dialog = Open(dialogClass);
    ui.boxes.clear();
    Execute(*dialog, {{CSetTextDlg::kNumber, "32818"}});
    EXPECT_TRUE(object->calls.empty()) << dialogClass;
    EXPECT_EQ(ui.boxTexts(), QStringList{"Please enter an integer between 0 and 32767."});
  }
}

// The answer holds commas and must appear whole, not only up to the first one. The dialogs differ
// after an error status: the header dialog still shows the text, the text dialog leaves its box
// empty.
TEST_F(HeaderTextDialogs, ReadTextsShowWholeAnswerHeaderEvenAfterError) {
  struct Case {
    const char* dialogClass;
    int command;
    const char* status;
    const char* shown;
  };
  const Case cases[] = {
      {"CGetHeaderDlg", kGetHeader, "000000000000", "ул. Шипка 1, София, БГ"},
      {"CGetHeaderDlg", kGetHeader, "200000000000", "ул. Шипка 1, София, БГ"},
      {"CGetTextDlg", kGetText, "000000000000", "ул. Шипка 1, София, БГ"},
      {"CGetTextDlg", kGetText, "200000000000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialogClass) + " " + c.status);
    // Both statuses come with the same text, so an empty box can only be due to the status.
    object->replies[c.command] = {0, {}, "ул. Шипка 1, София, БГ"};
    object->status = c.status;
    auto dialog = Open(c.dialogClass);
    Execute(*dialog, {{G::kLine, "3"}});
    EXPECT_EQ(dialog->text(G::kText), c.shown);
  }
}

// The two reading dialogs share their control ids but not their labels or first values: text
// numbers start at 0, lines at 1. A header dialog starting at 0 would be refused, since 0 is
// outside its range.
TEST_F(HeaderTextDialogs, TextDialogTitlesAndLabels) {
  auto get = Open("CGetTextDlg");
  EXPECT_EQ(get->windowTitle(), "Програмиране на текст");
  EXPECT_EQ(get->caption(G::kLineLabel), "Номер");
  EXPECT_EQ(get->unsignedInt(G::kLine), 0u);
  auto header = Open("CGetHeaderDlg");
  EXPECT_EQ(header->windowTitle(), "Информация за заглавието на бона");
  EXPECT_EQ(header->caption(G::kLineLabel), "Ред");
  EXPECT_EQ(header->unsignedInt(G::kLine), 1u);
}

TEST_F(HeaderTextDialogs, TextsShowWhole) {
  const std::pair<const char*, const char*> shots[] = {
      {"CSetHeaderFooterDlg", "set_header"},
      {"CGetHeaderDlg", "get_header"},
      {"CSetTextDlg", "set_text"},
      {"CGetTextDlg", "get_text"},
      {"CSetPrintOptionsDlg", "print_options"},
      {"CSetFontsDlg", "fonts"},
      {"CSetGlobalOptionsDlg", "global_options"},
  };
  object->replies[kGetHeader] = {0, {}, "ТЕСТОВ МАГАЗИН, гр. София"};
  for (const auto& [dialogClass, file] : shots) {
    auto dialog = Open(dialogClass);
    if (dialogClass == std::string("CGetHeaderDlg")) Execute(*dialog);
    ExpectTextsFit(*dialog, file);
  }
}

}  // namespace
