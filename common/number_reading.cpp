/*
 * Reads a number from the start of a text. Integers go through a digit loop with its own ASCII
 * tests, so no locale plays a part in them; decimals go to the C library's strtod family.
 */
#include "common/number_reading.h"

#include <locale.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace tovrin {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadInteger(std::string_view text, size_t& pos, int64_t& value) {
  // Works on a copy, so that a failure leaves the caller's position alone.
  size_t i = pos;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !IsDigit(text[i])) return false;
  // The magnitude stops one past the largest positive value, which is the negative limit.
  constexpr uint64_t kLimit = uint64_t{std::numeric_limits<int64_t>::max()} + 1;
  uint64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const auto digit = static_cast<uint64_t>(text[i] - '0');
    // Tested before multiplying, so the product cannot overflow. Once the magnitude reaches kLimit
    // it stays there, while the loop still walks over the remaining digits.
    magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
  }
  if (negative) {
    // The smallest value has no positive counterpart in 64 bits, so it is set directly and not by
    // negation.
    value = magnitude == kLimit ? std::numeric_limits<int64_t>::min()
                                : -static_cast<int64_t>(magnitude);
  } else {
    value =
        magnitude == kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
  }
  pos = i;
  return true;
}

int64_t LeadingInteger(std::string_view text) {
  size_t pos = 0;
  int64_t value = 0;
  return ReadInteger(text, pos, value) ? value : 0;
}

double CLocaleStrtod(const char* text, char** end) {
  // Made on the first call and kept for the life of the process.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return cLocale ? strtod_l(text, end, cLocale) : std::strtod(text, end);
}

double LeadingDecimal(std::string_view text) {
  const std::string terminated(text);  // strtod needs the terminator; fields are short
  return CLocaleStrtod(terminated.c_str(), nullptr);
}

}  // namespace tovrin
