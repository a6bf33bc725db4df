/*
 * Opens and checks a 1-bit bitmap file, then reads its rows one at a time as hexadecimal text.
 * Open tests the headers against the file's size and passes the open descriptor on inside the
 * LogoBitmap. LogoRows works out once how much of the picture fits the logo area, and Read fetches
 * one row by its offset. LogoRows holds only a reference, so the bitmap must outlive it.
 */
#include "console/dialogs/parts/logo_bitmap.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/hex_digits.h"

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeadersAndFirstColour = kFileHeaderSize + kInfoHeaderSize + 4;
constexpr size_t kColourSize = 4;

// Reads little-endian on any host; the caller makes sure that byte at + 3 exists.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The height is widened before its sign is dropped, because the lowest int32_t has no positive
// counterpart in 32 bits.
uint64_t StoredRows(const LogoBitmap& bitmap) {
  return static_cast<uint64_t>(std::llabs(static_cast<long long>(bitmap.height)));
}

// Checks the headers of an open file of `size` bytes and fills the bitmap's geometry and
// colour from them.
std::optional<LogoFileFault> CheckHeaders(int file, uint64_t size, LogoBitmap& bitmap) {
  using enum LogoFileFault;
  const auto headers = tovrin::ReadAt(file, 0, kFileHeaderSize + kInfoHeaderSize);
  if (!headers) return CannotOpen;
  if (size < kHeadersAndFirstColour || headers->size() < kFileHeaderSize + kInfoHeaderSize ||
      (*headers)[0] != 'B' || (*headers)[1] != 'M')
    return BadFormat;
  const uint32_t infoSize = U32(*headers, 14);
  const uint16_t bitsPerPixel = U16(*headers, 28);
  const uint32_t compression = U32(*headers, 30);
  bitmap.pixelOffset = U32(*headers, 10);
  bitmap.width = static_cast<int32_t>(U32(*headers, 18));
  bitmap.height = static_cast<int32_t>(U32(*headers, 22));
  if (infoSize < kInfoHeaderSize || bitsPerPixel != 1 || compression != 0 || bitmap.width <= 0)
    return BadFormat;

  // Every stored row, the last without its padding, must lie inside the file; in 64 bits,
  // since a picture's rows may reach past 4 GiB.
  const auto width = static_cast<uint64_t>(bitmap.width);
  bitmap.stride = static_cast<uint32_t>((width + 31) / 32 * 4);
  const uint64_t rowCount = StoredRows(bitmap);
  // A width of 100 and 10 rows give a stride of 16 and 9 * 16 + 13 = 157 bytes. At most 2^31 rows
  // of 2^28 bytes keep the product within 64 bits.
  const uint64_t used = rowCount == 0 ? 0 : (rowCount - 1) * bitmap.stride + (width + 7) / 8;
  // The offset is tested first so that the subtraction cannot wrap.
  if (bitmap.pixelOffset > size || used > size - bitmap.pixelOffset) return BadFormat;
  // Added in 64 bits, since an infoSize near the 32-bit limit would otherwise wrap to a small
  // offset and pass the next check.
  const uint64_t colourAt = kFileHeaderSize + uint64_t{infoSize};
  if (colourAt + kColourSize > size) return BadFormat;

  const auto colour = tovrin::ReadAt(file, colourAt, kColourSize);
  if (!colour) return CannotOpen;
  if (colour->size() < kColourSize) return BadFormat;  // cut meanwhile
  bitmap.firstColourWhite = static_cast<uint8_t>((*colour)[0]) == 0xFF &&
                            static_cast<uint8_t>((*colour)[1]) == 0xFF &&
                            static_cast<uint8_t>((*colour)[2]) == 0xFF;
  // Nothing means no fault here, and the geometry and colour are filled in.
  return std::nullopt;
}
}  // namespace

std::variant<LogoBitmap, LogoFileFault> LogoBitmap::Open(const char* path) {
  tovrin::OwnedDescriptor file(tovrin::OpenRegularFile(path, O_RDONLY));
  if (!file) return LogoFileFault::CannotOpen;
  struct stat info {};
  // The size is asked of the open descriptor, not the path, so it belongs to the very file that is
  // read.
  if (::fstat(file.get(), &info) != 0) return LogoFileFault::CannotOpen;
  LogoBitmap bitmap;
  if (const auto fault = CheckHeaders(file.get(), static_cast<uint64_t>(info.st_size), bitmap))
    return *fault;
  bitmap.file = std::move(file);
  return bitmap;
}

// fill_ is computed from sentBytes_, so sentBytes_ must stay declared before it in the class. For
// a 480-dot picture in 72 bytes, sentBytes_ is 60 and fill_ is 12 when centred, 24 at the right.
LogoRows::LogoRows(const LogoBitmap& bitmap, uint16_t rowBytes, uint16_t rows,
                   LogoAlignment alignment, bool inverse)
    : bitmap_(bitmap),
      sentBytes_(static_cast<uint32_t>(
          std::min<uint64_t>((static_cast<uint64_t>(bitmap.width) + 7) / 8, rowBytes))),
      count_(static_cast<uint32_t>(std::min<uint64_t>(StoredRows(bitmap), rows))),
      fill_(alignment == LogoAlignment::Centre  ? rowBytes - static_cast<int>(sentBytes_)
            : alignment == LogoAlignment::Right ? 2 * (rowBytes - static_cast<int>(sentBytes_))
                                                : 0),
      // Pixels of the first colour go as 0 bits when it is white; "inverse" reverses that.
      flip_(inverse != !bitmap.firstColourWhite) {}

// The caller keeps i below count(); past the stored rows, the subtraction for a bottom-up picture
// would wrap.
std::optional<QString> LogoRows::Read(uint32_t i) const {
  // Output row 0 is always the top of the picture.
  const uint64_t stored = bitmap_.height < 0 ? i : StoredRows(bitmap_) - 1 - i;
  auto row =
      tovrin::ReadAt(bitmap_.file.get(), bitmap_.pixelOffset + stored * bitmap_.stride, sentBytes_);
  if (!row || row->size() < sentBytes_) return std::nullopt;
  if (flip_)
    for (char& byte : *row) byte = static_cast<char>(~byte);
  // The fill is added after any flipping, so it stays "0" in an inverse logo too.
  return QString(fill_, QLatin1Char('0')) + QString::fromStdString(tovrin::UpperHex(*row));
}
