#pragma once
// A black-and-white bitmap file turned into logo rows of hexadecimal text. The file is
// checked before any of it is used: a file that is not a 1-bit uncompressed bitmap whose
// rows lie inside it is refused, and so is one larger than any logo needs, unread.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <variant>

enum class LogoAlignment { Left = 0, Centre = 1, Right = 2 };

// The largest logo a model takes is 576 dots (72 bytes) by 96 rows. Its bitmap is those
// rows and, before them, the headers and palette, for which any writer's header version
// leaves room in a kilobyte. A larger file is no logo (a disk image or a photo picked by
// mistake).
inline constexpr uint64_t kLargestLogoRowBytes = 72;
inline constexpr uint64_t kLargestLogoRows = 96;
inline constexpr uint64_t kLargestLogoFileBytes = 1024 + kLargestLogoRowBytes * kLargestLogoRows;

// Why a bitmap file was refused.
enum class LogoFileFault { CannotOpen, BadFormat };

struct LogoBitmap {
  int32_t width = 0;
  int32_t height = 0;  // below zero: rows stored top first
  bool firstColourWhite = true;
  std::string pixels;  // the stored rows, the last without its padding
  uint32_t stride = 0;

  // Reads the headers first and then only the stored rows. Only a regular file is read,
  // so a FIFO or device never blocks.
  static std::variant<LogoBitmap, LogoFileFault> Read(const char* path);
};

// The row texts to send, top row first: at most rowBytes bytes wide and at most `rows`
// rows, each after the alignment fill of "0" characters.
QStringList LogoRows(const LogoBitmap& bitmap, uint16_t rowBytes, uint16_t rows,
                     LogoAlignment alignment, bool inverse);
