/*
 * Builds data texts, checks arguments and runs requests. An export first makes a Request, possibly
 * a refused one, and passes it to Send or SendForText; the refusal is looked at only inside the
 * link callback, so that a missing connection is reported ahead of bad arguments.
 */
#include "command_helpers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "code_page.h"

namespace tovrin {

std::string FormatData(const char* format, ...) {
  ScopedCLocale cLocale;
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
  // writing pass.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string out;
  if (length > 0) {
    out.resize(static_cast<size_t>(length));
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

std::string DeviceText(const char* text) { return ToDeviceText(Text(text)); }

char FirstByte(std::string_view text) { return text.empty() ? '\0' : text.front(); }

bool FitUnsigned(std::initializer_list<double> values) {
  for (const double v : values) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(v >= 0.0 && v <= 4294967295.0)) return false;
  }
  return true;
}

std::optional<CalendarTime> CalendarOf(double date) {
  CalendarTime time;
  if (!AutomationDateToCalendar(date, time)) return std::nullopt;
  return time;
}

std::optional<CalendarTime> CalendarOf(const DateTimeArg& record) {
  if (record.status != 0) return std::nullopt;
  return CalendarOf(record.date);
}

std::string FormatDayMonthYear(const CalendarTime& time) {
  return FormatData("%02d%02d%02d", time.day, time.month, time.year % 100);
}

ResultCode Send(const Request& request) {
  return WithLink([&](CLinkDlg& link) -> ResultCode {
    if (request.refusal != kSuccess) return request.refusal;
    return link.RunCommand(request.command, request.data);
  });
}

ResultCode SendForText(const Request& request, BSTR* out) {
  return WithLinkText(out, [&](CLinkDlg& link, std::string& answer) -> ResultCode {
    if (request.refusal != kSuccess) return request.refusal;
    return link.RunCommand(request.command, request.data, &answer);
  });
}

}  // namespace tovrin
