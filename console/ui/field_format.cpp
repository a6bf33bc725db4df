/*
 * Converts the text of number fields to values and back. Each parser first has NumberText() trim
 * the text and reject what is empty or not ASCII; whole numbers then go through ParseWhole() and a
 * range check, decimals through from_chars. Failure at any step yields nullopt, never a partly
 * read value.
 */
#include "console/ui/field_format.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tovrin::ui {
namespace {

// The field's text without surrounding blanks, as plain ASCII for the C parsers; a text
// with other characters cannot be a number anyway.
std::optional<std::string> NumberText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  for (QChar c : trimmed)
    if (c.unicode() > 0x7F) return std::nullopt;
  return trimmed.toStdString();
}

std::optional<long long> ParseWhole(const std::string& s) {
  // strtoll() sets errno on overflow but never clears it, so an old ERANGE would refuse good
  // input.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // In order: no digits at all ("-"), something left over ("12a"), too large for long long.
  if (end == s.c_str() || *end != '\0' || errno == ERANGE) return std::nullopt;
  return v;
}

}  // namespace

QString RangePrompt(int64_t lowest, int64_t highest) {
  return QStringLiteral("Please enter an integer between %1 and %2.").arg(lowest).arg(highest);
}

std::optional<int32_t> ParseInteger(const QString& text) {
  const auto s = NumberText(text);
  if (!s) return std::nullopt;
  const auto v = ParseWhole(*s);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<uint32_t> ParseUnsigned(const QString& text) {
  const auto s = NumberText(text);
  // Indexing is valid because NumberText() never returns an empty string.
  if (!s || (*s)[0] == '-' || (*s)[0] == '+') return std::nullopt;
  const auto v = ParseWhole(*s);
  if (!v || *v < 0 || *v > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(*v);
}

std::optional<double> ParseNumber(const QString& text) {
  const auto s = NumberText(text);
  if (!s) return std::nullopt;
  // from_chars ignores the process locale, which may use a decimal comma.
  const char* first = s->data();
  const char* last = first + s->size();
  // from_chars does not accept a leading plus.
  if (*first == '+') ++first;
  double v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  // from_chars reads "inf" and "nan" as numbers, hence the isfinite() test.
  if (ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString FormatNumber(double value) { return QString::asprintf("%.15g", value); }

}  // namespace tovrin::ui
