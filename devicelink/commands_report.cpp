// Report exports: daily, article, operator and periodic reports, fiscal memory and journal
// reports, cash in and out, and fiscalisation.
#include "command_helpers.h"
#include "common/number_reading.h"
#include "tovrinlink.h"

using namespace tovrin;

namespace {

// A report kind in decimal with "N" for the flag; a negative kind sends no data.
Request KindReport(int command, int16_t kind, int16_t flag) {
  if (kind < 0) return {command, {}};
  return {command, FormatData("%d%s", kind, flag != 0 ? "N" : "")};
}

// Two dates as "%d%m%y,%d%m%y"; records without a valid date are refused.
Request DateRangeReport(int command, const DateTimeArg& from, const DateTimeArg& to) {
  const std::optional<CalendarTime> first = CalendarOf(from);
  const std::optional<CalendarTime> last = CalendarOf(to);
  if (!first || !last) return Refuse();
  return {command, FormatDayMonthYear(*first) + "," + FormatDayMonthYear(*last)};
}

Request NumberRangeReport(int command, int16_t first, int16_t last) {
  if (first < 0 || last < 0) return Refuse();
  return {command, FormatData("%04d,%04d", first, last)};
}

}  // namespace

int32_t DayReport(int16_t kind, int16_t flag, BSTR* answer) {
  return SendForText(KindReport(0x45, kind, flag), answer);
}

int32_t DayPluReport(int16_t kind, int16_t flag, BSTR* answer) {
  return SendForText(KindReport(0x6C, kind, flag), answer);
}

int32_t PerReport(int16_t kind) {
  if (kind == 0) return Send({0x45, "9"});  // X report, nothing cleared
  if (kind == 1) return Send({0x45, "8"});  // Z report, clears the period
  return Send(Refuse());
}

int32_t PrintEKL(int32_t* number) {
  return SendAndParse({0x45, "5"}, [&](const std::string& answer) {
    if (answer.empty()) return kSuccess;
    int64_t value = 0;
    AnswerScanner(answer).Int(value);
    Store(number, Low32(value));
    return kSuccess;
  });
}

int32_t EKLStore(int16_t value) { return Send({0x90, FormatData("%u", Unsigned16(value))}); }

int32_t ClerkReport() { return Send({0x69, {}}); }

int32_t PluReport(int16_t kind, BSTR* answer) {
  return SendForText({0x6F, FormatData("%d", kind)}, answer);
}

int32_t PrintFiscalMemoryByDate(DateTimeArg from, DateTimeArg to) {
  return Send(DateRangeReport(0x5E, from, to));
}

int32_t PrintReportByDate(DateTimeArg from, DateTimeArg to) {
  return Send(DateRangeReport(0x4F, from, to));
}

int32_t PrintFiscalMemoryByNum(int16_t first, int16_t last) {
  return Send(NumberRangeReport(0x49, first, last));
}

int32_t PrintReportByNum(int16_t first, int16_t last) {
  return Send(NumberRangeReport(0x5F, first, last));
}

int32_t PrintDiagnosticInfo() { return Send({0x47, {}}); }

int32_t ServiceInputOutput(double amount, BSTR* answer) {
  return SendForText({0x46, amount != 0 ? FormatData("%05.2lf", amount) : std::string()}, answer);
}

int32_t Fiscalise(const char* serial, int16_t* number) {
  const std::string text = DeviceText(serial);
  return SendAndParse(text.empty() ? Refuse() : Request{0x48, text},
                      [&](const std::string& answer) {
                        Store(number, Low16(LeadingInteger(answer)));
                        return kSuccess;
                      });
}
