#pragma once
// Windows-1251 <-> UTF-8. Lossless for every byte: 0x98, unassigned in the code page,
// maps to U+0098 and back. Characters the code page lacks, and malformed UTF-8, become "?",
// except "ѝ" and "Ѝ", which become "и" and "И".
#include <string>
#include <string_view>

namespace tovrin {

std::string Cp1251ToUtf8(std::string_view cp1251);
std::string Utf8ToCp1251(std::string_view utf8);
char32_t Cp1251ToUnicode(unsigned char byte);

// Paths reach the library as Windows-1251 text; file names on this system are UTF-8.
inline std::string FileSystemPathFromAnsi(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

}  // namespace tovrin
