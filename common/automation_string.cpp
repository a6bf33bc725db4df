/*
 * Builds and reads strings kept as a 4-byte length, the text and a NUL in one block. Callers hold
 * a pointer to the text, so freeing and measuring first step back over the length.
 */
#include "automation_string.h"

#include <cstdlib>
#include <cstring>

#include "cp1251.h"

namespace tovrin {

namespace {
char* BlockOf(const char* s) { return const_cast<char*>(s) - sizeof(uint32_t); }
}  // namespace

BSTR AllocAutoString(std::string_view utf8) {
  // Keeps the length within its 32-bit field and the allocation size from wrapping where size_t
  // has 32 bits.
  if (utf8.size() > UINT32_MAX - sizeof(uint32_t) - 1) return nullptr;
  auto* block = static_cast<char*>(std::malloc(sizeof(uint32_t) + utf8.size() + 1));
  if (block == nullptr) return nullptr;
  const auto length = static_cast<uint32_t>(utf8.size());
  std::memcpy(block, &length, sizeof length);
  if (!utf8.empty()) std::memcpy(block + sizeof length, utf8.data(), utf8.size());
  block[sizeof length + utf8.size()] = '\0';
  return block + sizeof length;
}

BSTR AllocAutoStringFromAnsi(std::string_view cp1251) {
  return AllocAutoString(Cp1251ToUtf8(cp1251));
}

void FreeAutoString(BSTR s) {
  if (s != nullptr) std::free(BlockOf(s));
}

uint32_t AutoStringByteLen(const char* s) {
  if (s == nullptr) return 0;
  uint32_t length;
  std::memcpy(&length, BlockOf(s), sizeof length);
  return length;
}

std::string AutoStringToUtf8(const char* s) {
  // Built from the stored length, so a NUL inside the text does not cut it.
  return s == nullptr ? std::string() : std::string(s, AutoStringByteLen(s));
}

std::string AutoStringToAnsi(const char* s) { return Utf8ToCp1251(AutoStringToUtf8(s)); }

}  // namespace tovrin
