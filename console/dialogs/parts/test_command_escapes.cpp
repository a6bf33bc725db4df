/*
 * Turns typed escapes into bytes, working on code-page text so that one char is one byte. Each
 * pass works on what the one before left, so the order of the passes affects the result.
 */
#include "console/dialogs/parts/test_command_escapes.h"

#include <cctype>
#include <string>

#include "common/cp1251.h"

namespace {

// The search resumes after the inserted text, so a replacement is not itself searched. The piece
// must not be empty.
void ReplaceAll(std::string& text, const std::string& piece, const std::string& by) {
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + by.size()))
    text.replace(at, piece.size(), by);
}

// Reads the digits of a piece as a C integer would; stays inside the piece.
long PieceNumber(const std::string& digits) {
  std::size_t i = 0;
  while (i < digits.size() && std::isspace(static_cast<unsigned char>(digits[i]))) ++i;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
  long value = 0;
  for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i)
    value = value * 10 + (digits[i] - '0');
  return negative ? -value : value;
}

}  // namespace

QString ConvertTestEscapes(const QString& typed) {
  std::string text = tovrin::Utf8ToCp1251(typed.toStdString());
  ReplaceAll(text, "\\t", "\t");
  ReplaceAll(text, "\\n", "\n");
  static constexpr std::size_t kPieceLength = 5;
  // Each round swaps at least two characters for at most one, so the text shrinks and the loop
  // ends.
  for (std::size_t at = text.find("\\x"); at != std::string::npos; at = text.find("\\x")) {
    const std::string piece = text.substr(at, kPieceLength);
    // "\x065" makes "A"; 300 keeps its low byte, 44, a comma.
    const auto byte = static_cast<unsigned char>(PieceNumber(piece.substr(2)) & 0xFF);
    ReplaceAll(text, piece, byte == 0 ? std::string() : std::string(1, static_cast<char>(byte)));
  }
  return QString::fromStdString(tovrin::Cp1251ToUtf8(text));
}
