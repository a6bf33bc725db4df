#include "console/dialogs/rules/raw_record.h"

#include <cstdio>
#include <stdexcept>

#include "common/cp1251.h"

namespace {

[[noreturn]] void Misfit(std::string_view format, const char* what) {
  throw std::logic_error("record format \"" + std::string(format) + "\": " + what);
}

// Byte length of the first n characters of a UTF-8 text (all of it when shorter).
std::size_t Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t n = 0; at < text.size() && n < characters; ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string CharacterOf(const RecordValue& value, std::string_view format) {
  if (const auto* text = std::get_if<std::string>(&value))
    return text->substr(0, Utf8Prefix(*text, 1));
  if (std::holds_alternative<double>(value)) Misfit(format, "%c takes a number or a text");
  const auto byte = static_cast<unsigned char>(std::get<int64_t>(value) & 0xFF);
  return tovrin::Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
}

// A text placed in its width: padded with blanks on the left, or on the right with '-'.
std::string Placed(std::string text, const std::string& flags, int width) {
  const std::size_t length = Utf8Length(text);
  if (width <= 0 || length >= static_cast<std::size_t>(width)) return text;
  const std::string pad(static_cast<std::size_t>(width) - length, ' ');
  return flags.find('-') != std::string::npos ? text + pad : pad + text;
}

template <typename T>
std::string Printed(const std::string& spec, T value) {
  const int size = std::snprintf(nullptr, 0, spec.c_str(), value);
  std::string out(static_cast<std::size_t>(size), '\0');
  std::snprintf(out.data(), out.size() + 1, spec.c_str(), value);
  return out;
}

// One conversion of a format as written: "%-5.2s" gives flags "-", width 5, precision 2,
// letter 's'.
struct Conversion {
  std::string_view written;
  std::string flags;
  int width = 0;
  int precision = -1;  // none
  char letter = 0;

  // The conversion again without length letters, for the C formatter; the value's C type
  // is chosen by the letter.
  std::string cSpec() const {
    std::string spec = "%" + flags;
    if (width > 0) spec += std::to_string(width);
    if (precision >= 0) spec.append(1, '.').append(std::to_string(precision));
    return spec + letter;
  }
};

int ReadDigits(std::string_view format, std::size_t& i) {
  int value = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9')
    value = value * 10 + (format[i++] - '0');
  return value;
}

// Reads the conversion whose '%' stands at i, leaving i on its letter.
Conversion ReadConversion(std::string_view format, std::size_t& i) {
  const std::size_t start = i++;
  Conversion c;
  while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
    c.flags += format[i++];
  c.width = ReadDigits(format, i);
  if (i < format.size() && format[i] == '.') c.precision = ReadDigits(format, ++i);
  while (i < format.size() && std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos)
    ++i;
  if (i >= format.size()) Misfit(format, "a conversion is cut off");
  c.letter = format[i];
  c.written = format.substr(start, i - start + 1);
  return c;
}

// d, i, u, x, X: the value as C reads a 32-bit argument.
std::string Whole(const Conversion& c, const RecordValue& value, std::string_view format) {
  int64_t whole = 0;
  if (const auto* n = std::get_if<int64_t>(&value))
    whole = *n;
  else if (const auto* d = std::get_if<double>(&value))
    whole = static_cast<int64_t>(*d);
  else
    Misfit(format, "a text for a whole-number conversion");
  const auto bits = static_cast<uint32_t>(whole);
  const bool isSigned = c.letter == 'd' || c.letter == 'i';
  return isSigned ? Printed(c.cSpec(), static_cast<int32_t>(bits)) : Printed(c.cSpec(), bits);
}

// f, F, e, E, g, G.
std::string Decimal(const Conversion& c, const RecordValue& value, std::string_view format) {
  double real = 0;
  if (const auto* d = std::get_if<double>(&value))
    real = *d;
  else if (const auto* n = std::get_if<int64_t>(&value))
    real = static_cast<double>(*n);
  else
    Misfit(format, "a text for a decimal conversion");
  return Printed(c.cSpec(), real);
}

// s: the precision cuts the text, both count characters.
std::string Text(const Conversion& c, const RecordValue& value, std::string_view format) {
  const auto* text = std::get_if<std::string>(&value);
  if (!text) Misfit(format, "a number for %s");
  const std::size_t kept =
      c.precision >= 0 ? Utf8Prefix(*text, static_cast<std::size_t>(c.precision)) : text->size();
  return Placed(text->substr(0, kept), c.flags, c.width);
}

std::string Formatted(const Conversion& c, const RecordValue& value, std::string_view format) {
  switch (c.letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X': return Whole(c, value, format);
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': return Decimal(c, value, format);
    case 's': return Text(c, value, format);
    case 'c': return Placed(CharacterOf(value, format), c.flags, c.width);
    default: Misfit(format, ("unknown conversion " + std::string(c.written)).c_str());
  }
}

}  // namespace

std::string FormatRecord(std::string_view format, const std::vector<RecordValue>& values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
    } else if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      const Conversion conversion = ReadConversion(format, i);
      if (next >= values.size()) Misfit(format, "more conversions than values");
      out += Formatted(conversion, values[next++], format);
    }
  }
  if (next != values.size()) Misfit(format, "more values than conversions");
  return out;
}
