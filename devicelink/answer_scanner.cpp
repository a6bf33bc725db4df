/*
 * Turns answer text into numbers, fields and out-values. AnswerScanner owns a copy of the text and
 * moves one position forward through it, so its calls must follow the order of the answer's
 * layout; ScanList and ScanClock are built from such steps. StoreBothInts and ReadPrinterClock
 * still answer success when the numbers are not there, and leave the outs alone. ScopedCLocale
 * stands apart: it serves formatting, not scanning.
 */
#include "answer_scanner.h"

#include <locale.h>

#include "common/number_reading.h"

namespace tovrin {

namespace {

// The "C" locale, made once: formatting numbers switches to it for the call.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// uselocale changes the calling thread only and returns what was set before. Nested objects must
// therefore end in reverse order, on the thread that made them.
ScopedCLocale::ScopedCLocale() : previous_(uselocale(CLocale())) {}
ScopedCLocale::~ScopedCLocale() { uselocale(static_cast<locale_t>(previous_)); }

void AnswerScanner::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool AnswerScanner::Int(int64_t& value) { return ReadInteger(text_, pos_, value); }

bool AnswerScanner::Double(double& value) {
  SkipBlanks();
  if (pos_ >= text_.size()) return false;
  const char* start = text_.c_str() + pos_;
  char* end = nullptr;
  const double parsed = CLocaleStrtod(start, &end);
  // Nothing was converted: the value stays untouched, though blanks before it remain skipped.
  if (end == start) return false;
  value = parsed;
  pos_ += static_cast<size_t>(end - start);
  return true;
}

bool AnswerScanner::Char(char& value) {
  if (pos_ >= text_.size()) return false;
  value = text_[pos_++];
  return true;
}

bool AnswerScanner::Literal(char c) {
  // A blank succeeds even when no blank is there or the text has ended.
  if (IsBlank(c)) {
    SkipBlanks();
    return true;
  }
  if (pos_ >= text_.size() || text_[pos_] != c) return false;
  ++pos_;
  return true;
}

namespace {
template <class T, class ReadOne>
size_t ScanList(const std::string& text, std::span<T> values, ReadOne readOne) {
  AnswerScanner scanner(text);
  size_t count = 0;
  while (count < values.size()) {
    // The comma must follow the number directly, while blanks after it are skipped by the next
    // Double: "1.5, 2" gives two numbers, "1.5 ,2" only one. Elements past the count keep what
    // they held.
    if (count > 0 && !scanner.Literal(',')) break;
    if (!readOne(scanner, values[count])) break;
    ++count;
  }
  return count;
}
}  // namespace

size_t ScanInts(const std::string& text, std::span<int64_t> values) {
  return ScanList(text, values, [](AnswerScanner& s, int64_t& v) { return s.Int(v); });
}

size_t ScanDoubles(const std::string& text, std::span<double> values) {
  return ScanList(text, values, [](AnswerScanner& s, double& v) { return s.Double(v); });
}

ResultCode StoreBothInts(const std::string& answer, int16_t* first, int16_t* second) {
  std::array<int64_t, 2> values{};
  if (ScanInts(answer, values) == 2) {
    // Only the low 16 bits survive, so 40000 is stored as -25536.
    Store(first, Low16(values[0]));
    Store(second, Low16(values[1]));
  }
  return kSuccess;
}

std::vector<std::string> CommaFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t comma = text.find(',', pos);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    if (end > pos) fields.emplace_back(text.substr(pos, end - pos));
    // Also ends the loop after the last field, where end is already the text's size.
    pos = end + 1;
  }
  return fields;
}

namespace {

// "%d-%d-%d %d:%d:%d" as the printer sends its clock; false when six numbers are not there.
bool ScanClock(const std::string& answer, std::array<int64_t, 6>& fields) {
  static constexpr char kSeparators[] = {'-', '-', ' ', ':', ':'};
  AnswerScanner scanner(answer);
  for (size_t i = 0; i < fields.size(); ++i) {
    // Separator i - 1 stands before field i, so the first number has none.
    if (i > 0 && !scanner.Literal(kSeparators[i - 1])) return false;
    if (!scanner.Int(fields[i])) return false;
  }
  return true;
}

}  // namespace

ResultCode ReadPrinterClock(const std::string& answer, DateTimeArg* record) {
  std::array<int64_t, 6> fields{};
  if (answer.empty() || !ScanClock(answer, fields)) return kSuccess;
  CalendarTime time;
  // Going through uint16_t turns -1 into 65535 instead of keeping it negative.
  auto field = [&](size_t i) { return static_cast<int>(static_cast<uint16_t>(fields[i])); };
  time.day = field(0);
  time.month = field(1);
  // 24 becomes 2024, while 2024 passes unchanged.
  time.year = field(2) < 2000 ? field(2) + 2000 : field(2);  // the printer sends two digits
  time.hour = field(3);
  time.minute = field(4);
  time.second = field(5);
  double date = 0;
  if (!CalendarToAutomationDate(time, date)) {
    if (record != nullptr) record->status = 1;
    return ERR_BAD_ANSWER;
  }
  if (record != nullptr) *record = DateTimeArg{date, 0};
  return kSuccess;
}

}  // namespace tovrin
