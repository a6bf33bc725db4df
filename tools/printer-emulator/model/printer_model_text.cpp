/*
 * Converts between the printer's text forms and the integers, times and strings used by the
 * command handlers. Money is held in hundredths and quantities in thousandths, so parsing scales a
 * decimal up and rounds it, and formatting splits the integer again without floating point.
 * Readers return an empty optional for malformed input instead of throwing, and callers turn that
 * into a refusal. Dates pass through UTC functions in both directions, so the printer's wall clock
 * is unaffected by the host's time zone. The functions keep no state between calls.
 */
#include "printer_model_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/cp1251.h"
#include "devicelink/protocol/device_code_page.h"

namespace tovrin::emu::model {

namespace {

// The sign is printed separately because the whole part may be zero: -5 with scale 100 becomes
// "-0.05", where plain division would lose the minus. Negating as unsigned also holds for the
// smallest int64_t.
std::string FormatFixed(int64_t value, int64_t scale, int decimals) {
  const uint64_t magnitude = value < 0 ? -static_cast<uint64_t>(value) : value;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s%llu.%0*llu", value < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / scale), decimals,
                static_cast<unsigned long long>(magnitude % scale));
  return buffer;
}

std::string FormatWallClock(std::time_t when, const char* pattern) {
  std::tm parts{};
  gmtime_r(&when, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, pattern, &parts);
  return buffer;
}

// Builds a wall-clock time and checks that every field was in range.
std::optional<std::time_t> WallClock(int day, int month, int year, int hour, int minute,
                                     int second) {
  std::tm parts{};
  parts.tm_mday = day;
  parts.tm_mon = month - 1;
  parts.tm_year = year - 1900;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  const std::time_t when = timegm(&parts);
  // timegm normalizes out-of-range fields in place, turning 31 April into 1 May. Any field that
  // changed therefore means the date or time did not exist.
  if (parts.tm_mday != day || parts.tm_mon != month - 1 || parts.tm_year != year - 1900 ||
      parts.tm_hour != hour || parts.tm_min != minute || parts.tm_sec != second)
    return std::nullopt;
  return when;
}

std::optional<int> TwoDigits(std::string_view text, size_t at) {
  if (at + 2 > text.size()) return std::nullopt;
  const auto value = ParseInteger(text.substr(at, 2));
  // ParseInteger accepts a minus, so "-5" would otherwise pass as a two-character number.
  if (!value || text[at] == '-' || text[at] == '+') return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

// Goes through Windows-1251 for both pages, since the device conversion starts from that encoding.
std::string PrinterText(CodePage page, std::string_view utf8) {
  const std::string text = Utf8ToCp1251(utf8);
  return page == CodePage::kDos ? protocol::ConvertToDevice(text) : text;
}

std::string PrinterTextToUtf8(CodePage page, std::string_view text) {
  return Cp1251ToUtf8(page == CodePage::kDos ? protocol::ConvertFromDevice(text)
                                             : std::string(text));
}

// The index counts from zero: 0xC1, 0x81 and '2' all give 1. The code page need not be known,
// because the three ranges do not overlap.
std::optional<int> TaxGroupIndex(uint8_t byte) {
  if (byte >= 0xC0 && byte < 0xC0 + kTaxGroups) return byte - 0xC0;  // Windows-1251
  if (byte >= 0x80 && byte < 0x80 + kTaxGroups) return byte - 0x80;  // printer code page
  if (byte >= '1' && byte < '1' + kTaxGroups) return byte - '1';
  return std::nullopt;
}

// The group is a zero-based index as returned by TaxGroupIndex and is not range-checked here.
char TaxGroupLetter(CodePage page, int group) {
  return static_cast<char>((page == CodePage::kDos ? 0x80 : 0xC0) + group);
}

// Returns at least one field and keeps empty ones: "a,,b" gives three, "a," gives two and an empty
// text gives one. The fields are views into the caller's text.
std::vector<std::string_view> SplitFields(std::string_view text, char delimiter) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t end = text.find(delimiter);
    fields.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

std::string_view TakeUntil(std::string_view& text, char delimiter) {
  const size_t end = text.find(delimiter);
  const std::string_view part = text.substr(0, end);
  // Without a delimiter the whole text is the part and nothing remains, so callers cannot tell "a"
  // from "a,".
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return part;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing end refuses trailing characters such as "12x"; the error code covers overflow. A
  // leading plus or blank is not accepted.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseHex(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars would take a minus even in base 16. Digits of either case pass, but a "0x" prefix
  // does not.
  if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The isfinite test is needed because from_chars also reads "inf" and "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<Money> ParseMoney(std::string_view text) {
  const auto value = ParseDecimal(text);
  // The bound keeps the scaled value well inside int64_t before llround. "12.5" becomes 1250.
  if (!value || std::fabs(*value) >= 1e12) return std::nullopt;
  return std::llround(*value * 100);
}

std::optional<Quantity> ParseQuantity(std::string_view text) {
  const auto value = ParseDecimal(text);
  if (!value || std::fabs(*value) >= 1e12) return std::nullopt;
  return std::llround(*value * 1000);
}

bool InRange(const std::optional<int64_t>& value, int64_t low, int64_t high) {
  return value && *value >= low && *value <= high;
}

std::optional<int> ParseFlag(std::string_view text) {
  if (text == "0") return 0;
  if (text == "1") return 1;
  return std::nullopt;
}

std::string FormatMoney(Money amount) { return FormatFixed(amount, 100, 2); }
std::string FormatQuantity(Quantity amount) { return FormatFixed(amount, 1000, 3); }

std::string FormatRate(int rate) {
  std::string text = FormatMoney(rate);
  // Pads 900 from "9.00" to "09.00". A negative rate such as -100 already takes five characters as
  // "-1.00".
  if (rate >= 0 && rate < 1000) text.insert(0, 1, '0');  // at least five characters
  return text;
}

// The width is a minimum that includes the minus sign: -5 at width 4 gives "-005", and longer
// numbers are not cut.
std::string ZeroPadded(int64_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
  return buffer;
}

// Expects a positive denominator. Integer division cuts toward zero, so the negative case is
// computed on the magnitude: 25 / 10 gives 3 and -25 / 10 gives -3.
int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
  const int64_t half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// Dividing by 1000 removes the quantity's scale: 19.99 times 1.500 is 1999 * 1500 = 2998500, which
// rounds to 2999, or 29.99.
Money Amount(Money price, Quantity quantity) { return RoundedQuotient(price * quantity, 1000); }
// The divisor is 100 for the percent and 100 for its hundredths: 10.00 percent of 12.50 is 1250 *
// 1000 / 10000 = 125.
Money Percentage(Money amount, Money percent) { return RoundedQuotient(amount * percent, 10000); }

std::string JoinSums(const GroupSums& sums) {
  std::string text;
  for (const Money sum : sums) text.append(text.empty() ? "" : ",").append(FormatMoney(sum));
  return text;
}

std::string JoinRates(const TaxRates& rates) {
  std::string text;
  for (const int rate : rates) text.append(text.empty() ? "" : ",").append(FormatRate(rate));
  return text;
}

std::string FormatDateTime(std::time_t when) { return FormatWallClock(when, "%d-%m-%y %H:%M:%S"); }
std::string FormatDateMinutes(std::time_t when) { return FormatWallClock(when, "%d-%m-%y %H:%M"); }
std::string FormatDdMmYy(std::time_t when) { return FormatWallClock(when, "%d%m%y"); }

std::optional<std::time_t> ParseDateTime(std::string_view text) {
  // Fixes the length and separators first, so the positions read below are certain to exist.
  // Two-digit years count from 2000.
  if (text.size() != 17 || text[2] != '-' || text[5] != '-' || text[8] != ' ' || text[11] != ':' ||
      text[14] != ':')
    return std::nullopt;
  const auto day = TwoDigits(text, 0), month = TwoDigits(text, 3), year = TwoDigits(text, 6),
             hour = TwoDigits(text, 9), minute = TwoDigits(text, 12), second = TwoDigits(text, 15);
  if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
  return WallClock(*day, *month, 2000 + *year, *hour, *minute, *second);
}

std::optional<std::time_t> ParseDdMmYy(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  const auto day = TwoDigits(text, 0), month = TwoDigits(text, 2), year = TwoDigits(text, 4);
  if (!day || !month || !year) return std::nullopt;
  return WallClock(*day, *month, 2000 + *year, 0, 0, 0);
}

// Lower-case digits are refused, unlike in ParseHex, and an empty text passes.
bool IsHexText(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::string Row(std::string_view left, std::string_view right, size_t width) {
  // Reserves one blank between the sides and cuts the left one to fit: at width 32 with 5
  // characters on the right, 26 remain. If the right side fills the width, the left is dropped and
  // the line comes out longer than the width.
  const size_t room = right.size() < width ? width - right.size() - 1 : 0;
  std::string line(left.substr(0, room));
  line.append(width > line.size() + right.size() ? width - line.size() - right.size() : 1, ' ');
  line.append(right);
  return line;
}

std::vector<std::string> FinishReport(std::vector<std::string> lines) {
  for (std::string& line : lines)
    if (line.size() > 1 && line[1] == 'E') line.insert(0, 1, ' ');
  lines.push_back(" END OF REPORT");
  return lines;
}

}  // namespace tovrin::emu::model
