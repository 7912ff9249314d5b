// Wall clocks and local-time conversion through the C library, so timer slots see the same calendar as
// the game always did: TZ-dependent, daylight saving included.
#include "engine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

// Never holds null: it starts with the system clock, and setWallClock swaps a null for a fresh
// one, so wallClock can dereference it unchecked.
std::shared_ptr<WallClock>& installedClock() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
  return clock;
}

// Rounds toward negative infinity where plain division rounds toward zero: -1 / 1000000 gives -1
// here, not 0. Times before 1970 and negative years depend on it.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
  return quotient;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table directly; parseIso8601 checks the
// range first.
int daysInMonth(int year, int month1to12) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month1to12 == 2 && isLeapYear(year) ? 29 : kDays[month1to12 - 1];
}

// Days from 1970-01-01 to the given proleptic Gregorian date; independent of TZ, unlike mktime.
std::int64_t daysFromCivil(std::int64_t year, int month1to12, int day) {
  // Counts years from March, so a leap day falls at the very end and January and February belong
  // to the year before.
  year -= month1to12 <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const int shiftedMonth = month1to12 > 2 ? month1to12 - 3 : month1to12 + 9;
  // The fraction yields the days before each month counted from March: 0, 31, 61, 92 and so on.
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days; 719468 moves day zero to 1970-01-01. That date becomes
  // year 1969, era 4, year of era 369, day of year 306, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

// Reads exactly `count` decimal digits.
bool readDigits(const char*& cursor, int count, int& out) {
  // A terminating NUL is not a digit, so short text fails before anything past its end is read. On
  // failure neither cursor nor out changes.
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (cursor[i] < '0' || cursor[i] > '9') return false;
    value = value * 10 + (cursor[i] - '0');
  }
  cursor += count;
  out = value;
  return true;
}

bool readChar(const char*& cursor, char expected) {
  if (*cursor != expected) return false;
  ++cursor;
  return true;
}

}  // namespace

std::int64_t SystemWallClock::nowMicros() const {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

std::int64_t ManualWallClock::nowMicros() const { return nowMicros_; }

void ManualWallClock::setMicros(std::int64_t micros) { nowMicros_ = micros; }

void ManualWallClock::advanceMicros(std::int64_t micros) { nowMicros_ += micros; }

// Rounds to the nearest microsecond, so a product just below a whole number does not lose one.
void ManualWallClock::advanceSeconds(double seconds) { nowMicros_ += std::llround(seconds * 1e6); }

WallClock& wallClock() { return *installedClock(); }

// Null puts the system clock back. The returned reference is to the clock now installed.
WallClock& setWallClock(std::shared_ptr<WallClock> clock) {
  installedClock() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
  return *installedClock();
}

std::int64_t wallNowSeconds() { return floorDiv(wallClock().nowMicros(), 1000000); }

LocalTime toLocalTime(std::int64_t unixSeconds) {
  const std::time_t when = static_cast<std::time_t>(unixSeconds);
  std::tm broken{};
  LocalTime local;
  // A time the C library cannot convert gives a default-constructed LocalTime.
  if (::localtime_r(&when, &broken) == nullptr) return local;
  local.year = broken.tm_year + 1900;
  local.month = broken.tm_mon;
  local.monthDay = broken.tm_mday;
  local.hour = broken.tm_hour;
  local.minute = broken.tm_min;
  local.second = broken.tm_sec;
  local.weekDay = broken.tm_wday;
  local.yearDay = broken.tm_yday;
  local.isDst = broken.tm_isdst;
  return local;
}

// Fields follow toLocalTime, with month 0 to 11. mktime normalises values out of range, so second
// 60 becomes second 0 of the next minute.
std::int64_t fromLocalTime(const LocalTime& local) {
  std::tm broken{};
  broken.tm_year = local.year - 1900;
  broken.tm_mon = local.month;
  broken.tm_mday = local.monthDay;
  broken.tm_hour = local.hour;
  broken.tm_min = local.minute;
  broken.tm_sec = local.second;
  broken.tm_isdst = local.isDst;
  return static_cast<std::int64_t>(std::mktime(&broken));
}

// Null removes TZ, which returns to the system's default zone. tzset makes the C library pick up
// the change at once.
void setTimeZone(const char* tz) {
  if (tz == nullptr) {
    ::unsetenv("TZ");
  } else {
    ::setenv("TZ", tz, 1);
  }
  ::tzset();
}

// Accepts YYYY-MM-DDThh:mm:ss, then nothing, Z or an offset such as +05:30. The output is written
// only on success.
bool parseIso8601(const char* text, std::int64_t& unixSecondsOut) {
  if (text == nullptr) return false;
  const char* cursor = text;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!readDigits(cursor, 4, year) || !readChar(cursor, '-') || !readDigits(cursor, 2, month) ||
      !readChar(cursor, '-') || !readDigits(cursor, 2, day) || !readChar(cursor, 'T') ||
      !readDigits(cursor, 2, hour) || !readChar(cursor, ':') || !readDigits(cursor, 2, minute) ||
      !readChar(cursor, ':') || !readDigits(cursor, 2, second)) {
    return false;
  }
  // Second 60 is a leap second; it rolls over like every other normalised field.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 60) {
    return false;
  }

  // Without a zone the text means local time, so the result depends on TZ; -1 leaves daylight
  // saving for mktime to decide.
  if (*cursor == '\0') {
    LocalTime local;
    local.year = year;
    local.month = month - 1;
    local.monthDay = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    local.isDst = -1;
    unixSecondsOut = fromLocalTime(local);
    return true;
  }

  int offsetSeconds = 0;
  if (*cursor == 'Z') {
    ++cursor;
  } else if (*cursor == '+' || *cursor == '-') {
    const int sign = *cursor == '-' ? -1 : 1;
    ++cursor;
    int offsetHours = 0, offsetMinutes = 0;
    if (!readDigits(cursor, 2, offsetHours) || !readChar(cursor, ':') ||
        !readDigits(cursor, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) {
      return false;
    }
    offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
  } else {
    return false;
  }
  // Anything after the zone rejects the whole text.
  if (*cursor != '\0') return false;

  const std::int64_t days = daysFromCivil(year, month, day);
  // Local time runs ahead of UTC for a positive offset, hence the subtraction:
  // 1970-01-01T02:00:00+02:00 gives 7200 - 7200 = 0.
  unixSecondsOut = days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
  return true;
}

}  // namespace engine
