// Fiscal-memory information, free records and the closure status: the calls, the option
// buttons, and how each answer fills the boxes.
#include <QLineEdit>

#include "console/dialogs/families/fiscal_memory_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using Fm = CGetFMInfoDlg;
using Closure = CGetFiscalClosureStatusDlg;

// The box ids run on from group 0, so Group(0) is kFirstGroupField itself and Group(9) lies nine
// ids further.
constexpr int Group(int g) { return TaxGroupIds::kFirstGroupField + g; }
// Options are counted from 1 here but go out counted from 0: Option(6) is the button that sends 5.
constexpr int Option(int n) { return Fm::kFirstOptionButton + n - 1; }  // "Опция n"

class FiscalMemoryDialogs : public DialogBench {};

// The option and both record numbers go out as 16-bit values, and a number box left alone goes as
// 0. Option 6 with 10 and 20 typed gives 5, 10, 20. Option 2 with only the first number typed
// gives 1, 32767, 0, and 32767 is the largest number the dialog accepts.
TEST_F(FiscalMemoryDialogs, CallsFromTypedInput) {
  // clang-format off
  const CallCase rows[] = {
      // GetFMInfo(option, first, last, out-text): option 1 is chosen when it opens.
      {"CGetFMInfoDlg", -1, 8, {}, {}, 66, {I2(0), I2(1), I2(0), OutText()}},
      {"CGetFMInfoDlg", -1, 8, {{Fm::kFrom, "10"}, {Fm::kTo, "20"}}, {Option(6)}, 66,
       {I2(5), I2(10), I2(20), OutText()}},
      {"CGetFMInfoDlg", -1, 4, {{Fm::kFrom, "32767"}}, {Option(2)}, 66,
       {I2(1), I2(32767), I2(0), OutText()}},
      {"CGetFreeClosuresDlg", -1, 8, {}, {}, 28, {OutI2(), OutI2()}},
      {"CGetFiscalClosureStatusDlg", -1, 8, {}, {}, 43, {I2(0), OutText()}},
      {"CGetFiscalClosureStatusDlg", -1, 5, {}, {Closure::kCurrentBill}, 43, {I2(1), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// Raw command 146: DDMMYY and the option, and the last day only for options 5 to 7.
TEST_F(FiscalMemoryDialogs, DateRangeIsSentAsCommand146) {
  using D = CGetFMInfoByDateDlg;
  // The option in the data is the index of the chosen button, so option 5 goes as 4, and with no
  // button chosen the index -1 goes out as it is. The last day is set for every case but appears
  // only in the two rows with options 5 and 7.
  const struct {
    std::vector<int> clicked;
    const char* data;
  } cases[] = {
      {{Option(5)}, "050309,4,310309"},
      {{Option(7)}, "050309,6,310309"},
      {{Option(1)}, "050309,0"},
      {{Option(4)}, "050309,3"},
      {{}, "050309,-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // Cleared before Open(), so the single call expected below also rules out a call made while
    // the dialog opens.
    object->calls.clear();
    auto dialog = Open("CGetFMInfoByDateDlg");
    dialog->setDate(D::kFrom, QDate(2009, 3, 5));
    dialog->setDate(D::kTo, QDate(2009, 3, 31));
    dialog->exchangeOut();
    for (int id : c.clicked) dialog->click(id);
    Execute(*dialog);
    ASSERT_EQ(object->calls.size(), 1u);
    // The raw command travels through method 58: its number is the first argument and the data
    // text the second.
    EXPECT_EQ(object->calls[0].dispId, 58);
    EXPECT_EQ(object->calls[0].args,
              (std::vector<tovrin::automation::Variant>{I2(146), Text(c.data), OutText()}));
  }
  // DataText() takes the index counted from 0, so 6 here is option 7 and brings the last day with
  // it. Years keep two digits, so 2 January 2100 becomes 020100.
  EXPECT_EQ(D::DataText(QDate(2000, 12, 31), QDate(2100, 1, 2), 6), "311200,6,020100");
}

// Cut to 16 bits, 40000 would go out as -25536 and 65537 as 1, which would ask for the wrong
// records. The dialog must refuse them with one box and send nothing. Text that is no number gets
// a different prompt from a number that is too large.
TEST_F(FiscalMemoryDialogs, RecordNumbersOutsideTheRangeAreRefusedNotCut) {
  const std::pair<const char*, const char*> typed[] = {
      {"40000", "Please enter an integer between 0 and 32767."},
      {"65537", "Please enter an integer between 0 and 32767."},
      {"abc", "Please enter a positive integer."},
  };
  for (const auto& [text, prompt] : typed) {
    ui.boxes.clear();
    object->calls.clear();
    auto dialog = Open("CGetFMInfoDlg");
    Execute(*dialog, {{Fm::kFrom, text}});
    EXPECT_TRUE(object->calls.empty()) << text;
    ASSERT_EQ(ui.boxes.size(), 1u) << text;
    EXPECT_EQ(ui.boxes[0].text, prompt);
  }
}

TEST_F(FiscalMemoryDialogs, OptionsMakeToEditableAndHideGroupZero) {
  // The cast is unchecked, so the control behind kTo has to stay a QLineEdit in the dialog this is
  // used on.
  auto readOnly = [](CommandDialog& d) {
    return static_cast<QLineEdit*>(d.control(Fm::kTo))->isReadOnly();
  };
  auto plain = Open("CGetFMInfoDlg");
  EXPECT_EQ(plain->windowTitle(), "Информация от фиск. памет");
  EXPECT_TRUE(readOnly(*plain));
  for (int option = 1; option <= 7; ++option) {
    plain->click(Option(option));
    // Options 1 to 4 use no last record, so the box is locked for them; options 5 to 7 unlock it.
    EXPECT_EQ(readOnly(*plain), option <= 4) << option;
    EXPECT_FALSE(plain->controlShown(Group(0))) << option;  // no capability: stays hidden
  }
  // Set before the next dialogs open, so that they are built for a model with a group 0.
  g_hasTaxGroup0 = 1;
  g_taxGroupCount = 9;
  for (const char* dialogClass : {"CGetFMInfoDlg", "CGetFMInfoByDateDlg"}) {
    auto withZero = Open(dialogClass);
    EXPECT_TRUE(withZero->controlShown(Group(0)));
    // Option 4 hides group 0 and option 5 brings it back, so the box has to follow the current
    // option and not only the first choice.
    withZero->click(Option(4));
    EXPECT_FALSE(withZero->controlShown(Group(0)));
    withZero->click(Option(5));
    EXPECT_TRUE(withZero->controlShown(Group(0)));
  }
  // The date dialog opens with no option chosen and its last day disabled.
  auto byDate = Open("CGetFMInfoByDateDlg");
  // This is the same -1 that goes out as the option when nothing is clicked.
  EXPECT_EQ(byDate->index(Fm::kOption), -1);
  EXPECT_FALSE(byDate->controlEnabled(Fm::kTo));
  byDate->click(Option(6));
  EXPECT_TRUE(byDate->controlEnabled(Fm::kTo));
  byDate->click(Option(3));
  EXPECT_FALSE(byDate->controlEnabled(Fm::kTo));
  // With option 3 only one day is used, so the label names a single date.
  EXPECT_EQ(byDate->caption(Fm::kRangeLabel), "Дата");
}

// The answer is split at its commas: the code comes first, then the amounts in group order. They
// start at group 1, or at group 0 while that box is shown, so "P,-0.50,1,2" puts stars in group 0
// and 1 in group 1. Once option 4 has hidden group 0, "P,1,2" starts at group 1 again. Only
// amounts below zero turn into stars; 0.00 stays as it is.
TEST_F(FiscalMemoryDialogs, AnswersFillTheirBoxes) {
  // clang-format off
  const FillCase cases[] = {
      // All nine groups after the code; a negative value shows as stars.
      {"CGetFMInfoDlg", 66, false, 8, false, {}, "P,1.00,2.00,3.00,4.00,-1.00,0.00,7,8,9",
       "000000000000",
       {{Fm::kCode, "P"}, {Group(1), "1.00"}, {Group(2), "2.00"}, {Group(3), "3.00"},
        {Group(4), "4.00"}, {Group(5), "**.**"}, {Group(6), "0.00"}, {Group(7), "7"},
        {Group(8), "8"}, {Group(9), "9"}},
       {Group(0), Group(9)}},
      // Without the capability option 4 changes nothing.
      {"CGetFMInfoDlg", 66, false, 8, false, {Option(4)}, "P,1,2", "200000000000",
       {{Fm::kCode, "P"}, {Group(1), "1"}, {Group(2), "2"}}, {Group(0)}},
      // With it, group 0 takes the second field, stars too...
      {"CGetFMInfoDlg", 66, false, 9, true, {}, "P,-0.50,1,2", "000000000000",
       {{Fm::kCode, "P"}, {Group(0), "**.**"}, {Group(1), "1"}, {Group(2), "2"}}, {}},
      // ...unless option 4 hid it.
      {"CGetFMInfoDlg", 66, false, 9, true, {Option(4)}, "P,1,2", "000000000000",
       {{Fm::kCode, "P"}, {Group(1), "1"}, {Group(2), "2"}}, {Group(0)}},
      {"CGetFMInfoDlg", 66, false, 8, false, {}, "F", "000000000000", {{Fm::kCode, "F"}}, {}},
      // The date dialog reads its answer the same way.
      {"CGetFMInfoByDateDlg", 58, false, 8, false, {Option(5)}, "P,1.00,-2", "000000000000",
       {{Fm::kCode, "P"}, {Group(1), "1.00"}, {Group(2), "**.**"}}, {Group(0)}},
      {"CGetFiscalClosureStatusDlg", 43, false, 8, false, {}, "1,3,1550,2000", "000000000000",
       {{Closure::kOpenBon, "1"}, {Closure::kSales, "3"}, {Closure::kLastBonSum, "1550"},
        {Closure::kLastPaid, "2000"}},
       {}},
  };
  // clang-format on
  for (const auto& c : cases) ExpectFill(c);
}

TEST_F(FiscalMemoryDialogs, FreeRecordsShowBothNumbersOrNeither) {
  using Free = CGetFreeClosuresDlg;
  // The -1 row must not end as 65535, which is what widening without the sign would give. In the
  // last row the reply holds 7 and 7 beside an error, and neither may reach the boxes.
  struct {
    FakePrinterObject::Reply reply;
    const char* answer;
    uint32_t logical, physical;
  } cases[] = {
      {{0, {1820, 1819}, {}}, "OK", 1820, 1819},
      {{0, {-1, 5}, {}}, "OK", 4294967295u, 5},  // widened with its sign, shown unsigned
      {{0, {}, {}}, "OK", 0, 0},                 // the library stored nothing
      {{10003, {7, 7}, {}}, "error 10003", 0, 0},
  };
  // One dialog serves all the cases, so their order matters: the row without numbers follows
  // 4294967295 and 5, and passes only if the old numbers are replaced by 0.
  auto dialog = Open("CGetFreeClosuresDlg");
  EXPECT_EQ(dialog->windowTitle(), "Брой свободни записи във фискалната памет");
  for (const auto& c : cases) {
    object->replies[28] = c.reply;
    Execute(*dialog);
    EXPECT_EQ(dialog->answerText(), c.answer);
    EXPECT_EQ(dialog->unsignedInt(Free::kLogical), c.logical);
    EXPECT_EQ(dialog->unsignedInt(Free::kPhysical), c.physical);
  }
}

// Each dialog is executed with a filled-in reply before its texts are measured, because an empty
// box would fit at any width.
TEST_F(FiscalMemoryDialogs, TextsShowWhole) {
  object->replies[66] = {0, {}, "P,1204.50,360.00,0.00,0.00,-1.00,0.00,0.00,0.00,0.00"};
  auto info = Open("CGetFMInfoDlg");
  Execute(*info, {{Fm::kFrom, "1"}, {Fm::kTo, "42"}});
  ExpectTextsFit(*info, "fiscal_memory_info");
  object->replies[58] = {0, {}, "P,1204.50,360.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00"};
  auto byDate = Open("CGetFMInfoByDateDlg");
  // Clicked so that the last day is enabled when the texts are measured; this dialog opens with no
  // option chosen.
  byDate->click(Option(5));
  Execute(*byDate);
  ExpectTextsFit(*byDate, "fiscal_memory_info_by_date");
  object->replies[43] = {0, {}, "1,3,1550,2000"};
  auto closure = Open("CGetFiscalClosureStatusDlg");
  Execute(*closure);
  ExpectTextsFit(*closure, "fiscal_closure_status");
  object->replies[28] = {0, {1820, 1820}, {}};
  auto free = Open("CGetFreeClosuresDlg");
  Execute(*free);
  ExpectTextsFit(*free, "free_closures");
}

}  // namespace
