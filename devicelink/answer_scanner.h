#pragma once
// Reading numbers and fields out of the printer's answer data, the way the printer's
// interface reads them, and storing them into the callers' out-values.
// Pure text handling: no connection, no locale of the hosting program.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_time_arg.h"
#include "common/result_codes.h"

namespace tovrin {

// Switches the calling thread to the "C" locale for its lifetime, so that numbers are
// written with a "." decimal point whatever locale the hosting program set.
class ScopedCLocale {
 public:
  ScopedCLocale();
  ~ScopedCLocale();
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  void* previous_;
};

// Reads an answer the way the standard scanning functions do: "%d" and "%lf" skip leading
// blanks, a number ends at the first character that cannot belong to it, "%c" takes the
// next character as it is, and reading stops at the first mismatch.
class AnswerScanner {
 public:
  explicit AnswerScanner(std::string text) : text_(std::move(text)) {}

  bool Int(int64_t& value);    // "%d" / "%ld" (saturates far beyond 64 bits)
  bool Double(double& value);  // "%lf"
  bool Char(char& value);      // "%c"
  bool Literal(char c);        // a blank skips any blanks; anything else must match

 private:
  void SkipBlanks();
  std::string text_;
  size_t pos_ = 0;
};

// "%d,%d,..." / "%lf,%lf,...": reads up to values.size() comma-separated numbers in order
// and tells how many were read.
size_t ScanInts(const std::string& text, std::span<int64_t> values);
size_t ScanDoubles(const std::string& text, std::span<double> values);

// An answer "%d,%d" into two 16-bit outs, written only when both numbers were read.
// Answers 0 either way.
ResultCode StoreBothInts(const std::string& answer, int16_t* first, int16_t* second);

// The text split at commas, runs of commas counting as one and leading ones skipped.
std::vector<std::string> CommaFields(std::string_view text);

// Writes an out-value; a null pointer from the caller is skipped rather than written.
template <class T, class V>
void Store(T* out, V value) {
  if (out != nullptr) *out = static_cast<T>(value);
}

// Out-values as the printer's interface stores them.
inline int16_t Low16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }
inline int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
// A character code, zero-extended (0..255).
inline int16_t CharCode(char c) { return static_cast<int16_t>(static_cast<unsigned char>(c)); }

// The printer's clock "%d-%d-%d %d:%d:%d" (day, month, year, hours, minutes, seconds; each
// taken as unsigned 16-bit, two-digit years in 2000..2099) into the record: 0 and the record
// set when it is a valid date and time; 10004 and the record marked invalid (its date
// kept) when it is not; 0 and the record untouched when the answer holds no six numbers.
ResultCode ReadPrinterClock(const std::string& answer, DateTimeArg* record);

}  // namespace tovrin
