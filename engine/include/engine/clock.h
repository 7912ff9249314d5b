// The wall clock the game reads for timer slots and calendar dates. Injectable so tests fix and move it.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Local calendar time as the C library breaks it down (month 0..11, day of month 1..31).
struct LocalTime {
  int year = 1970;  // full year, e.g. 2026
  int month = 0;    // 0 = January
  int monthDay = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekDay = 0;  // 0 = Sunday
  int yearDay = 0;  // 0 = 1 January
  int isDst = 0;    // >0 daylight saving, 0 standard, <0 unknown
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Microseconds since the Unix epoch (UTC).
  virtual std::int64_t nowMicros() const = 0;
};

// The real system clock.
class SystemWallClock final : public WallClock {
 public:
  std::int64_t nowMicros() const override;
};

// A clock that only moves when told to; the headless runner advances it with virtual time.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(std::int64_t startMicros = 0) : nowMicros_(startMicros) {}
  std::int64_t nowMicros() const override;
  void setMicros(std::int64_t micros);
  void setSeconds(std::int64_t unixSeconds) { setMicros(unixSeconds * 1000000); }
  // May be negative: the clock can be moved back, as a player can.
  void advanceMicros(std::int64_t micros);
  void advanceSeconds(double seconds);

 private:
  std::int64_t nowMicros_;
};

// The process-wide clock (the system clock unless replaced). Not thread-safe to replace while read.
WallClock& wallClock();
// Installs a clock; nullptr restores the system clock. Returns the clock installed.
WallClock& setWallClock(std::shared_ptr<WallClock> clock);

// Whole seconds since the epoch, as the C library's time() would give.
std::int64_t wallNowSeconds();

// Breaks a calendar time into local time in the zone of the TZ environment variable.
LocalTime toLocalTime(std::int64_t unixSeconds);
// The C library's normalising conversion back (out-of-range fields roll over; isDst as given).
std::int64_t fromLocalTime(const LocalTime& local);
// Sets TZ and re-reads it (tests use this to pin the zone, e.g. "Europe/Berlin" or "UTC").
void setTimeZone(const char* tz);

// Parses "YYYY-MM-DDTHH:MM:SS" with an optional "Z" or "+HH:MM"; without a zone it is local time.
// Returns false on malformed text.
bool parseIso8601(const char* text, std::int64_t& unixSecondsOut);

}  // namespace engine
