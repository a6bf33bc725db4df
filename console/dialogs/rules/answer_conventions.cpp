#include "console/dialogs/rules/answer_conventions.h"

#include <algorithm>
#include <cctype>

std::string RateForDisplay(std::string_view field) {
  return LeadingNumber(field) < 0 ? std::string(kNegativeRateText) : std::string(field);
}

bool RateFromInput(std::string_view text, double& value) {
  if (text == kNegativeRateText) {
    value = -1;
    return true;
  }
  const std::string terminated(text);
  char* end = nullptr;
  const double parsed = tovrin::CLocaleStrtod(terminated.c_str(), &end);
  while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == terminated.c_str() || (end && *end != '\0')) return false;
  value = parsed;
  return true;
}

std::string PrinterDateForDisplay(std::string_view field) {
  if (field.empty()) return {};
  // A dash after the second and after the fourth character, or at the end of a shorter
  // text, so a cut-off date still shows where it stopped.
  std::string dashed(field);
  dashed.insert(std::min<std::size_t>(2, dashed.size()), 1, '-');
  dashed.insert(std::min<std::size_t>(5, dashed.size()), 1, '-');
  return dashed;
}

int CheckStateFromField(std::string_view field) {
  const long value = LeadingInteger(field);
  return value >= 0 && value <= 2 ? static_cast<int>(value) : 0;
}
