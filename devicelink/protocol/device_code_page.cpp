/*
 * Converts text between Windows-1251 and the printer's code page byte for byte, so the length
 * never changes.
 */
#include "device_code_page.h"

namespace tovrin::protocol {

namespace {
unsigned char ToDeviceByte(unsigned char b) {
  // 0xC0 becomes 0x80, but 0x80 itself also passes as 0x80, so both come back from the printer as
  // 0xC0.
  return b >= 0xC0 ? static_cast<unsigned char>(b - 0x40) : b;
}

unsigned char FromDeviceByte(unsigned char b) {
  if (b >= 0x80 && b <= 0xBF) return static_cast<unsigned char>(b + 0x40);
  switch (b) {
    case 0xCB: return 0x8B;
    case 0xDB: return 0x9B;
    case 0xFB: return 0xBB;
    default: return b;
  }
}

template <class ByteMap>
std::string MapBytes(std::string_view text, ByteMap map) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(map(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string ConvertToDevice(std::string_view cp1251) { return MapBytes(cp1251, ToDeviceByte); }
std::string ConvertFromDevice(std::string_view device) { return MapBytes(device, FromDeviceByte); }

}  // namespace tovrin::protocol
