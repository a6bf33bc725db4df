#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/dialogs/answer_conventions.h"
#include "console/dialogs/ui_texts.h"

namespace {

// A locale whose decimal separator is a comma, built in a temporary folder for the
// duration of a test; active() is false where it cannot be built.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("comma-locale-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "source") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\n"
                                      "grouping -1\nEND LC_NUMERIC\n";
    const std::string build = "localedef -c -i '" + (dir_ / "source").string() + "' '" +
                              (dir_ / "comma").string() + "' >/dev/null 2>&1";
    (void)std::system(build.c_str());  // warns (and answers non-zero) for the other categories
    ::setenv("LOCPATH", dir_.c_str(), 1);
    active_ = ::setlocale(LC_NUMERIC, "comma") != nullptr;
  }
  ~DecimalCommaLocale() {
    ::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  bool active() const { return active_; }

 private:
  std::filesystem::path dir_;
  bool active_ = false;
};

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

TEST(AnswerConventions, DatesGetDashesAfterDayAndMonth) {
  EXPECT_EQ(PrinterDateForDisplay("311224"), "31-12-24");
  EXPECT_EQ(PrinterDateForDisplay("31122"), "31-12-2");
  EXPECT_EQ(PrinterDateForDisplay("0123"), "01-23-");
  EXPECT_EQ(PrinterDateForDisplay("3"), "3--");
  EXPECT_EQ(PrinterDateForDisplay("3112245"), "31-12-245");
  EXPECT_EQ(PrinterDateForDisplay(""), "");
}

TEST(AnswerConventions, LeadingNumbersOfFields) {
  EXPECT_EQ(LeadingInteger("  42abc"), 42);
  EXPECT_EQ(LeadingInteger("-7"), -7);
  EXPECT_EQ(LeadingInteger("x1"), 0);
  EXPECT_DOUBLE_EQ(LeadingNumber("12.50 лв"), 12.5);
  EXPECT_DOUBLE_EQ(LeadingNumber(""), 0);
}

TEST(AnswerConventions, CheckStatesFromIntegerFields) {
  const std::pair<const char*, int> cases[] = {
      {"0", 0}, {"1", 1}, {"2", 2}, {"3", 0}, {"5", 0}, {"-1", 0}, {"x", 0}, {"", 0}, {" 2", 2},
      {"1abc", 1}};
  for (const auto& [field, state] : cases) EXPECT_EQ(CheckStateFromField(field), state) << field;
}

// The console runs under the user's locale; a decimal comma there must not change how a
// printer field with a decimal point reads.
TEST(AnswerConventions, DecimalPointWhateverTheLocale) {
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
