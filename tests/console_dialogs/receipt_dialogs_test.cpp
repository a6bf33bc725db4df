// Receipt opening, closing, texts, duplicate, void and the client record.
#include <QSettings>

#include "console/dialogs/families/client_info_dialog.h"
#include "console/dialogs/families/receipt_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using B = CBeginFiscalBonDlg;
using C = CClientInfoDlg;

// Adds nothing to DialogBench and serves to name the suite. The tests share the bench's way of
// working: set the model or the prepared reply first, then open a dialog by its class name, type
// into it and execute it.
class ReceiptDialogs : public DialogBench {};

// Each row gives the dialog, its mode, the model, typed texts, checked boxes, and then the number
// and arguments of the one call expected. Fields left untyped show the pre-filled values. A count
// of 65535 is expected as -1, the same 16 bits read as signed. Programming a client joins the six
// texts with tabs after "P" and the number, so empty texts still leave five tabs, while printing
// passes them as six separate arguments.
TEST_F(ReceiptDialogs, CallsFromTypedInput) {
  // clang-format off
  const CallCase rows[] = {
      // Models 7 and 8 pre-fill the one-digit password, 4 and 5 "8362"; the invoice
      // letter "I" (73) goes only with "Фактура" checked.
      {"CBeginFiscalBonDlg", -1, 8, {}, {}, 9,
       {I4(1), Text("0"), I4(1), I2(0), OutI2(), OutI2()}},
      {"CBeginFiscalBonDlg", -1, 7, {}, {}, 9,
       {I4(1), Text("0"), I4(1), I2(0), OutI2(), OutI2()}},
      {"CBeginFiscalBonDlg", -1, 5, {}, {B::kInvoice}, 9,
       {I4(1), Text("8362"), I4(1), I2(73), OutI2(), OutI2()}},
      {"CBeginFiscalBonDlg", -1, 4, {{B::kClerk, "12"}, {B::kPassword, "42"}, {B::kWorkplace, "-3"}},
       {}, 9, {I4(12), Text("42"), I4(-3), I2(0), OutI2(), OutI2()}},
      {"CBeginNonFiscalBonDlg", -1, 8, {}, {}, 11, {OutI2(), OutI2()}},
      {"CPrintNonFiscalTextDlg", -1, 8, {{CPrintTextDlg::kText, "Ред на бона"}}, {}, 13,
       {Text("Ред на бона")}},
      {"CEndNonFiscalBonDlg", -1, 8, {}, {}, 12, {OutI2()}},
      {"CPrintFiscalTextDlg", -1, 8, {{CPrintTextDlg::kText, "Благодарим!"}}, {}, 18,
       {Text("Благодарим!")}},
      {"CVoidAllDlg", -1, 8, {}, {}, 70, {}},
      {"CEndFiscalBonDlg", -1, 8, {}, {}, 22, {OutI2(), OutI2()}},
      {"CPrintCopyBonDlg", -1, 8, {}, {}, 24, {I2(1)}},
      // The whole 16-bit range goes through as its 16 bits; beyond it is refused.
      {"CPrintCopyBonDlg", -1, 8, {{CopyBonRow::kCount, "65535"}}, {}, 24, {I2(-1)}},
      {"CClientInfoDlg", C::kProgram, 5,
       {{C::kNumber, "3"}, {C::kTexts[0], "A"}, {C::kTexts[1], "B"}, {C::kTexts[2], "C"},
        {C::kTexts[3], "D"}, {C::kTexts[4], "E"}, {C::kTexts[5], "F"}},
       {}, 58, {I2(166), Text("P3,A\tB\tC\tD\tE\tF"), OutText()}},
      {"CClientInfoDlg", C::kRead, 5, {{C::kNumber, "7"}}, {}, 58,
       {I2(166), Text("R7"), OutText()}},
      {"CClientInfoDlg", C::kPrint, 5,
       {{C::kTexts[0], "123"}, {C::kTexts[1], "BG123"}, {C::kTexts[2], "Фирма"},
        {C::kTexts[3], "Иван"}, {C::kTexts[4], "Петър"}, {C::kTexts[5], "София"}},
       {}, 23,
       {Text("123"), Text("BG123"), Text("Фирма"), Text("Иван"), Text("Петър"), Text("София")}},
      {"CClientInfoDlg", 9, 5, {{C::kNumber, "1"}}, {}, 58,  // an unknown mode programs
       {I2(166), Text("P1,\t\t\t\t\t"), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

TEST_F(ReceiptDialogs, PasswordComesFromTheProfile) {
  QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
  // The group limits both the values set here and the clean-up at the end to "Settings".
  profile.beginGroup("Settings");
  profile.setValue("OperatorPasswordModels4And5", "1111");
  profile.setValue("OperatorPasswordModels7And8", "5");
  const std::pair<int, const char*> cases[] = {{4, "1111"}, {5, "1111"}, {7, "5"}, {8, "5"}};
  for (const auto& [model, password] : cases) {
    // The model must be set before the dialog opens, because opening is what fills in the
    // password. It is a global, so the last model stays set after the loop.
    g_deviceModel = model;
    EXPECT_EQ(Open("CBeginFiscalBonDlg")->text(B::kPassword), password) << model;
  }
  // An empty key removes everything in the current group. Without this the stored passwords would
  // outlive the test, and rows expecting "0" or "8362" as the pre-filled password would fail.
  profile.remove("");
}

// The record number before the comma is dropped and the rest is split at tabs into the fields in
// the order of kTexts. A record with four texts empties the last two fields. With 20 in the first
// status byte even a well-formed answer fills nothing, and an empty answer clears all six.
TEST_F(ReceiptDialogs, ClientRecordReadFillsTextsInRecordOrder) {
  const struct {
    const char* answer;
    const char* status;
    std::vector<QString> texts;
  } cases[] = {
      {"4,111\t222\tПродавач\tПолучател\tКупувач\tАдрес 1",
       "000000000000",
       {"111", "222", "Продавач", "Получател", "Купувач", "Адрес 1"}},
      {"4,111\t222\tПродавач\tПолучател",
       "000000000000",
       {"111", "222", "Продавач", "Получател", "", ""}},
      {"4,111\t222\tПродавач\tПолучател", "200000000000", {"", "", "", "", "", ""}},
      {"", "000000000000", {"", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Replies are keyed by call number, and 58 is the one the read mode makes. Reply and status
    // have to be in place before the dialog executes.
    object->replies[58] = {0, {}, c.answer};
    object->status = c.status;
    auto dialog = Open("CClientInfoDlg", C::kRead);
    // Old text goes into every field first, so an expected empty string proves that the field was
    // cleared and not merely left alone.
    for (int id : C::kTexts) dialog->typeText(id, "старо");
    Execute(*dialog);
    for (std::size_t i = 0; i < C::kTexts.size(); ++i)
      EXPECT_EQ(dialog->text(C::kTexts[i]), c.texts[i]) << i;
  }
}

// Reading needs only the number, so the texts are locked because the answer fills them. Printing
// sends no number, so that field and its label are hidden and the texts stay open for typing.
TEST_F(ReceiptDialogs, ClientRecordModesShapeTheDialog) {
  auto read = Open("CClientInfoDlg", C::kRead);
  EXPECT_EQ(read->windowTitle(), "Информация за клиент");
  EXPECT_FALSE(read->controlEnabled(C::kTexts[0]));
  EXPECT_TRUE(read->controlEnabled(C::kNumber));
  auto print = Open("CClientInfoDlg", C::kPrint);
  EXPECT_FALSE(print->controlShown(C::kNumber));
  EXPECT_FALSE(print->control(C::kNumberLabel)->isVisible());
  EXPECT_TRUE(print->controlEnabled(C::kTexts[5]));
}

// Each mode is measured separately because the mode changes which controls are shown and enabled.
TEST_F(ReceiptDialogs, ClientRecordTextsShowWhole) {
  ExpectTextsFit(*Open("CClientInfoDlg", C::kProgram), "client_info_program");
  ExpectTextsFit(*Open("CClientInfoDlg", C::kRead), "client_info_read");
  ExpectTextsFit(*Open("CClientInfoDlg", C::kPrint), "client_info_print");
}

// The button and label ids belong to CommandDialog, which the dialogs share, so those captions are
// checked on one dialog, while the window title is checked on three.
TEST_F(ReceiptDialogs, OpeningSetsTheFixedTexts) {
  auto dialog = Open("CBeginFiscalBonDlg");
  EXPECT_EQ(dialog->windowTitle(), "Начало на фискален бон");
  EXPECT_EQ(dialog->caption(CommandDialog::kExecuteId), "Изпълнение");
  EXPECT_EQ(dialog->caption(CommandDialog::kCancelId), "Отказ");
  EXPECT_EQ(dialog->caption(CommandDialog::kInfoId), "Инфо");
  EXPECT_EQ(dialog->caption(CommandDialog::kAnswerLabelId), "Отговор");
  EXPECT_EQ(dialog->caption(CommandDialog::kStatusLabelId), "Статус");
  EXPECT_EQ(Open("CVoidAllDlg")->windowTitle(), "Анулиране на бон");
  EXPECT_EQ(Open("CEndFiscalBonDlg")->windowTitle(), "Затваряне на фискален бон");
}

}  // namespace
