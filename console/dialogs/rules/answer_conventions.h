#pragma once
// How fields of a printer answer are read and shown, the same in every dialog.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/number_reading.h"

// A negative tax rate is shown so, and a rate typed so is sent as -1.
inline constexpr std::string_view kNegativeRateText = "**.**";

// Numbers at the start of a field: leading blanks skipped, reading stops at the first
// character that cannot belong to the number; 0 when the field starts with none.
using tovrin::LeadingInteger;
inline double LeadingNumber(std::string_view field) { return tovrin::LeadingDecimal(field); }

// A rate field that reads as a number below zero shows as "**.**"; anything else as sent.
std::string RateForDisplay(std::string_view field);

// The value a rate input sends: -1 for exactly "**.**", else false when it is no number.
bool RateFromInput(std::string_view text, double& value);

// A printer date DDMMYY shows as DD-MM-YY: a dash after the second and after the fourth
// character, at the end of what is there when the text is shorter; an empty field stays
// empty.
std::string PrinterDateForDisplay(std::string_view field);

// A 16-bit number the printer returned, widened with its sign and shown unsigned.
inline uint32_t WidenedUnsigned(int16_t value) {
  return static_cast<uint32_t>(static_cast<int32_t>(value));
}

// The state a check takes from an integer field: 0 clear, 1 ticked, 2 the third state;
// any other value, or no number, clear.
int CheckStateFromField(std::string_view field);
