#pragma once
// The memory-dump and article-loading run without its threads and controls: the ranges
// by operation and model, the lines it writes and reads, the progress percentage, the
// status test that ends a read range and the text the Answer field shows at the end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status_text.h"

namespace tovrin {

// Index in the Operation list.
enum class ReadSystemMode : int {
  ReadCode = 0,
  ReadFiscalMemory = 1,
  ReadAllArticles = 2,
  ReadRam = 3,
  ReadFlash = 4,
  WriteAllArticles = 5,
};

struct ReadSystemRange {
  uint32_t from = 0;
  uint32_t to = 0;
};

// Models 4 and 5 read their fiscal memory record by record as text; the others in
// 32-byte blocks.
bool ReadsFiscalMemoryAsText(int model);
ReadSystemRange DefaultRange(ReadSystemMode mode, int model);
// The To a read run uses: the mode's default when 0 or below From.
uint32_t EffectiveTo(ReadSystemMode mode, int model, uint32_t from, uint32_t to);

// Results the run ends with besides the library's and server's codes.
inline constexpr int32_t kRunFinished = 0;
inline constexpr int32_t kRunUserBreak = 1;
inline constexpr int32_t kRunNoField = 2;
inline constexpr int32_t kRunNoData = 3;
inline constexpr int32_t kRunLineRefused = 4;
// The file could not take what was read (a full disk, say): what it holds is incomplete.
inline constexpr int32_t kRunWriteFailed = 5;

// A load file is sent whole or not at all: its length, and so every offset its progress
// reports, must fit the range's 32 bits.
inline constexpr uint64_t kLoadFileLimit = UINT32_MAX;
constexpr bool LoadFileFits(uint64_t size) { return size <= kLoadFileLimit; }

// 0..100 for the position just handled; 64-bit, so a range of the whole 32 bits works.
int ProgressPercent(uint32_t position, uint32_t from, uint32_t to);

// The Answer field's text for a run's result and the final status text; none for a code
// whose text comes from the server's error strings.
std::optional<std::string> EndAnswerText(int32_t result, std::string_view statusText);

// Reading further makes no sense: syntax error or invalid command (S0 bits 0, 1), command
// not allowed (S1 bit 1), or an error code in S3 without the overflow bit (S1 bit 0).
bool StatusEndsReadRange(const StatusBytes& status);
// The status text's twelve digits as bytes; a short or malformed text gives zeros there.
StatusBytes StatusBytesFromText(std::string_view statusText);

// A run of hexadecimal digit pairs as bytes, high digit first; an odd last digit is dropped.
std::vector<uint8_t> HexPairsToBytes(std::string_view digits);
// "%04ld - " then "0x%02X " per byte, then CR LF.
std::string FiscalMemoryTextLine(uint32_t record, const std::vector<uint8_t>& bytes);

// One article as the dump writes it and the load reads it. The defaults are what a load
// assumes before its first line.
struct ArticleRecord {
  uint16_t number = 0;
  std::string name;
  double price = 0;
  std::string taxGroup;
  std::string barcode;
  uint16_t department = 1;
  int fractional = 1;
  double quantity = 999999.999;
  uint16_t goodsGroup = 1;
  int singleSale = 1;
  int freePrice = 1;
  double valueA = 0;
  double valueB = 0;
};

// Fills `article` from a GetPluInfo answer; false (article untouched) unless the answer's
// first field is "P". Fields the answer lacks keep their earlier values.
bool ReadArticleAnswer(std::string_view answer, bool restaurantMode, ArticleRecord& article);
// One dump line with CR LF, in the load file's column order (department, fractional
// flag, quantity, goods group), so a dump loads back unchanged.
std::string ArticleDumpLine(const ArticleRecord& article);

// The load file: lines end in CR LF and hold at most this many bytes with it.
inline constexpr std::size_t kArticleLineLimit = 256;
// Shorter lines are skipped.
inline constexpr std::size_t kArticleLineMinimum = 10;

enum class ArticleLineStatus { Line, End, TooLong, Unterminated };
struct ArticleLine {
  ArticleLineStatus status = ArticleLineStatus::End;
  std::string_view text;   // without its CR LF
  std::size_t length = 0;  // bytes taken from the input, CR LF included
};
// The line at the start of `rest`; never looks past `rest` or the line limit.
ArticleLine NextArticleLine(std::string_view rest);

// Takes the line's tab-separated fields into `article` (missing ones keep the previous
// line's values); true when the line carries the extended fields (a sixth field on).
bool ReadArticleLoadLine(std::string_view text, ArticleRecord& article);

}  // namespace tovrin
