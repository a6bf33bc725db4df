/*
 * Holds the rules of a memory dump or article load as plain functions that touch no file, device
 * or control. For a read they settle the range, turn answers into bytes or an article record,
 * format the lines to write and decide from the status when to stop. For a load they cut the input
 * into lines and take the fields into a record that is carried from line to line. The dump writer
 * and the load reader share one column order, so they must change together.
 */
#include "console/dialogs/rules/read_system_formats.h"

#include <charconv>
#include <cstdio>

#include "common/field_splitter.h"
#include "common/hex_digits.h"

namespace tovrin {

namespace {

constexpr uint32_t kBlockRangeEnd = 0x1FFFF;

// Leading blanks skipped, then the longest number; 0 when none. Independent of the
// process locale, which the console sets from the desktop.
long long LeadingInteger(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // std::from_chars accepts a minus but no plus, so "+12" would otherwise read as 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  // The error result is not needed: with no digits or a number out of range, from_chars leaves
  // value at its initial 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double LeadingDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  // The fixed format takes no exponent, so "1e5" reads as 1.
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return value;
}

// printf's "%0<width>.<precision>f", with a decimal point whatever the locale.
std::string ZeroPaddedFixed(double value, int width, int precision) {
  char digits[64];
  auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  // Reached when the number needs more than the 64 characters of the buffer.
  if (error != std::errc()) return "0";
  std::string text(digits, end);
  const bool negative = !text.empty() && text.front() == '-';
  const std::size_t wanted = static_cast<std::size_t>(width);
  // Zeros go behind a minus sign: -1.5 with width 7 and precision 2 gives "-001.50". A text
  // already at the width stays as it is.
  if (text.size() < wanted) text.insert(negative ? 1 : 0, wanted - text.size(), '0');
  return text;
}

std::string ZeroPaddedInteger(long long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld", width, value);
  return text;
}

}  // namespace

bool ReadsFiscalMemoryAsText(int model) { return model == 4 || model == 5; }

// The model matters only for fiscal memory, where the range counts records on text models and
// addresses on the others.
ReadSystemRange DefaultRange(ReadSystemMode mode, int model) {
  switch (mode) {
    case ReadSystemMode::ReadFiscalMemory:
      return ReadsFiscalMemoryAsText(model) ? ReadSystemRange{1, 3000}
                                            : ReadSystemRange{0, kBlockRangeEnd};
    case ReadSystemMode::ReadAllArticles: return {1, 25000};
    case ReadSystemMode::WriteAllArticles: return {0, 0};
    default: return {0, kBlockRangeEnd};
  }
}

// For articles, From 500 with To 0 gives 25000, and so does From 500 with To 100.
uint32_t EffectiveTo(ReadSystemMode mode, int model, uint32_t from, uint32_t to) {
  if (to == 0 || to < from) return DefaultRange(mode, model).to;
  return to;
}

int ProgressPercent(uint32_t position, uint32_t from, uint32_t to) {
  // Besides giving 0 for a position before the range, this keeps the unsigned subtractions below
  // from wrapping.
  if (position < from || to < from) return 0;
  const uint64_t span = uint64_t{to} - from + 1;
  // Rounded down: position 12501 in 1 to 25000 gives 12500 * 100 / 25000 = 50. The last position
  // itself stays below 100; only one past To reaches it.
  const uint64_t percent = (uint64_t{position} - from) * 100 / span;
  return percent > 100 ? 100 : static_cast<int>(percent);
}

std::optional<std::string> EndAnswerText(int32_t result, std::string_view statusText) {
  if (result == kRunUserBreak) return "User break";
  // Not "Wrong Data": the printer answered well, the dump on disk is what is short.
  if (result == kRunWriteFailed) return "Can't write the file!";
  // kRunWriteFailed is 5 and lies inside this range, so its own test has to come first.
  if (result >= 2 && result <= 9) return "Wrong Data";
  if (result != kRunFinished) return std::nullopt;
  // A run that finished can still have stopped on a printer error, so the last status decides the
  // text.
  if (!IsStatusTextError(statusText)) return "OK";
  return (StatusBytesFromText(statusText)[0] & 0x01) ? "End of scope" : "ERROR";
}

bool StatusEndsReadRange(const StatusBytes& status) {
  if (status[0] & 0x03) return true;
  if (status[1] & 0x02) return true;
  // An S3 code ends the range only while the overflow bit is clear: S1 0x00 with S3 0x05 stops, S1
  // 0x01 with S3 0x05 reads on.
  return !(status[1] & 0x01) && status[3] != 0;
}

StatusBytes StatusBytesFromText(std::string_view statusText) {
  StatusBytes status{};
  const auto bytes = HexPairsToBytes(statusText.substr(0, 12));
  for (std::size_t i = 0; i < bytes.size() && i < status.size(); ++i) status[i] = bytes[i];
  return status;
}

std::vector<uint8_t> HexPairsToBytes(std::string_view digits) {
  std::vector<uint8_t> bytes;
  bytes.reserve(digits.size() / 2);
  // A character that is no hexadecimal digit counts as 0, so "4G" gives 0x40 and the later bytes
  // keep their places.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(HexDigitOf(digits[i]).value_or(0) << 4 |
                                         HexDigitOf(digits[i + 1]).value_or(0)));
  return bytes;
}

// Record 7 with bytes 0A and FF gives "0007 - 0x0A 0xFF " and CR LF; the blank after the last byte
// is part of the line.
std::string FiscalMemoryTextLine(uint32_t record, const std::vector<uint8_t>& bytes) {
  char part[32];
  std::snprintf(part, sizeof part, "%04lu - ", static_cast<unsigned long>(record));
  std::string line = part;
  for (uint8_t byte : bytes) {
    std::snprintf(part, sizeof part, "0x%02X ", byte);
    line += part;
  }
  return line + "\r\n";
}

