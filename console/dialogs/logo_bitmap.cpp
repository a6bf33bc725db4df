/*
 * Turns a 1-bit bitmap file already held in memory into hexadecimal row texts. Parse checks the
 * headers and the extent of the rows, then keeps the pixel bytes with their geometry. LogoRows
 * relies on those checks and indexes the pixels without testing bounds again, so a LogoBitmap
 * filled by other means must keep the same relation between width, height, stride and pixels.
 */
#include "console/dialogs/logo_bitmap.h"

#include <cstdlib>

#include "console_helpers.h"

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// The smallest file accepted is 14 + 40 + 4 = 58 bytes, which also covers the fixed-offset reads
// in Parse, the last of which ends at byte 33.
constexpr size_t kHeadersAndFirstColour = kFileHeaderSize + kInfoHeaderSize + 4;

// Reads little-endian on any host. The casts to unsigned keep a char of 0x80 or more from
// spreading its sign into the higher bytes.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
}  // namespace

std::optional<LogoBitmap> LogoBitmap::Parse(const std::string& file) {
  if (file.size() < kHeadersAndFirstColour || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const uint32_t pixelOffset = U32(file, 10);
  const uint32_t infoSize = U32(file, 14);
  const auto width = static_cast<int32_t>(U32(file, 18));
  const auto height = static_cast<int32_t>(U32(file, 22));
  const uint16_t bitsPerPixel = U16(file, 28);
  const uint32_t compression = U32(file, 30);
  if (infoSize < kInfoHeaderSize || bitsPerPixel != 1 || compression != 0 || width <= 0) return std::nullopt;

  LogoBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  // Rows are padded to whole 32-bit words: a width of 33 gives (33 + 31) / 32 * 4 = 8 bytes.
  bitmap.stride = static_cast<uint32_t>((static_cast<uint64_t>(width) + 31) / 32 * 4);
  // Every stored row, the last without its padding, must lie inside the file.
  const uint64_t rowCount = static_cast<uint64_t>(std::llabs(static_cast<long long>(height)));
  const uint64_t used = rowCount == 0 ? 0 : (rowCount - 1) * bitmap.stride + (static_cast<uint64_t>(width) + 7) / 8;
  // The offset is compared first, so the subtraction after it cannot wrap below zero.
  if (pixelOffset > file.size() || used > file.size() - pixelOffset) return std::nullopt;
  // The colour table starts after the info header, whose length comes from the file because it may
  // exceed 40 bytes.
  const size_t colour = kFileHeaderSize + infoSize;
  if (colour + 4 > file.size()) return std::nullopt;
  bitmap.firstColourWhite = static_cast<uint8_t>(file[colour]) == 0xFF &&
                            static_cast<uint8_t>(file[colour + 1]) == 0xFF &&
                            static_cast<uint8_t>(file[colour + 2]) == 0xFF;
  bitmap.pixels = file.substr(pixelOffset, used);
  return bitmap;
}

QStringList LogoRows(const LogoBitmap& bitmap, uint16_t rowBytes, uint16_t rows,
                     LogoAlignment alignment, bool inverse) {
  // Pixels of the first colour go as 0 bits when it is white; "inverse" reverses that.
  const bool flip = inverse != !bitmap.firstColourWhite;
  const uint64_t storedBytes = (static_cast<uint64_t>(bitmap.width) + 7) / 8;
  const auto sent = static_cast<uint32_t>(storedBytes < rowBytes ? storedBytes : rowBytes);
  const uint64_t storedRows = static_cast<uint64_t>(std::llabs(static_cast<long long>(bitmap.height)));
  const auto count = static_cast<uint32_t>(storedRows < rows ? storedRows : rows);
  // The fill counts hexadecimal characters, two to a byte. With rowBytes 72 and 60 bytes sent,
  // centring puts 12 characters (6 bytes) in front and right alignment 24.
  const int fill = alignment == LogoAlignment::Centre ? rowBytes - static_cast<int>(sent)
                 : alignment == LogoAlignment::Right  ? 2 * (rowBytes - static_cast<int>(sent))
                                                      : 0;
  QStringList texts;
  for (uint32_t i = 0; i < count; ++i) {
    // Output row 0 is always the top of the picture.
    const uint64_t stored = bitmap.height < 0 ? i : storedRows - 1 - i;
    const size_t at = stored * bitmap.stride;
    QString text(fill, QLatin1Char('0'));
    for (uint32_t b = 0; b < sent; ++b) {
      auto byte = static_cast<uint8_t>(bitmap.pixels[at + b]);
      if (flip) byte = static_cast<uint8_t>(~byte);
      text += QLatin1Char(HexDigitChar(byte >> 4));
      text += QLatin1Char(HexDigitChar(byte & 0x0F));
    }
    texts << text;
  }
  return texts;
}
