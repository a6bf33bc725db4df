// The dump and load run's rules: ranges, percentages, the lines written and read.
#include <gtest/gtest.h>

#include <string>

#include "console/dialogs/rules/read_system_formats.h"

namespace {

using namespace tovrin;

// The table fixes which default range each operation gets. The model matters for ReadFiscalMemory:
// models 4 and 5 count records from 1 to 3000, while model 7 reads the same 0 to 131071 span as
// the code and RAM rows.
TEST(ReadSystemRanges, DefaultsByOperationAndModel) {
  const struct {
    ReadSystemMode mode;
    int model;
    uint32_t from, to;
  } cases[] = {
      {ReadSystemMode::ReadCode, 7, 0, 131071},
      {ReadSystemMode::ReadFiscalMemory, 4, 1, 3000},
      {ReadSystemMode::ReadFiscalMemory, 5, 1, 3000},
      {ReadSystemMode::ReadFiscalMemory, 7, 0, 131071},
      {ReadSystemMode::ReadAllArticles, 8, 1, 25000},
      {ReadSystemMode::ReadRam, 4, 0, 131071},
      {ReadSystemMode::ReadFlash, 4, 0, 131071},
  };
  for (const auto& c : cases) {
    const auto range = DefaultRange(c.mode, c.model);
    // The mode is cast to int because a scoped enum has no stream output; with the model beside
    // it, a failing row can be told apart.
    EXPECT_EQ(range.from, c.from) << static_cast<int>(c.mode) << " model " << c.model;
    EXPECT_EQ(range.to, c.to) << static_cast<int>(c.mode) << " model " << c.model;
  }
  // The last two arguments are the start and the end. An end of 0 does not mean "read address 0
  // only": it falls back to the operation's default end.
  EXPECT_EQ(EffectiveTo(ReadSystemMode::ReadCode, 7, 0, 0), 131071u);
  // An end before the start (50 to 10) also gives the default end, while 5 to 10 is a valid range
  // and keeps its 10.
  EXPECT_EQ(EffectiveTo(ReadSystemMode::ReadAllArticles, 7, 50, 10), 25000u);
  EXPECT_EQ(EffectiveTo(ReadSystemMode::ReadAllArticles, 7, 5, 10), 10u);
}

// The share is taken over the inclusive count, to - from + 1, so position 99 of 0 to 99 gives 99
// and not 100. For the full 32-bit range that count is 4294967296, which itself needs more than 32
// bits. A position before the start must give 0, since the unsigned difference 3 - 5 would wrap to
// a huge number.
TEST(ReadSystemProgress, PercentNeverOverflows) {
  const struct {
    uint32_t position, from, to;
    int percent;
  } cases[] = {
      {0, 0, 99, 0},
      {50, 0, 99, 50},
      {99, 0, 99, 99},
      {2147483648u, 0, 4294967295u, 50},  // 100 x position passes 32 bits
      {4294967295u, 0, 4294967295u, 99},
      {4294967295u, 4294967295u, 4294967295u, 0},
      {3, 5, 10, 0},  // before the range
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgressPercent(c.position, c.from, c.to), c.percent) << c.position;
}

// The status is consulted when the result is 0: an empty or all-zero one is "OK", and 2B and 2A in
// the first byte differ only in the lowest bit yet give "End of scope" and "ERROR". The nonzero
// rows pass an empty status, so their text comes from the result alone. An empty optional for 10
// and -1 means this function has no text for them.
TEST(ReadSystemEnd, AnswerTextByResultAndStatus) {
  const struct {
    int32_t result;
    const char* status;
    std::optional<std::string> answer;
  } cases[] = {
      {0, "000000000000", "OK"},
      {0, "", "OK"},
      {0, "2B0000000000", "End of scope"},
      {0, "2A0000000000", "ERROR"},
      {1, "", "User break"},
      {2, "", "Wrong Data"},
      {4, "", "Wrong Data"},
      {5, "", "Can't write the file!"},
      {9, "", "Wrong Data"},
      {10, "", std::nullopt},
      {-1, "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EndAnswerText(c.result, c.status), c.answer) << c.result;
}

// The status is six bytes as hex pairs. 01 or 02 in the first byte ends the range, and so does 02
// in the second. 05 in the fourth ends it while the second is 00, but not once the second is 01;
// 20 in the first byte does not end it.
TEST(ReadSystemEnd, StatusThatEndsAReadRange) {
  const struct {
    const char* status;
    bool ends;
  } cases[] = {
      {"000000000000", false}, {"010000000000", true},  {"020000000000", true},
      {"000200000000", true},  {"000000050000", true},  {"000100050000", false},
      {"200000000000", false}, {"000100000000", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusEndsReadRange(StatusBytesFromText(c.status)), c.ends) << c.status;
}

TEST(ReadSystemFormats, HexPairsAndFiscalMemoryText) {
  // Lower-case digits are accepted, and the unpaired last digit 7 is dropped instead of becoming a
  // byte.
  EXPECT_EQ(HexPairsToBytes("00FF1a7"), (std::vector<uint8_t>{0x00, 0xFF, 0x1A}));
  EXPECT_TRUE(HexPairsToBytes("").empty());
  // The number is padded to four digits but not cut, so 12345 keeps all five. Each byte carries
  // its own trailing space, which is why a space stands before the line end.
  EXPECT_EQ(FiscalMemoryTextLine(7, {0x00, 0xAB}), "0007 - 0x00 0xAB \r\n");
  EXPECT_EQ(FiscalMemoryTextLine(12345, {}), "12345 - \r\n");
}

TEST(ReadSystemFormats, ArticleAnswerToDumpLine) {
  ArticleRecord article;
  // The name is the last field before the line feed, so its comma belongs to the text and must not
  // split it. After the line feed come barcode, department, fractional flag, quantity and goods
  // group; the group 0 here is dumped as 1.
  ASSERT_TRUE(ReadArticleAnswer("P,12,0,Б,1.5,2.25,3,Мляко, прясно\n123456,3,0,15.5,0,0,1", false,
                                article));
  // Department, fractional flag, quantity, goods group: the load file's columns 6 to 9.
  EXPECT_EQ(ArticleDumpLine(article),
            "00012\tМляко, прясно\t01.50\tБ\t123456\t03\t00\t15.500\t1\t0\t1\t2.250\t03.00\r\n");

  ArticleRecord restaurant;
  // Price, sold quantity and sold sum each as a pair: the first of each is dumped.
  ASSERT_TRUE(
      ReadArticleAnswer("P,40000,0,A,2,2.5,3,0,4.5,0,Хляб\n,2,1,7,9,1,0", true, restaurant));
  // A number above 32767 must come through the parsing without turning negative.
  EXPECT_EQ(restaurant.number, 40000);
  EXPECT_EQ(restaurant.name, "Хляб");
  EXPECT_EQ(restaurant.goodsGroup, 9);
  EXPECT_EQ(restaurant.price, 2);
  EXPECT_EQ(restaurant.valueA, 3);
  EXPECT_EQ(restaurant.valueB, 4.5);

  // A refused answer, whether it starts with F or is empty, must leave the record as it was.
  // Comparing dump lines checks all the dumped columns at once.
  ArticleRecord untouched = article;
  EXPECT_FALSE(ReadArticleAnswer("F,13", false, untouched));
  EXPECT_FALSE(ReadArticleAnswer("", false, untouched));
  EXPECT_EQ(ArticleDumpLine(untouched), ArticleDumpLine(article));
}

// The values have to fit the dump's precision, two decimals for the price and three for the
// quantity, or they could not come back equal. Department, flag, quantity and group differ from
// one another, so swapped columns would show.
TEST(ReadSystemFormats, DumpLineLoadsBackUnchanged) {
  ArticleRecord dumped;
  dumped.number = 321;
  dumped.name = "Сирене";
  dumped.price = 12.34;
  dumped.taxGroup = "Б";
  dumped.barcode = "3800001";
  dumped.department = 4;
  dumped.fractional = 0;
  dumped.quantity = 42.5;
  dumped.goodsGroup = 7;
  dumped.singleSale = 0;
  dumped.freePrice = 1;
  const std::string line = ArticleDumpLine(dumped);
  // The line end has to be taken off here first, because the load parser gets the text without it.
  const auto read = NextArticleLine(line);
  ASSERT_EQ(read.status, ArticleLineStatus::Line);
  ArticleRecord loaded;
  ASSERT_TRUE(ReadArticleLoadLine(read.text, loaded));
  EXPECT_EQ(loaded.number, dumped.number);
  EXPECT_EQ(loaded.name, dumped.name);
  EXPECT_DOUBLE_EQ(loaded.price, dumped.price);
  EXPECT_EQ(loaded.taxGroup, dumped.taxGroup);
  EXPECT_EQ(loaded.barcode, dumped.barcode);
  EXPECT_EQ(loaded.department, dumped.department);
  EXPECT_EQ(loaded.fractional, dumped.fractional);
  EXPECT_DOUBLE_EQ(loaded.quantity, dumped.quantity);
  EXPECT_EQ(loaded.goodsGroup, dumped.goodsGroup);
  EXPECT_EQ(loaded.singleSale, dumped.singleSale);
  EXPECT_EQ(loaded.freePrice, dumped.freePrice);
}

TEST(ReadSystemFormats, LoadLinesCarryMissingFields) {
  ArticleRecord article;
  // False does not mean that nothing was read: the fields present are stored, and the result tells
  // whether the line reaches the sixth column, the department. Five columns still give false, six
  // give true. The same record is passed for each line, so a column that is absent keeps its
  // earlier value.
  EXPECT_FALSE(ReadArticleLoadLine("5\tХляб", article));
  EXPECT_EQ(article.number, 5);
  EXPECT_EQ(article.price, 0);  // a first line without a price loads 0
  EXPECT_EQ(article.quantity, 999999.999);
  EXPECT_FALSE(ReadArticleLoadLine("6\tМасло\t3.20\tВ\t111", article));
  EXPECT_TRUE(ReadArticleLoadLine("7\tОцет\t1.10\tА\t222\t2", article));
  EXPECT_EQ(article.department, 2);
  EXPECT_EQ(article.fractional, 1);  // kept from before
  // No line so far had a goods group, so this is still the value a new record starts with.
  EXPECT_EQ(article.goodsGroup, 1);
  EXPECT_TRUE(ReadArticleLoadLine("8\tСол\t0.90\tА\t333\t3\t0\t10\t5\t0\t0", article));
  EXPECT_EQ(article.goodsGroup, 5);
  EXPECT_EQ(article.fractional, 0);
}

// The limit is 256 bytes with the line end counted: 254 characters plus two just fit, 255 plus two
// do not. Length covers the line end while text leaves it out, and text stays empty for any status
// but Line. A lone carriage return does not end a line.
TEST(ReadSystemFormats, ArticleLinesStayInsideFileAndLimit) {
  const std::string longest = std::string(254, 'x') + "\r\n";
  const std::string tooLong = std::string(255, 'x') + "\r\n";
  const struct {
    std::string input;
    ArticleLineStatus status;
    std::size_t length;
    std::string text;
  } cases[] = {
      {"", ArticleLineStatus::End, 0, ""},
      {"12345\r\nnext", ArticleLineStatus::Line, 7, "12345"},
      {"\r\n", ArticleLineStatus::Line, 2, ""},
      {longest + "more", ArticleLineStatus::Line, 256, std::string(254, 'x')},
      {tooLong, ArticleLineStatus::TooLong, 256, ""},
      {std::string(300, 'y'), ArticleLineStatus::TooLong, 256, ""},
      {"last line\r", ArticleLineStatus::Unterminated, 10, ""},
      {"last line", ArticleLineStatus::Unterminated, 9, ""},
  };
  for (const auto& c : cases) {
    const auto line = NextArticleLine(c.input);
    // The input's size labels a failure, as the long inputs would be unreadable in the message.
    EXPECT_EQ(line.status, c.status) << c.input.size();
    EXPECT_EQ(line.length, c.length) << c.input.size();
    EXPECT_EQ(std::string(line.text), c.text) << c.input.size();
  }
}

}  // namespace
