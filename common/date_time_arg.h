#pragma once
// The date-time record passed to the library: an automation date followed by a status.
#include <cstdint>

namespace tovrin {

#pragma pack(push, 4)
struct DateTimeArg {
  double date;     // days since 30 December 1899, fraction = time of day
  int32_t status;  // 0 = valid
};
#pragma pack(pop)
static_assert(sizeof(DateTimeArg) == 12, "DateTimeArg is 12 bytes, packed to 4");

struct CalendarTime {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// Automation dates cover years 100..9999; NaN and anything beyond are not dates.
bool IsValidAutomationDate(double date);
// Splits a valid automation date (rounded to the second). False when not valid.
bool AutomationDateToCalendar(double date, CalendarTime& out);
// Builds an automation date; false when a field is out of range.
bool CalendarToAutomationDate(const CalendarTime& in, double& out);

}  // namespace tovrin
