#include "console/dialogs/answer_conventions.h"

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {
// strtod/strtol need a terminated text; answer fields are short, so a copy is cheap.
std::string Terminated(std::string_view s) { return std::string(s); }

// The printer writes a decimal point whatever the user's locale, and the console runs
// under that locale (Qt takes it from the environment), where a decimal comma would
// read "-0.50" as -0. So decimals are read as the C locale reads them.
double ReadDecimal(const char* text, char** end) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return cLocale ? strtod_l(text, end, cLocale) : std::strtod(text, end);
}
}  // namespace

double LeadingNumber(std::string_view field) {
  const std::string text = Terminated(field);
  return ReadDecimal(text.c_str(), nullptr);
}

long LeadingInteger(std::string_view field) {
  const std::string text = Terminated(field);
  return std::strtol(text.c_str(), nullptr, 10);
}

std::string RateForDisplay(std::string_view field) {
  return LeadingNumber(field) < 0 ? std::string(kNegativeRateText) : std::string(field);
}

bool RateFromInput(std::string_view text, double& value) {
  if (text == kNegativeRateText) {
    value = -1;
    return true;
  }
  const std::string terminated = Terminated(text);
  char* end = nullptr;
  const double parsed = ReadDecimal(terminated.c_str(), &end);
  while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == terminated.c_str() || (end && *end != '\0')) return false;
  value = parsed;
  return true;
}

std::string PrinterDateForDisplay(std::string_view field) {
  if (field.empty()) return {};
  // A dash after the second and after the fourth character, or at the end of a shorter
  // text, so a cut-off date still shows where it stopped.
  std::string shown(field);
  shown.insert(std::min<std::size_t>(2, shown.size()), "-");
  shown.insert(std::min<std::size_t>(5, shown.size()), "-");
  return shown;
}

int CheckStateFromField(std::string_view field) {
  const long value = LeadingInteger(field);
  return value >= 0 && value <= 2 ? static_cast<int>(value) : 0;
}
