// Fiscalisation: the code shown, and the service page's buttons with the style digits,
// the unset tax rate "**.**" both ways and the header/footer reading that stops early.
#include "console/dialogs/families/fiscalisation_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"
#include "tests/support/decimal_comma_locale.h"

namespace {

using namespace expect;
using Svc = CFiscalizationDlg;
// Method numbers of the printer object, used both as keys for the prepared replies and to check
// what was called. kTestPrinter carries raw commands, with the command number as its first
// argument.
constexpr int kTestPrinter = 58, kSetTaxR = 88, kGetCurrentTaxR = 89, kSetText = 91, kGetText = 92;

class FiscalisationDialogs : public DialogBench {
 protected:
  // Opens the page and forgets the calls made while it opened, so the counts and positions in the
  // tests start at the first click. Replies have to be set before that click, not before this
  // call.
  std::unique_ptr<CommandDialog> Service() {
    auto dialog = Open("CFiscalizationDlg");
    object->calls.clear();
    return dialog;
  }
  // Gives the calls so far as texts, the method number first and then its arguments, in the order
  // they were made. It is a copy, so later clicks do not change it.
  std::vector<std::string> Calls() const {
    std::vector<std::string> described;
    for (const auto& call : object->calls)
      described.push_back(std::to_string(call.dispId) + " " + Describe(call.args));
    return described;
  }
};

// The code comes back as a signed 16-bit output and is shown with its sign, so -2 must not turn
// into 65534.
TEST_F(FiscalisationDialogs, FiscaliseShowsTheSignedCode) {
  object->replies[37] = {0, {-2}};
  auto dialog = Open("CFiscaliseDlg");
  Execute(*dialog, {{CFiscaliseDlg::kSerial, "ZZ000001"}});
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(Describe(object->calls[0].args), Describe({Text("ZZ000001"), OutI2()}));
  EXPECT_EQ(dialog->text(CFiscaliseDlg::kCode), "-2");
}

TEST_F(FiscalisationDialogs, StylesGoOutAsDigits) {
  const struct {
    std::vector<int> ticked;  // style checks, 0 = header line 1
    const char* headerStyles;
    const char* footerStyles;
  } rows[] = {
      {{0, 2}, "P8,101000", "P9,0"},
      {{}, "P8,0", "P9,0"},
      {{7}, "P8,0", "P9,1"},
      {{0, 1, 2, 3, 4, 5, 6, 7}, "P8,111111", "P9,11"},
  };
  // A new page for each row, because a click toggles a style box and ticks left from the row
  // before would be undone.
  for (const auto& row : rows) {
    auto dialog = Service();
    dialog->typeText(Svc::kHeaderLines, "4");
    dialog->typeText(Svc::kFirstLine + 6, "Благодарим Ви!");
    for (int i : row.ticked) dialog->click(Svc::kFirstStyle + i);
    dialog->click(Svc::kSetHeaderFooter);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[0], "58 " + Describe({I2(150), Text("P2,4"), OutText()}));
    EXPECT_EQ(calls[1], "58 " + Describe({I2(150), Text("P3,0"), OutText()}));
    EXPECT_EQ(calls[2], "58 " + Describe({I2(150), Text(row.headerStyles), OutText()}));
    EXPECT_EQ(calls[3], "58 " + Describe({I2(150), Text(row.footerStyles), OutText()}));
    EXPECT_EQ(calls[4], "91 " + Describe({I2(40), Text("")}));
    EXPECT_EQ(calls[10], "91 " + Describe({I2(46), Text("Благодарим Ви!")}));
    EXPECT_EQ(dialog->answerText(), "OK");
  }
}

// Only the last text's result is reported.
TEST_F(FiscalisationDialogs, SetHeaderFooterReportsTheLastText) {
  // The parameter calls fail with 3 and the first text with 4, yet the answer is OK because the
  // eighth text succeeds.
  object->replies[kTestPrinter] = {3};
  object->replyQueues[kSetText] = {{4}, {0}, {0}, {0}, {0}, {0}, {0}, {0}};
  auto dialog = Service();
  dialog->click(Svc::kSetHeaderFooter);
  EXPECT_EQ(dialog->answerText(), "OK");
  // Now only the eighth text fails, and its error is the one shown.
  object->replyQueues[kSetText] = {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {6}};
  dialog->click(Svc::kSetHeaderFooter);
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(6)));
}

TEST_F(FiscalisationDialogs, ReadHeaderFooterFillsLinesCountsAndStyles) {
  // One reply for each parameter in the order they are read: header lines, footer lines, header
  // styles, footer styles. Reading runs the other way round from setting: the eight texts come
  // first and the parameters last.
  object->replyQueues[kTestPrinter] = {
      {0, {}, "P,3"}, {0, {}, "P,2"}, {0, {}, "P,10100"}, {0, {}, "P,10"}};
  object->replies[kGetText] = {0, {}, "ЕТ Товрин"};
  auto dialog = Service();
  // Starting from ticked boxes shows that reading also clears a style, which untouched boxes could
  // not prove.
  for (int i = 0; i < 8; ++i) dialog->click(Svc::kFirstStyle + i);  // all ticked before
  dialog->click(Svc::kReadHeaderFooter);
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 12u);
  EXPECT_EQ(calls[7], "92 " + Describe({I2(47), OutText()}));
  EXPECT_EQ(calls[11], "58 " + Describe({I2(150), Text("R9"), OutText()}));
  EXPECT_EQ(dialog->text(Svc::kFirstLine + 7), "ЕТ Товрин");
  EXPECT_EQ(dialog->unsignedInt(Svc::kHeaderLines), 3u);
  EXPECT_EQ(dialog->unsignedInt(Svc::kFooterLines), 2u);
  const bool expected[] = {false, true, false, true, false, false, true, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dialog->checked(Svc::kFirstStyle + i), expected[i]) << i;
  EXPECT_EQ(dialog->answerText(), "OK");
}

