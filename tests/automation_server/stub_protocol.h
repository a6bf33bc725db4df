#pragma once
// What the recording stub library writes and answers, shared by the stub and the tests:
// every export appends "<pid>|<Name>|<arg>|<arg>..." to calls.log beside the stub, writes
// fixed transformations of its by-reference arguments, and answers StubResult(<Name>).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tovrin::stub {

inline constexpr const char* kCallLogName = "calls.log";

// Distinct per export and outside every range the library really answers.
inline int32_t StubResult(std::string_view exportName) {
  uint32_t hash = 2166136261u;
  for (const char c : exportName) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return 1'000'000 + static_cast<int32_t>(hash % 1'000'000u);
}

inline std::string FormatDouble(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// What the stub stores through each kind of pointer, given what it found there.
inline int16_t StubOutI2(int16_t in) { return static_cast<int16_t>(in + 1000); }
inline int32_t StubOutI4(int32_t in) { return in + 1000; }
inline double StubOutR8(double in) { return in * 2; }
inline constexpr double kStubOutDate = 45356.75;  // 5 March 2024 18:00
inline constexpr int32_t kStubOutDateStatus = 7;  // not valid: the date still travels back
// An out-text in Windows-1251 as the library makes it ("изход " + export name).
inline std::string StubOutTextAnsi(std::string_view exportName) {
  return std::string("\xE8\xE7\xF5\xEE\xE4 ") + std::string(exportName);
}

}  // namespace tovrin::stub
