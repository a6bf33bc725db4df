#pragma once
// A black-and-white bitmap file turned into logo rows of hexadecimal text. The headers are
// checked before anything is sent: a file that is not a 1-bit uncompressed bitmap whose
// rows lie inside it is refused. Of the rows, only those sent are read, each where it lies,
// so a picture of any size costs no more than the logo area.
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include "common/regular_file.h"

enum class LogoAlignment { Left = 0, Centre = 1, Right = 2 };

// The widest logo row a model takes: 576 dots.
inline constexpr uint64_t kLargestLogoRowBytes = 72;

// Why a bitmap file was refused.
enum class LogoFileFault { CannotOpen, BadFormat };

// A checked bitmap file, kept open until its rows are read.
struct LogoBitmap {
  int32_t width = 0;
  int32_t height = 0;  // below zero: rows stored top first
  bool firstColourWhite = true;
  uint64_t pixelOffset = 0;
  uint32_t stride = 0;
  tovrin::OwnedDescriptor file{-1};

  // Reads and checks the headers and the first colour; no row is read. Only a regular
  // file is opened, so a FIFO or device never blocks.
  static std::variant<LogoBitmap, LogoFileFault> Open(const char* path);
};

// The rows a bitmap gives for a logo area, top row first: at most `rowBytes` bytes wide
// (cut on the right) and at most `rows` rows (cut at the bottom), each after the alignment
// fill of "0" characters.
class LogoRows {
 public:
  LogoRows(const LogoBitmap& bitmap, uint16_t rowBytes, uint16_t rows, LogoAlignment alignment,
           bool inverse);
  uint32_t count() const { return count_; }
  // Row i's text, read from the file now; nothing when the file no longer holds it (cut
  // or failing since it was checked).
  std::optional<QString> Read(uint32_t i) const;

 private:
  const LogoBitmap& bitmap_;
  uint32_t sentBytes_;
  uint32_t count_;
  int fill_;
  bool flip_;
};
