#pragma once
// Numbers read from printer answers, files and typed fields. The console runs under the
// user's locale, where a decimal comma would cut "12.50" to 12, so every reader here
// works as the "C" locale does, whatever the process locale is.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tovrin {

// The standard text-to-integer conversion: blanks, an optional sign, digits; a value
// beyond the 64-bit range saturates; 0 without any digit.
int64_t LeadingInteger(std::string_view text);

// The same reading from `pos`, for scanners: false (and nothing moved) without a digit;
// otherwise `pos` moves past the digits.
bool ReadInteger(std::string_view text, size_t& pos, int64_t& value);

// strtod as in the "C" locale: blanks, then the longest number (exponents, "inf" and hex
// forms included); *end, when given, points after it (at `text` when there is none).
double CLocaleStrtod(const char* text, char** end);

// The number at the start of the text as CLocaleStrtod reads it; 0 without one.
double LeadingDecimal(std::string_view text);

}  // namespace tovrin
