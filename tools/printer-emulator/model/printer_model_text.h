#pragma once
// Reading request data and writing answers, report lines and journal lines in the
// printer's forms: decimal numbers, money with two decimals, dates, the printer code page.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer_model_state.h"

namespace tovrin::emu::model {

// A fixed text of the printer (UTF-8 in the sources) in the printer's code page, and a
// text of the printer as UTF-8.
std::string PrinterText(CodePage page, std::string_view utf8);
std::string PrinterTextToUtf8(CodePage page, std::string_view text);

// Tax groups: the Cyrillic letters А to З in either code page, or the digits 1 to 8.
std::optional<int> TaxGroupIndex(uint8_t byte);
// The group's letter as the printer prints it.
char TaxGroupLetter(CodePage page, int group);

std::vector<std::string_view> SplitFields(std::string_view text, char delimiter);
// Cuts `text` at the first `delimiter`: answers the part before it and keeps the rest.
std::string_view TakeUntil(std::string_view& text, char delimiter);

// Whole-text readers: nothing may follow the number.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<int64_t> ParseHex(std::string_view text);
std::optional<double> ParseDecimal(std::string_view text);
std::optional<Money> ParseMoney(std::string_view text);
std::optional<Quantity> ParseQuantity(std::string_view text);
bool InRange(const std::optional<int64_t>& value, int64_t low, int64_t high);
// A flag field: "0" or "1".
std::optional<int> ParseFlag(std::string_view text);

std::string FormatMoney(Money amount);        // 12.50, -3.00
std::string FormatQuantity(Quantity amount);  // 2.000
std::string FormatRate(int rate);             // 20.00, 09.00, -1.00
std::string ZeroPadded(int64_t value, int width);
int64_t RoundedQuotient(int64_t numerator, int64_t denominator);  // half away from zero
// Price times quantity, and a percentage (in hundredths) of an amount, rounded half away
// from zero to the hundredth.
Money Amount(Money price, Quantity quantity);
Money Percentage(Money amount, Money percent);

// Comma-separated, one per tax group: 12.50,0.00,... and 20.00,09.00,-1.00,...
std::string JoinSums(const GroupSums& sums);
std::string JoinRates(const TaxRates& rates);

// Dates of the printer's wall clock (see PrinterClock).
std::string FormatDateTime(std::time_t when);                     // DD-MM-YY HH:MM:SS
std::string FormatDateMinutes(std::time_t when);                  // DD-MM-YY HH:MM
std::string FormatDdMmYy(std::time_t when);                       // DDMMYY
std::optional<std::time_t> ParseDateTime(std::string_view text);  // DD-MM-YY HH:MM:SS
std::optional<std::time_t> ParseDdMmYy(std::string_view text);    // start of that day

bool IsHexText(std::string_view text);

// One printed line of `width` characters: `left` and `right` with blanks between them.
std::string Row(std::string_view left, std::string_view right, size_t width = 32);

// A printed report as the printer sends it: the lines, then the closing line, the only
// one whose second character is "E" (the library closes its capture file on it).
std::vector<std::string> FinishReport(std::vector<std::string> lines);

}  // namespace tovrin::emu::model
