#include <gtest/gtest.h>

#include "console/dialogs/answer_conventions.h"
#include "console/dialogs/ui_texts.h"

namespace {

TEST(AnswerConventions, NegativeRatesShowAsStars) {
  const struct {
    const char* field;
    const char* shown;
  } cases[] = {
      {"-1.00", "**.**"}, {" -0.5x", "**.**"}, {"0.00", "0.00"},  {"20.00", "20.00"},
      {"", ""},           {"abc", "abc"},      {"-", "-"},        {"-0.00", "-0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(RateForDisplay(c.field), c.shown) << c.field;
}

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

TEST(AnswerConventions, SixDigitDatesGetDashes) {
  EXPECT_EQ(PrinterDateForDisplay("311224"), "31-12-24");
  EXPECT_EQ(PrinterDateForDisplay("31122"), "31122");
  EXPECT_EQ(PrinterDateForDisplay("3112245"), "3112245");
  EXPECT_EQ(PrinterDateForDisplay("31-224"), "31-224");
  EXPECT_EQ(PrinterDateForDisplay(""), "");
}

TEST(AnswerConventions, LeadingNumbersOfFields) {
  EXPECT_EQ(LeadingInteger("  42abc"), 42);
  EXPECT_EQ(LeadingInteger("-7"), -7);
  EXPECT_EQ(LeadingInteger("x1"), 0);
  EXPECT_DOUBLE_EQ(LeadingNumber("12.50 лв"), 12.5);
  EXPECT_DOUBLE_EQ(LeadingNumber(""), 0);
}

// A shifted row in the table would put every later label on the wrong control.
TEST(UiTexts, NamedIndicesHitTheirTexts) {
  const struct {
    std::size_t index;
    const char* text;
  } cases[] = {
      {ui_text::Execute, "Изпълнение"},      {ui_text::Info, "Инфо"},
      {ui_text::BeginFiscalBon, "Начало на фискален бон"},
      {ui_text::Subtotal, "Междинна сума"},  {ui_text::DiscountSurcharge, "Отст.\\Надб."},
      {ui_text::TaxGroup0 + 9, "Дан.група 9"}, {ui_text::SubtotalSum, "Межд. сума"},
      {ui_text::Workplace, "Раб.място"},     {ui_text::IdentNo, "Идент.N#"},
      {ui_text::Address, "Адрес:"},          {126, "Количество"},
  };
  for (const auto& c : cases) EXPECT_STREQ(g_uiTexts[c.index], c.text) << c.index;
}

}  // namespace
