/*
 * Converts between automation dates and calendar fields. Both directions go through a whole day
 * number counted from 1970-01-01 and shifted by kEpochDays, and both handle the time of day apart
 * from the day, because its sign rule differs before the epoch.
 */
#include "date_time_arg.h"

#include <cmath>

namespace tovrin {

namespace {
// Days from 0000-03-01 style civil calendar (proleptic Gregorian), Howard Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day comes last and January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year from 0: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Comes to -25569, the automation epoch as days from 1970-01-01.
const int64_t kEpochDays = DaysFromCivil(1899, 12, 30);
constexpr double kMinDate = -657434.0;         // 0100-01-01
constexpr double kMaxDate = 2958465.99999999;  // 9999-12-31 23:59:59
}  // namespace

bool IsValidAutomationDate(double date) {
  return std::isfinite(date) && date >= kMinDate && date <= kMaxDate;
}

bool AutomationDateToCalendar(double date, CalendarTime& out) {
  if (!IsValidAutomationDate(date)) return false;
  // Automation dates before the epoch count the day backwards but the time forwards.
  double whole = std::trunc(date);
  // For -1.25 the day is -1 and the time 0.25, which is 29 December 1899 at 06:00.
  double fraction = std::fabs(date - whole);
  int64_t seconds = std::llround(fraction * 86400.0);
  // Rounding can fill the day: 1.999999 gives 86400 seconds, which becomes day 2 at 00:00:00.
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += 1;  // the time always runs forward within the day
  }
  CivilFromDays(kEpochDays + static_cast<int64_t>(whole), out.year, out.month, out.day);
  out.hour = static_cast<int>(seconds / 3600);
  out.minute = static_cast<int>(seconds / 60 % 60);
  out.second = static_cast<int>(seconds % 60);
  return true;
}

bool CalendarToAutomationDate(const CalendarTime& in, double& out) {
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDaysInMonth below.
  if (in.year < 100 || in.year > 9999 || in.month < 1 || in.month > 12) return false;
  const bool leap = (in.year % 4 == 0 && in.year % 100 != 0) || in.year % 400 == 0;
  const int monthDays = kDaysInMonth[in.month - 1] + (in.month == 2 && leap ? 1 : 0);
  if (in.day < 1 || in.day > monthDays) return false;
  if (in.hour < 0 || in.hour > 23 || in.minute < 0 || in.minute > 59 || in.second < 0 ||
      in.second > 59)
    return false;
  const double days = static_cast<double>(DaysFromCivil(in.year, in.month, in.day) - kEpochDays);
  const double fraction = (in.hour * 3600 + in.minute * 60 + in.second) / 86400.0;
  // Before the epoch the time is subtracted, to match the split above: day -1 at 18:00 becomes
  // -1.75, not -0.25.
  out = days >= 0 ? days + fraction : days - fraction;
  return true;
}

}  // namespace tovrin
