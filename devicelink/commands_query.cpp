// Information-query exports: the printer's state handed back whole or read into numbers,
// and the clock.
#include <array>

#include "command_helpers.h"
#include "common/number_reading.h"
#include "tovrinlink.h"

using namespace tovrin;

namespace {

Request PluInfoRequest(int16_t kind, int32_t plu) {
  // The article number matters only for kind 2, where 5 gives "R5"; the other kinds ignore it, so
  // it is not checked for them. An unknown kind is refused without sending.
  switch (kind) {
    case 0: return {0x6B, "F"};
    case 1: return {0x6B, "N"};
    case 2:
      if (!FitUnsigned({static_cast<double>(plu)})) return Refuse();
      return {0x6B, FormatData("R%lu", static_cast<unsigned long>(plu))};
    case 3: return {0x6B, "F1"};
    default: return Refuse();
  }
}

Request FMInfoRequest(int16_t kind, int16_t first, int16_t second) {
  const bool withSecond = kind >= 4;
  // The second number is checked only when it will be sent; otherwise 0.0 takes its place and
  // passes. A negative kind fails here too.
  if (!FitUnsigned({static_cast<double>(first), static_cast<double>(kind),
                    withSecond ? static_cast<double>(second) : 0.0}))
    return Refuse();
  // The first number goes before the kind, unlike the parameter order: kind 5 with 10 and 20 gives
  // "10,5,20", and kind 3 with 10 gives "10,3".
  std::string data = FormatData("%u,%u", static_cast<unsigned>(first), static_cast<unsigned>(kind));
  if (withSecond) data += FormatData(",%u", static_cast<unsigned>(second));
  return {0x72, data};
}

}  // namespace

// Hands back the whole answer of the command that GetCurrentTaxRates reads into numbers.
int32_t GetCurrentTaxR(BSTR* answer) { return SendForText({0x61, {}}, answer); }
int32_t GetTaxNumber(BSTR* answer) { return SendForText({0x63, {}}, answer); }
int32_t GetBonInfo(BSTR* answer) { return SendForText({0x67, {}}, answer); }
int32_t GetCurrentTaxes(BSTR* answer) { return SendForText({0x41, {}}, answer); }
int32_t GetCurrentSums(BSTR* answer) { return SendForText({0x43, {}}, answer); }
int32_t GetLastClosure(BSTR* answer) { return SendForText({0x40, {}}, answer); }
int32_t GetDayInfo(BSTR* answer) { return SendForText({0x6E, {}}, answer); }
int32_t GetDocNumber(BSTR* answer) { return SendForText({0x71, {}}, answer); }
int32_t GetConstants(BSTR* answer) { return SendForText({0x80, {}}, answer); }
// Shares its command byte with SetVatAccount; the leading "R" instead of "P" is what makes this a
// query.
int32_t GetVatAccount(BSTR* answer) { return SendForText({0x93, "R"}, answer); }

int32_t GetPrnStatus(int16_t selector, BSTR* answer) {
  return SendForText({0x4A, selector == 0 ? "X" : "W"}, answer);
}

int32_t GetFiscalClosureStatus(int16_t flag, BSTR* answer) {
  return SendForText({0x4C, flag != 0 ? "T" : ""}, answer);
}

int32_t GetDiagnosticInfo(int16_t flag, BSTR* answer) {
  return SendForText({0x5A, flag != 0 ? "1" : ""}, answer);
}

int32_t GetClerkInfo(int16_t clerk, BSTR* answer) {
  return SendForText({0x70, FormatData("%05d", clerk)}, answer);
}

int32_t GetDeptInfo(int16_t dept, BSTR* answer) {
  // A negative department would become a huge number in the unsigned cast below.
  if (!FitUnsigned({static_cast<double>(dept)})) return SendForText(Refuse(), answer);
  return SendForText({0x83, FormatData("R%u", static_cast<unsigned>(dept))}, answer);
}

int32_t GetFMInfo(int16_t kind, int16_t first, int16_t second, BSTR* answer) {
  return SendForText(FMInfoRequest(kind, first, second), answer);
}

int32_t GetPluInfo(int16_t kind, int32_t plu, BSTR* answer) {
  return SendForText(PluInfoRequest(kind, plu), answer);
}

int32_t GetTaxRates(double from, double to, BSTR* answer) {
  const std::optional<CalendarTime> first = CalendarOf(from);
  const std::optional<CalendarTime> last = CalendarOf(to);
  // Both dates must have converted before they are dereferenced below. 1 January 2024 to 31
  // December 2024 goes out as "010124,311224".
  if (!first || !last) return SendForText(Refuse(), answer);
  return SendForText({0x32, FormatDayMonthYear(*first) + "," + FormatDayMonthYear(*last)}, answer);
}

int32_t GetDateTime(DateTimeArg* dateTime) {
  return SendAndParse(
      {0x3E, {}}, [&](const std::string& answer) { return ReadPrinterClock(answer, dateTime); });
}

int32_t GetFreeClosures(int16_t* first, int16_t* second) {
  // Two numbers are needed: with only one in the answer neither out is written, and the result is
  // still success.
  return SendAndParse(
      {0x44, {}}, [&](const std::string& answer) { return StoreBothInts(answer, first, second); });
}

int32_t GetCurrentTaxRates(double* rate1, double* rate2, double* rate3, double* rate4) {
  return SendAndParse({0x61, {}}, [&](const std::string& answer) {
    std::array<double, 4> rates{};
    const std::array<double*, 4> outs{rate1, rate2, rate3, rate4};
    const size_t read = ScanDoubles(answer, rates);
    // Stores only as many rates as were read: "20.00,9.00" sets the first two and leaves the
    // caller's other two as they were.
    for (size_t i = 0; i < read; ++i) Store(outs[i], rates[i]);
    return kSuccess;
  });
}

int32_t GetMulDecCurRF(int16_t* first, int16_t* second, BSTR* currency, int16_t* fourth) {
  // The frame takes care of the currency out-text, so the callback only fills currencyText; the
  // numbers are stored directly.
  return WithLinkText(currency, [&](CLinkDlg& link, std::string& currencyText) -> ResultCode {
    std::string answer;
    const ResultCode rc = link.RunCommand(0x53, {}, &answer);
    if (rc != kSuccess) return rc;
    const std::vector<std::string> fields = CommaFields(answer);
    // Each out depends on its own field being there, so "1,2,EUR" sets the first three and leaves
    // the fourth untouched. The currency is copied as it stands, with any blanks around it.
    if (fields.size() > 0) Store(first, Low16(LeadingInteger(fields[0])));
    if (fields.size() > 1) Store(second, Low16(LeadingInteger(fields[1])));
    if (fields.size() > 2) currencyText = fields[2];
    if (fields.size() > 3) Store(fourth, Low16(LeadingInteger(fields[3])));
    return kSuccess;
  });
}

int32_t SetDateTime(DateTimeArg dateTime) {
  const std::optional<CalendarTime> time = CalendarOf(dateTime);
  // Covers a record marked invalid as well as a date that does not convert.
  if (!time) return Send(Refuse());
  // Same field order as ReadPrinterClock reads: 5 March 2024, 14:07:09 is sent as "05-03-24
  // 14:07:09", and the reading side turns 24 back into 2024.
  return Send({0x3D, FormatData("%02d-%02d-%02d %02d:%02d:%02d", time->day, time->month,
                                time->year % 100, time->hour, time->minute, time->second)});
}