// Reads strictly by position, so each take must stay in the answer's order, including those that
// drop a field. A wrong restaurantMode shifts every field after the price.
bool ReadArticleAnswer(std::string_view answer, bool restaurantMode, ArticleRecord& article) {
  FieldSplitter split{std::string(answer)};
  const auto first = split.next(",");
  if (!first || *first != "P") return false;
  // Stores only when the splitter still has a field, which is how a short answer leaves the
  // remaining members as they were.
  auto take = [&](auto&& store, const char* delimiters = ",") {
    if (auto field = split.next(delimiters)) store(*field);
  };
  take([&](const std::string& f) { article.number = static_cast<uint16_t>(LeadingInteger(f)); });
  take([](const std::string&) {});
  take([&](const std::string& f) { article.taxGroup = f; });
  // In the restaurant mode the price, the sold quantity (value A) and the sold sum (value B)
  // each come as a pair, as the article query shows them; the dump keeps the first of each.
  auto takePaired = [&](double& value) {
    take([&](const std::string& f) { value = LeadingDecimal(f); });
    if (restaurantMode) take([](const std::string&) {});
  };
  takePaired(article.price);
  takePaired(article.valueA);
  takePaired(article.valueB);
  // The name runs to the line feed, so a comma inside it does not split it.
  take([&](const std::string& f) { article.name = f; }, "\n");
  take([&](const std::string& f) { article.barcode = f; });
  take(
      [&](const std::string& f) { article.department = static_cast<uint16_t>(LeadingInteger(f)); });
  take([&](const std::string& f) { article.fractional = static_cast<int>(LeadingInteger(f)); });
  take([&](const std::string& f) { article.quantity = LeadingDecimal(f); });
  take(
      [&](const std::string& f) { article.goodsGroup = static_cast<uint16_t>(LeadingInteger(f)); });
  take([&](const std::string& f) { article.singleSale = static_cast<int>(LeadingInteger(f)); });
  take([&](const std::string& f) { article.freePrice = static_cast<int>(LeadingInteger(f)); });
  // Group 0 is replaced by 1, the record's own default, before the article reaches the dump.
  if (article.goodsGroup == 0) article.goodsGroup = 1;
  return true;
}

std::string ArticleDumpLine(const ArticleRecord& a) {
  std::string line;
  auto column = [&](const std::string& text) {
    // The number column comes first and is never empty, so an empty name or barcode later still
    // gets its tab and the columns stay aligned.
    if (!line.empty()) line += '\t';
    line += text;
  };
  column(ZeroPaddedInteger(a.number, 5));
  column(a.name);
  column(ZeroPaddedFixed(a.price, 5, 2));
  column(a.taxGroup);
  column(a.barcode);
  column(ZeroPaddedInteger(a.department, 2));
  column(ZeroPaddedInteger(a.fractional, 2));
  column(ZeroPaddedFixed(a.quantity, 5, 3));
  column(std::to_string(a.goodsGroup));
  column(std::to_string(a.singleSale));
  column(std::to_string(a.freePrice));
  // The two values come after the eleven columns that ReadArticleLoadLine takes, so a load ignores
  // them.
  column(ZeroPaddedFixed(a.valueA, 5, 3));
  column(ZeroPaddedFixed(a.valueB, 5, 2));
  return line + "\r\n";
}

// The returned text is a view into rest and lives only as long as the caller's buffer.
ArticleLine NextArticleLine(std::string_view rest) {
  if (rest.empty()) return {ArticleLineStatus::End, {}, 0};
  const std::string_view window = rest.substr(0, kArticleLineLimit);
  // Both CR and LF must lie inside the window, so a line carries at most 254 bytes of text.
  const auto end = window.find("\r\n");
  if (end == std::string_view::npos) {
    // Needs a byte beyond the limit to decide: 256 bytes without CR LF count as unterminated, 257
    // as too long. ArticleFileReader buffers one byte more than the limit for this reason.
    const bool tooLong = rest.size() > kArticleLineLimit;
    return {
        tooLong ? ArticleLineStatus::TooLong : ArticleLineStatus::Unterminated, {}, window.size()};
  }
  return {ArticleLineStatus::Line, rest.substr(0, end), end + 2};
}

bool ReadArticleLoadLine(std::string_view text, ArticleRecord& article) {
  FieldSplitter split{std::string(text)};
  std::optional<std::string> fields[11];
  for (auto& field : fields) field = split.next("\t");
  auto integer = [](const std::string& f) { return LeadingInteger(f); };
  if (fields[0]) article.number = static_cast<uint16_t>(integer(*fields[0]));
  if (fields[1]) article.name = *fields[1];
  if (fields[2]) article.price = LeadingDecimal(*fields[2]);
  if (fields[3]) article.taxGroup = *fields[3];
  if (fields[4]) article.barcode = *fields[4];
  // The first five fields have already been stored at this point, so false means a short line, not
  // an unchanged article.
  if (!fields[5]) return false;
  article.department = static_cast<uint16_t>(integer(*fields[5]));
  if (fields[6]) article.fractional = static_cast<int>(integer(*fields[6]));
  if (fields[7]) article.quantity = LeadingDecimal(*fields[7]);
  if (fields[8]) article.goodsGroup = static_cast<uint16_t>(integer(*fields[8]));
  if (fields[9]) article.singleSale = static_cast<int>(integer(*fields[9]));
  if (fields[10]) article.freePrice = static_cast<int>(integer(*fields[10]));
  return true;
}

}  // namespace tovrin
