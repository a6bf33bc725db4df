#pragma once
// The small toolkit the printer-command exports are written with, so that each export
// reads like one row of its command table: build the request (or refuse the arguments),
// run it through the export frame, and read numbers out of the answer data.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/automation_string.h"
#include "common/date_time_arg.h"
#include "common/result_codes.h"
#include "answer_scanner.h"
#include "export_frame.h"
#include "common/rx_frame.h"

namespace tovrin {

// ---- Building the data text ------------------------------------------------------------

// printf-style formatting into a string. Numbers always use the "." decimal point,
// whatever locale the hosting program has set: the printer reads only that.
std::string FormatData(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A text argument copied into the call (a null pointer counts as an empty text).
std::string Text(const char* text);
// A text argument in the printer's code page (converted while conversion is on).
std::string DeviceText(const char* text);
// The first byte of a text, or a zero byte for an empty one.
char FirstByte(std::string_view text);

// ---- Checks before sending ---------------------------------------------------------------

// The 16 bits of a value read as unsigned (0..65535), as several commands write them.
inline unsigned Unsigned16(int16_t value) { return static_cast<uint16_t>(value); }

// Values written with "%u" / "%lu" must lie in 0..4294967295: a negative one would reach
// the printer as a huge number.
bool FitUnsigned(std::initializer_list<double> values);

// The calendar fields of an automation date, or nothing when it is not a valid date
// (NaN, infinite or outside the years 100..9999).
std::optional<CalendarTime> CalendarOf(double date);
// Likewise for a record; a record whose status is not 0 (valid) has no date either.
std::optional<CalendarTime> CalendarOf(const DateTimeArg& record);
// "%d%m%y": two-digit day, month and year.
std::string FormatDayMonthYear(const CalendarTime& time);

// ---- Running a command through the export frame -------------------------------------------

// One command: its byte and data text, or the refusal of its arguments (nothing is sent).
struct Request {
  int command = 0;
  std::string data;
  ResultCode refusal = kSuccess;
};
inline Request Refuse() { return Request{0, {}, ERR_BAD_PARAMS}; }

// Without a connection 10002. Otherwise the refusal, or the exchange's result; the answer
// data are not read.
ResultCode Send(const Request& request);
// As Send; the out-text receives the answer data (empty after any failure) while connected.
ResultCode SendForText(const Request& request, BSTR* out);

// As Send; after a successful exchange `parse(answerData)` reads the out-values and gives
// the result (most parsers answer 0 whatever they find).
template <class Parse>  // Parse: ResultCode(const std::string& answerData)
ResultCode SendAndParse(const Request& request, Parse&& parse) {
  return WithLink([&](CLinkDlg& link) -> ResultCode {
    if (request.refusal != kSuccess) return request.refusal;
    std::string answer;
    const ResultCode rc = link.RunCommand(request.command, request.data, &answer);
    if (rc != kSuccess) return rc;
    return std::forward<Parse>(parse)(answer);
  });
}

}  // namespace tovrin
