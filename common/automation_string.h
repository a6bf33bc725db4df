#pragma once
// The automation string: NUL-terminated UTF-8 text whose 32-bit byte length sits just
// before it in one malloc()'d block. Null is a valid, distinct value (no string).
// Allocate and free these only through the functions below.
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

using BSTR = char*;

BSTR AllocAutoString(std::string_view utf8);
// The library's texts are Windows-1251; out-texts carry them as UTF-8.
BSTR AllocAutoStringFromAnsi(std::string_view cp1251);
void FreeAutoString(BSTR s);
uint32_t AutoStringByteLen(const char* s);    // 0 for null
std::string AutoStringToUtf8(const char* s);  // "" for null
std::string AutoStringToAnsi(const char* s);  // Windows-1251, "?" for what it lacks

// Owns one automation string; frees it on destruction.
class AutoString {
 public:
  AutoString() = default;
  explicit AutoString(BSTR adopted) : s_(adopted) {}
  AutoString(const AutoString&) = delete;
  AutoString& operator=(const AutoString&) = delete;
  AutoString(AutoString&& o) noexcept : s_(o.release()) {}
  AutoString& operator=(AutoString&& o) noexcept {
    reset(o.release());
    return *this;
  }
  ~AutoString() { FreeAutoString(s_); }

  BSTR get() const { return s_; }
  BSTR* out() {
    reset();
    return &s_;
  }  // for out-text parameters
  BSTR release() {
    BSTR s = s_;
    s_ = nullptr;
    return s;
  }
  void reset(BSTR s = nullptr) {
    if (s != s_) FreeAutoString(s_);
    s_ = s;
  }
  bool isNull() const { return s_ == nullptr; }
  std::string utf8() const { return AutoStringToUtf8(s_); }

 private:
  BSTR s_ = nullptr;
};

}  // namespace tovrin
