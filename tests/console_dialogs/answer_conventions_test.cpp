/*
 * Pins down how raw printer fields become displayed text and how typed rates become numbers,
 * mostly through tables of input and expected result. Display helpers tolerate malformed fields
 * and give a result for each one tried here, while rate input is strict and reports failure. The
 * last test guards the label table that dialogs index by position.
 */
#include <gtest/gtest.h>

#include "console/dialogs/rules/answer_conventions.h"
#include "console/dialogs/rules/ui_texts.h"
#include "tests/support/decimal_comma_locale.h"

namespace {

using tovrin::test::DecimalCommaLocale;

// The leading number decides, so " -0.5x" is starred despite its tail. It must be below zero:
// "-0.00" is not, and text without a number passes unchanged.
TEST(AnswerConventions, NegativeRatesShowAsStars) {
  const struct {
    const char* field;
    const char* shown;
  } cases[] = {
      {"-1.00", "**.**"}, {" -0.5x", "**.**"}, {"0.00", "0.00"}, {"20.00", "20.00"},
      {"", ""},           {"abc", "abc"},      {"-", "-"},       {"-0.00", "-0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(RateForDisplay(c.field), c.shown) << c.field;
}

// Only the exact "**.**" stands for -1. Unlike display, input must be a number to its end, so
// "12a" is refused.
TEST(AnswerConventions, RateInputStarsSendMinusOne) {
  double v = 0;
  ASSERT_TRUE(RateFromInput("**.**", v));
  EXPECT_EQ(v, -1);
  ASSERT_TRUE(RateFromInput("20.5", v));
  EXPECT_EQ(v, 20.5);
  EXPECT_FALSE(RateFromInput("*.**", v));
  EXPECT_FALSE(RateFromInput("", v));
  EXPECT_FALSE(RateFromInput("12a", v));
}

// The split is by position, with no check of the date: "3" leaves month and year empty but keeps
// both dashes, and extra digits stay in the year.
TEST(AnswerConventions, DatesGetDashesAfterDayAndMonth) {
  EXPECT_EQ(PrinterDateForDisplay("311224"), "31-12-24");
  EXPECT_EQ(PrinterDateForDisplay("31122"), "31-12-2");
  EXPECT_EQ(PrinterDateForDisplay("0123"), "01-23-");
  EXPECT_EQ(PrinterDateForDisplay("3"), "3--");
  EXPECT_EQ(PrinterDateForDisplay("3112245"), "31-12-245");
  EXPECT_EQ(PrinterDateForDisplay(""), "");
}

// Reads the leading integer, so "1abc" gives 1; anything outside 0 to 2 counts as unchecked.
TEST(AnswerConventions, CheckStatesFromIntegerFields) {
  const std::pair<const char*, int> cases[] = {{"0", 0},  {"1", 1},   {"2", 2}, {"3", 0},
                                               {"5", 0},  {"-1", 0},  {"x", 0}, {"", 0},
                                               {" 2", 2}, {"1abc", 1}};
  for (const auto& [field, state] : cases) EXPECT_EQ(CheckStateFromField(field), state) << field;
}

// The console runs under the user's locale; a decimal comma there must not change how a
// printer field with a decimal point reads.
TEST(AnswerConventions, DecimalPointWhateverTheLocale) {
  // Under a decimal comma, a locale-bound parse of "-0.50" would stop at "-0" and lose the stars.
  // Without such a locale the test skips, as passing would prove nothing.
  DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  EXPECT_EQ(RateForDisplay("-0.50"), "**.**");
  EXPECT_DOUBLE_EQ(LeadingNumber("12.50"), 12.5);
  double v = 0;
  ASSERT_TRUE(RateFromInput("20.5", v));
  EXPECT_EQ(v, 20.5);
}

// A shifted row in the table would put every later label on the wrong control.
TEST(UiTexts, NamedIndicesHitTheirTexts) {
  // Indices spread along the table show roughly where a shift begins; TaxGroup0 + 9 also checks
  // that the tax group labels run in sequence.
  const struct {
    std::size_t index;
    const char* text;
  } cases[] = {
      {ui_text::Execute, "Изпълнение"},
      {ui_text::Info, "Инфо"},
      {ui_text::BeginFiscalBon, "Начало на фискален бон"},
      {ui_text::Subtotal, "Междинна сума"},
      {ui_text::DiscountSurcharge, "Отст.\\Надб."},
      {ui_text::TaxGroup0 + 9, "Дан.група 9"},
      {ui_text::SubtotalSum, "Межд. сума"},
      {ui_text::Workplace, "Раб.място"},
      {ui_text::IdentNo, "Идент.N#"},
      {ui_text::Address, "Адрес:"},
      {126, "Количество"},
  };
  for (const auto& c : cases) EXPECT_STREQ(g_uiTexts[c.index], c.text) << c.index;
}

}  // namespace