TEST_F(FiscalisationDialogs, ReadHeaderFooterStopsAtTheFirstFailingText) {
  object->replyQueues[kGetText] = {{0, {}, "Ред 1"}, {0, {}, "Ред 2"}, {5}};
  auto dialog = Service();
  dialog->typeText(Svc::kHeaderLines, "4");
  dialog->typeText(Svc::kFirstLine + 5, "стар");
  dialog->click(Svc::kFirstStyle);
  dialog->click(Svc::kReadHeaderFooter);
  EXPECT_EQ(object->calls.size(), 3u);  // no parameter is read
  EXPECT_EQ(dialog->text(Svc::kFirstLine + 1), "Ред 2");
  // The texts and the line counts are emptied before reading, so the old text and the typed 4 are
  // gone even though their own values were not reached. The style boxes change only when the
  // styles are read, so the tick stays.
  EXPECT_EQ(dialog->text(Svc::kFirstLine + 5), "");
  EXPECT_EQ(dialog->unsignedInt(Svc::kHeaderLines), 0u);
  EXPECT_TRUE(dialog->checked(Svc::kFirstStyle));
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(5)));
}

TEST_F(FiscalisationDialogs, UnsetTaxRatesShowAsStarsBothWays) {
  object->replies[kGetCurrentTaxR] = {0, {}, "-1.00,20.00,9.00"};
  auto dialog = Service();
  // Eight rates are shown but the answer holds three, so this old text has to give way to an empty
  // box.
  dialog->typeText(Svc::kFirstTax + 7, "old");
  dialog->click(Svc::kReadTaxRates);
  const char* shown[] = {"**.**", "20.00", "9.00", "", "", "", "", ""};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dialog->text(Svc::kFirstTax + i), shown[i]) << i;
  // Four kinds of box go out together: stars as -1.00, numbers with two digits before and after
  // the point (9.00 as 09.00, 20 as 20.00), and both empty boxes and text that is no number as
  // 00.00.
  dialog->typeText(Svc::kFirstTax + 3, "20");
  dialog->typeText(Svc::kFirstTax + 4, "abc");
  object->calls.clear();
  dialog->click(Svc::kSetTaxRates);
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(object->calls[0].dispId, kSetTaxR);
  EXPECT_EQ(Describe(object->calls[0].args),
            Describe({Text("-1.00,20.00,09.00,20.00,00.00,00.00,00.00,00.00"), OutI2()}));
}

// The console runs under the user's locale; with a decimal comma there, "20.50" must still
// go out as 20.50 and "-0.50" still read as unset.
TEST_F(FiscalisationDialogs, RatesKeepTheirDecimalsUnderADecimalCommaLocale) {
  // Created before the page opens, so reading and sending both run under the decimal comma.
  tovrin::test::DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  // Parsing by such a locale would stop at the point: 20.50 would lose its half, and -0.50 would
  // become a zero that no longer counts as negative. The unset rate then goes out as -1.00, not as
  // the -0.50 that was read, since the box holds only stars.
  object->replies[kGetCurrentTaxR] = {0, {}, "-0.50,20.50"};
  auto dialog = Service();
  dialog->click(Svc::kReadTaxRates);
  EXPECT_EQ(dialog->text(Svc::kFirstTax), "**.**");
  object->calls.clear();
  dialog->click(Svc::kSetTaxRates);
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(Describe(object->calls[0].args),
            Describe({Text("-1.00,20.50,00.00,00.00,00.00,00.00,00.00,00.00"), OutI2()}));
}

// Of the models tried, 7 and 8 send command 98, while 4 and 5 send nothing and say so in the
// answer. The spaces around the number are kept in what is sent.
TEST_F(FiscalisationDialogs, SetUicSendsOnlyForModelsThatTakeIt) {
  for (int model : {4, 5, 7, 8}) {
    SCOPED_TRACE(model);
    g_deviceModel = model;
    auto dialog = Service();
    dialog->typeText(Svc::kTaxId, " 123456789 ");
    dialog->click(Svc::kSetTaxId);
    if (model >= 7) {
      ASSERT_EQ(object->calls.size(), 1u);
      EXPECT_EQ(Describe(object->calls[0].args),
                Describe({I2(98), Text(" 123456789 "), OutText()}));
      EXPECT_EQ(dialog->answerText(), "OK");
    } else {
      EXPECT_TRUE(object->calls.empty());
      EXPECT_EQ(dialog->answerText(), "Not available for this printer model");
    }
  }
}

TEST_F(FiscalisationDialogs, ServicePageHasNoExecuteAndLineCountsMustBeNumbers) {
  auto dialog = Service();
  EXPECT_FALSE(dialog->controlShown(CommandDialog::kExecuteId));
  // Fiscalising sends only the serial number, but the line counts are checked first, so a bad
  // count in another part of the page stops it.
  dialog->typeText(Svc::kFooterLines, "-1");
  dialog->click(Svc::kFiscalize);
  EXPECT_TRUE(object->calls.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Please enter a positive integer.");
  // Once the count is corrected the same page goes on, without being opened again.
  dialog->typeText(Svc::kFooterLines, "2");
  dialog->typeText(Svc::kSerial, "ZZ000001");
  dialog->click(Svc::kFiscalize);
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(Describe(object->calls[0].args), Describe({Text("ZZ000001"), OutI2()}));
  ExpectTextsFit(*dialog, "fiscalization_service");
  ExpectTextsFit(*Open("CFiscaliseDlg"), "fiscalise");
}

}  // namespace
