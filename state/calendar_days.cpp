// Local calendar dates that move forward only, for the once-a-day systems.
#include "state/calendar_days.h"

#include "engine/clock.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/keys.h"
#include "state/store_helpers.h"

namespace {

// The latest date seen, or 0 when none is kept (or what is kept is no date).
std::int32_t latestDateSeen() {
  // Turning an unusable stored number into 0 puts it below every plausible date, so it neither
  // holds today back nor stops noteDateSeen from replacing it.
  const std::int32_t latest = engine::store().getInteger(state_keys::kLatestDateSeen);
  return isPlausibleDate(latest) ? latest : 0;
}

}  // namespace

std::int32_t localDateOf(std::int64_t unixSeconds) {
  const engine::LocalTime t = engine::toLocalTime(unixSeconds);
  // t.month counts from 0, hence the + 1: 5 March 2024 gives 20240000 + 300 + 5 = 20240305. A
  // later date is always a larger number, which the comparisons below rely on.
  return t.year * 10000 + (t.month + 1) * 100 + t.monthDay;
}

bool isPlausibleDate(std::int32_t date) {
  const int m = date / 100 % 100;
  const int d = date % 100;
  return date >= 10000 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

std::int64_t daysBetween(std::int32_t from, std::int32_t to) {
  // Days since 1970-01-01 of a proleptic Gregorian date.
  const auto serial = [](std::int32_t date) {
    std::int64_t y = date / 10000;
    const int m = date / 100 % 100;
    const int d = date % 100;
    // January and February count as the end of the year before, which puts the leap day last:
    // 20240229 gets doy 337 + 28 = 365 and doe 8765, 20240301 gets doy 0 and doe 8766, one day
    // apart.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
  };
  return serial(to) - serial(from);
}

std::int32_t countedToday() {
  const std::int32_t clockDate = localDateOf(engine::wallNowSeconds());
  const std::int32_t latest = latestDateSeen();
  if (latest <= clockDate) return clockDate;
  state_detail::warnOncePerKey(
      state_keys::kLatestDateSeen,
      engine::strprintf("the clock reads the date %d, before the latest date seen %d; "
                        "today counts as %d",
                        clockDate, latest, latest));
  return latest;
}

void noteDateSeen(std::int32_t date) {
  // An equal or earlier date writes nothing, so repeated calls on one day cause no further writes.
  if (isPlausibleDate(date) && date > latestDateSeen())
    state_detail::writeInteger(state_keys::kLatestDateSeen, date);
}
