#include "console/dialogs/parts/logo_bitmap.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

#include "common/hex_digits.h"
#include "common/regular_file.h"

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeadersAndFirstColour = kFileHeaderSize + kInfoHeaderSize + 4;
constexpr size_t kColourSize = 4;

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The bitmap in an open file of `size` bytes, at most kLargestLogoFileBytes.
std::variant<LogoBitmap, LogoFileFault> ReadOpenBitmap(int file, uint64_t size) {
  using enum LogoFileFault;
  const auto headers = tovrin::ReadAt(file, 0, kFileHeaderSize + kInfoHeaderSize);
  if (!headers) return CannotOpen;
  if (size < kHeadersAndFirstColour || headers->size() < kFileHeaderSize + kInfoHeaderSize ||
      (*headers)[0] != 'B' || (*headers)[1] != 'M')
    return BadFormat;
  const uint32_t pixelOffset = U32(*headers, 10);
  const uint32_t infoSize = U32(*headers, 14);
  const auto width = static_cast<int32_t>(U32(*headers, 18));
  const auto height = static_cast<int32_t>(U32(*headers, 22));
  const uint16_t bitsPerPixel = U16(*headers, 28);
  const uint32_t compression = U32(*headers, 30);
  if (infoSize < kInfoHeaderSize || bitsPerPixel != 1 || compression != 0 || width <= 0)
    return BadFormat;

  LogoBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.stride = static_cast<uint32_t>((static_cast<uint64_t>(width) + 31) / 32 * 4);
  // Every stored row, the last without its padding, must lie inside the file.
  const uint64_t rowCount = static_cast<uint64_t>(std::llabs(static_cast<long long>(height)));
  const uint64_t used =
      rowCount == 0 ? 0 : (rowCount - 1) * bitmap.stride + (static_cast<uint64_t>(width) + 7) / 8;
  if (pixelOffset > size || used > size - pixelOffset) return BadFormat;
  const uint64_t colourAt = kFileHeaderSize + uint64_t{infoSize};
  if (colourAt + kColourSize > size) return BadFormat;

  const auto colour = tovrin::ReadAt(file, colourAt, kColourSize);
  auto rows = tovrin::ReadAt(file, pixelOffset, static_cast<size_t>(used));
  if (!colour || !rows) return CannotOpen;
  if (colour->size() < kColourSize || rows->size() < used) return BadFormat;  // cut meanwhile
  bitmap.firstColourWhite = static_cast<uint8_t>((*colour)[0]) == 0xFF &&
                            static_cast<uint8_t>((*colour)[1]) == 0xFF &&
                            static_cast<uint8_t>((*colour)[2]) == 0xFF;
  bitmap.pixels = std::move(*rows);
  return bitmap;
}
}  // namespace

std::variant<LogoBitmap, LogoFileFault> LogoBitmap::Read(const char* path) {
  const tovrin::OwnedDescriptor file(tovrin::OpenRegularFile(path, O_RDONLY));
  if (!file) return LogoFileFault::CannotOpen;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return LogoFileFault::CannotOpen;
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > kLargestLogoFileBytes) return LogoFileFault::BadFormat;
  return ReadOpenBitmap(file.get(), size);
}

QStringList LogoRows(const LogoBitmap& bitmap, uint16_t rowBytes, uint16_t rows,
                     LogoAlignment alignment, bool inverse) {
  // Pixels of the first colour go as 0 bits when it is white; "inverse" reverses that.
  const bool flip = inverse != !bitmap.firstColourWhite;
  const uint64_t storedBytes = (static_cast<uint64_t>(bitmap.width) + 7) / 8;
  const auto sent = static_cast<uint32_t>(storedBytes < rowBytes ? storedBytes : rowBytes);
  const uint64_t storedRows =
      static_cast<uint64_t>(std::llabs(static_cast<long long>(bitmap.height)));
  const auto count = static_cast<uint32_t>(storedRows < rows ? storedRows : rows);
  const int fill = alignment == LogoAlignment::Centre  ? rowBytes - static_cast<int>(sent)
                   : alignment == LogoAlignment::Right ? 2 * (rowBytes - static_cast<int>(sent))
                                                       : 0;
  QStringList texts;
  for (uint32_t i = 0; i < count; ++i) {
    // Output row 0 is always the top of the picture.
    const uint64_t stored = bitmap.height < 0 ? i : storedRows - 1 - i;
    const size_t at = stored * bitmap.stride;
    std::string row = bitmap.pixels.substr(at, sent);
    if (flip)
      for (char& byte : row) byte = static_cast<char>(~byte);
    texts << QString(fill, QLatin1Char('0')) + QString::fromStdString(tovrin::UpperHex(row));
  }
  return texts;
}
