#pragma once
// The printer's own code page for Cyrillic. To the printer: Windows-1251 0xC0..0xFF become
// 0x80..0xBF. From the printer: 0x80..0xBF become 0xC0..0xFF, and 0xCB, 0xDB, 0xFB become
// 0x8B, 0x9B, 0xBB. Every other byte passes; the two are not inverse to each other.
#include <string>
#include <string_view>

namespace tovrin::protocol {

std::string ConvertToDevice(std::string_view cp1251);
std::string ConvertFromDevice(std::string_view device);

}  // namespace tovrin::protocol
