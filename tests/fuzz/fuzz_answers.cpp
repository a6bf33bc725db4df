// Any answer data through every reader the printer-command exports use: the scanner's
// number, character and literal steps, the comma lists, the leading integer, the comma
// fields and the clock. Each must stay within the text and keep its promises.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/date_time_arg.h"
#include "common/number_reading.h"
#include "devicelink/answer_scanner.h"

namespace {

using namespace tovrin;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void ReadLists(const std::string& answer) {
  std::array<int64_t, 2> ints{};
  Check(ScanInts(answer, ints) <= ints.size());
  std::array<double, 4> doubles{};
  Check(ScanDoubles(answer, doubles) <= doubles.size());
  LeadingInteger(answer);
}

void ReadFields(const std::string& answer) {
  size_t total = 0;
  for (const std::string& field : CommaFields(answer)) {
    Check(!field.empty());
    Check(field.find(',') == std::string::npos);
    total += field.size();
  }
  Check(total <= answer.size());
}

void ReadScannerForms(const std::string& answer) {
  AnswerScanner total(answer);  // "%c%lf"
  char c = 0;
  double d = 0;
  if (total.Char(c)) total.Double(d);
  AnswerScanner testArea(answer);  // "%c,%d"
  int64_t n = 0;
  if (testArea.Char(c) && testArea.Literal(',')) testArea.Int(n);
}

void ReadClock(const std::string& answer) {
  const DateTimeArg before{1234.5, 7};
  DateTimeArg record = before;
  const ResultCode rc = ReadPrinterClock(answer, &record);
  if (rc == kSuccess) {
    const bool untouched = record.date == before.date && record.status == before.status;
    Check(untouched || (record.status == 0 && IsValidAutomationDate(record.date)));
  } else {
    Check(rc == ERR_BAD_ANSWER && record.status != 0 && record.date == before.date);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Answer data never hold a zero byte: extraction stops at the first one.
  std::string answer(reinterpret_cast<const char*>(data), size);
  answer = answer.substr(0, answer.find('\0'));
  ReadLists(answer);
  ReadFields(answer);
  ReadScannerForms(answer);
  ReadClock(answer);
  return 0;
}
