// Tax rates, identification code, VAT account, operators and country numbers.
#include "console/dialogs/families/identity_dialogs.h"
#include <QLineEdit>

#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using R = CSetTaxRatesDlg;
using V = CSetVatAccountDlg;

// Method numbers: the tax rates have a method of their own, while the tax number goes through
// kTestPrinter as raw command 98.
constexpr int kSetTaxR = 88;
constexpr int kTestPrinter = 58;

class IdentityDialogs : public DialogBench {};

// Rates are joined in group order with two digits on each side of the point, and a rate not typed
// goes as 00.00. Rate 15.5 in group 4 therefore becomes 15.50 in the fourth place. A bank, when
// typed, follows the VAT account after a line break inside the same argument. Operator 32767 is
// the largest number that still goes out.
TEST_F(IdentityDialogs, CallsFromTypedInput) {
  // clang-format off
  const CallCase rows[] = {
      // Eight rates with the selectable models: rate 9 is never sent.
      {"CSetTaxRatesDlg", -1, 8,
       {{R::kFirstRateField + 1, "20"}, {R::kFirstRateField + 2, "9"},
        {R::kFirstRateField + 4, "15.5"}, {R::kFirstRateField + 9, "7"}},
       {}, kSetTaxR,
       {Text("20.00,09.00,00.00,15.50,00.00,00.00,00.00,00.00"), OutI2()}},
      {"CSetTaxNumberDlg", -1, 8, {{CSetTaxNumberDlg::kBulstat, "123456789"}}, {}, kTestPrinter,
       {I2(98), Text("123456789"), OutText()}},
      {"CSetVatAccountDlg", -1, 4, {{V::kLimit, "100"}, {V::kAccount, "987"}}, {}, 82,
       {R8(100), Text("987")}},
      {"CSetVatAccountDlg", -1, 5,
       {{V::kLimit, "100"}, {V::kAccount, "987"}, {V::kBank, "Bank"}}, {}, 82,
       {R8(100), Text("987\nBank")}},
      {"CSetClerkNameDlg", -1, 8,
       {{ClerkNameRow::kClerk, "3"}, {ClerkNameRow::kPassword, "0003"},
        {ClerkNameRow::kName, "Иванка"}},
       {}, 56, {I2(3), Text("0003"), Text("Иванка")}},
      {"CSetClerkPasswordDlg", -1, 8,
       {{ClerkPasswordRow::kClerk, "32767"}, {ClerkPasswordRow::kOldPassword, "1"},
        {ClerkPasswordRow::kNewPassword, "22"}},
       {}, 55, {I2(32767), Text("1"), Text("22")}},
      // The country number starts at the model defaults' 6.
      {"CSetCountrySerialDlg", -1, 8,
       {{CSetCountrySerialDlg::kSerial, "DT123"}, {CSetCountrySerialDlg::kFiscalMemory, "45"}},
       {}, 48, {I2(6), Text("DT123"), Text("45"), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

// Nine groups with a group 0 leave rates 1 to 8, the same as eight groups without one. Only nine
// groups without a group 0 show a ninth rate, and four groups show four.
TEST_F(IdentityDialogs, TaxRateFieldsFollowTheModelsGroupCount) {
  const std::pair<unsigned, bool> models[] = {{8, false}, {9, true}, {9, false}, {4, false}};
  for (const auto& [count, hasZero] : models) {
    // Both globals are set before Open(), because the dialog shows its rate boxes according to
    // them.
    g_taxGroupCount = static_cast<uint8_t>(count);
    g_hasTaxGroup0 = hasZero;
    auto dialog = Open("CSetTaxRatesDlg");
    // Collects the numbers of the visible boxes into one text, so four groups give "1234" and a
    // gap or a wrong order would show at once.
    std::string shown;
    for (int g = 1; g <= 9; ++g)
      if (dialog->controlShown(R::kFirstRateField + g)) shown += char('0' + g);
    object->calls.clear();
    // Rate 9 is filled in even where its box is hidden, to show that a hidden rate is not sent.
    Execute(*dialog, {{R::kFirstRateField + 9, "9"}});
    // at() throws when no call was made, so a missing call fails the test instead of reading past
    // the end.
    const QString sent = QString::fromStdString(Describe(object->calls.at(0).args[0]));
    SCOPED_TRACE(sent.toStdString());
    EXPECT_EQ(shown, count == 9 && !hasZero ? "123456789" : count == 4 ? "1234" : "12345678");
    // n rates are parted by n - 1 commas, so what is sent has to match what is shown.
    EXPECT_EQ(sent.count(QLatin1Char(',')) + 1, static_cast<int>(shown.size()));
  }
}

// The tax rate answer is a character code and is shown as that character. The tax number dialog
// keeps only the first character, so "P,1" shows P and an empty answer shows nothing. The country
// dialog takes the field after the comma. An F is shown even with an error status.
TEST_F(IdentityDialogs, AnswerCharactersAfterOkAndError) {
  struct Case {
    const char* dialogClass;
    FakePrinterObject::Reply reply;
    const char* status;
    int output;
    const char* shown;
  };
  const Case cases[] = {
      {"CSetTaxRatesDlg", {0, {'P'}, {}}, "000000000000", R::kCode, "P"},
      {"CSetTaxRatesDlg", {0, {'F'}, {}}, "200000000000", R::kCode, "F"},
      {"CSetTaxNumberDlg", {0, {}, "P,1"}, "000000000000", CSetTaxNumberDlg::kResult, "P"},
      {"CSetTaxNumberDlg", {0, {}, "F"}, "200000000000", CSetTaxNumberDlg::kResult, "F"},
      {"CSetTaxNumberDlg", {0, {}, ""}, "000000000000", CSetTaxNumberDlg::kResult, ""},
      {"CSetCountrySerialDlg",
       {0, {}, "P,6"},
       "000000000000",
       CSetCountrySerialDlg::kCountryOut,
       "6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialogClass);
    // Picks the method the dialog will call, so the reply is waiting under the right number; 48
    // belongs to the country dialog. The names are compared as std::string, since comparing the
    // pointers would not compare the characters.
    object->replies[c.dialogClass == std::string("CSetTaxRatesDlg")    ? kSetTaxR
                    : c.dialogClass == std::string("CSetTaxNumberDlg") ? kTestPrinter
                                                                       : 48] = c.reply;
    object->status = c.status;
    auto dialog = Open(c.dialogClass);
    Execute(*dialog);
    EXPECT_EQ(dialog->text(c.output), c.shown);
  }
}

// A limit below zero ends the command silently, with no call and no prompt. The first, valid run
// is needed so that there is an answer and a status to stay unchanged.
TEST_F(IdentityDialogs, NegativeVatLimitSendsNothingAndChangesNothing) {
  auto dialog = Open("CSetVatAccountDlg");
  Execute(*dialog, {{V::kLimit, "1"}, {V::kAccount, "987"}});
  ASSERT_EQ(dialog->answerText(), "OK");
  object->calls.clear();
  Execute(*dialog, {{V::kLimit, "-0.01"}});
  EXPECT_TRUE(object->calls.empty());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(dialog->answerText(), "OK");
  EXPECT_EQ(dialog->statusText(), "000000000000");
}

// 32768 is the first number too large for a signed 16-bit value; cut, it would go out as -32768.
// Both operator dialogs use the same id for the number, so one constant serves them.
TEST_F(IdentityDialogs, OperatorNumbersBeyondSixteenBitsArePromptedNotCut) {
  for (const char* dialogClass : {"CSetClerkNameDlg", "CSetClerkPasswordDlg"}) {
    auto dialog = Open(dialogClass);
    Execute(*dialog, {{ClerkNameRow::kClerk, "32768"}});
    EXPECT_TRUE(object->calls.empty()) << dialogClass;
    EXPECT_EQ(ui.boxTexts(), QStringList{"Please enter an integer between 0 and 32767."});
    // Cleared so that the second dialog is checked for exactly one prompt of its own.
    ui.boxes.clear();
  }
}

// The passwords are sent to the printer but must not come back in a message. Two failures are
// tried: a call that returns an error result and a call that fails outright.
TEST_F(IdentityDialogs, PasswordsStayOffScreenTextsAndErrors) {
  auto dialog = Open("CSetClerkPasswordDlg");
  auto* field = qobject_cast<QLineEdit*>(dialog->control(ClerkPasswordRow::kNewPassword));
  ASSERT_TRUE(field);
  EXPECT_EQ(field->echoMode(), QLineEdit::Password);
  const std::vector<std::pair<int, QString>> typed = {{ClerkPasswordRow::kClerk, "2"},
                                                      {ClerkPasswordRow::kOldPassword, "s3cr1t"},
                                                      {ClerkPasswordRow::kNewPassword, "n3w9w"}};
  object->replies[55] = {-7, {}, {}};
  Execute(*dialog, typed);
  object->failNextCall = true;
  // Typed in again, so that the passwords are in the boxes when the call fails.
  Execute(*dialog, typed);
  // Gathers every prompt together with the answer, the status and the title, the places where an
  // error text could repeat what was typed.
  QStringList seen = ui.boxTexts();
  seen << dialog->answerText() << dialog->statusText() << dialog->windowTitle();
  // Without at least one box the loop below would pass without having looked at an error message.
  ASSERT_FALSE(ui.boxes.empty());
  for (const QString& text : seen) {
    EXPECT_FALSE(text.contains("s3cr1t")) << text.toStdString();
    EXPECT_FALSE(text.contains("n3w9w")) << text.toStdString();
  }
}

TEST_F(IdentityDialogs, TextsShowWhole) {
  const std::pair<const char*, const char*> shots[] = {
      {"CSetTaxRatesDlg", "tax_rates"},           {"CSetTaxNumberDlg", "tax_number"},
      {"CSetVatAccountDlg", "vat_account"},       {"CSetClerkNameDlg", "clerk_name"},
      {"CSetClerkPasswordDlg", "clerk_password"}, {"CSetCountrySerialDlg", "country_serial"},
  };
  // Set before the loop, so that the code box of the tax rate dialog holds a character when it is
  // measured.
  object->replies[kSetTaxR] = {0, {'P'}, {}};
  for (const auto& [dialogClass, file] : shots) {
    auto dialog = Open(dialogClass);
    if (dialogClass == std::string("CSetTaxRatesDlg"))
      Execute(*dialog, {{R::kFirstRateField + 1, "20"}, {R::kFirstRateField + 2, "9"}});
    // Only typed, not executed: a filled password box is enough to check how its text fits.
    if (dialogClass == std::string("CSetClerkPasswordDlg"))
      dialog->typeText(ClerkPasswordRow::kOldPassword, "1234");
    ExpectTextsFit(*dialog, file);
  }
}

}  // namespace
