#pragma once
// Raw printer commands, the ones the library has no function for: their data text is
// built the printf way from a format and the dialog's values (a text field's %s goes as
// typed, so plain joins are formats too). Keeps no state, so it may be used on any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A value for one conversion of a format: a whole number, a decimal number or a text
// (UTF-8).
using RecordValue = std::variant<int64_t, double, std::string>;

// Formats as printf does for the conversions d, i, u, x, X, c, s, f, F, e, E, g, G and
// %%, with their flags, width and precision; length letters (h, l, ll, L) are taken and
// ignored. Whole-number conversions read their value as C reads a 32-bit argument, so
// "%d" of 4294967295 gives -1 and "%u" of -1 gives 4294967295. "%c" of a number is the
// printer character of its low byte, of a text its first character. Widths and
// precisions of texts count characters. Values and conversions that do not pair up
// (too few, too many, a text for a number) are a programming error: std::logic_error.
std::string FormatRecord(std::string_view format, const std::vector<RecordValue>& values);
