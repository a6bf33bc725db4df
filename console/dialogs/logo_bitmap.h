#pragma once
// A black-and-white bitmap file turned into logo rows of hexadecimal text. The file is
// checked before any of it is used: a file that is not a 1-bit uncompressed bitmap whose
// rows lie inside it is refused.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

enum class LogoAlignment { Left = 0, Centre = 1, Right = 2 };

struct LogoBitmap {
  int32_t width = 0;
  int32_t height = 0;  // below zero: rows stored top first
  bool firstColourWhite = true;
  std::string pixels;  // the file from the pixel data on
  uint32_t stride = 0;

  // Nothing for a file that is not a valid 1-bit uncompressed bitmap.
  static std::optional<LogoBitmap> Parse(const std::string& file);
};

// The row texts to send, top row first: at most rowBytes bytes wide and at most `rows`
// rows, each after the alignment fill of "0" characters.
QStringList LogoRows(const LogoBitmap& bitmap, uint16_t rowBytes, uint16_t rows,
                     LogoAlignment alignment, bool inverse);
