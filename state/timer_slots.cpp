// Timer slots. The full calendar time is the source of truth; the five local-time fields are still written
// and are read only for stamps saved without it, which carry no year and no daylight-saving flag.
#include "state/timer_slots.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/keys.h"
#include "state/store_helpers.h"

using engine::strprintf;

namespace {

// The moment of a stamp that has only the five fields: placed in the current year, or in the year before
// when that would put it after now (a December stamp read in January).
std::int64_t stampFromLocalFields(int k, std::int64_t now) {
  const engine::Store& store = engine::store();
  engine::LocalTime local = engine::toLocalTime(now);
  local.month = store.getInteger(state_keys::timerMonth(k));
  local.monthDay = store.getInteger(state_keys::timerMonthDay(k));
  local.hour = store.getInteger(state_keys::timerHour(k));
  local.minute = store.getInteger(state_keys::timerMinute(k));
  local.second = store.getInteger(state_keys::timerSecond(k));
  // Let the conversion find the daylight-saving state of the stamp instead of assuming today's.
  local.isDst = -1;
  std::int64_t stamp = engine::fromLocalTime(local);
  if (stamp > now) {
    local.year -= 1;
    local.isDst = -1;
    stamp = engine::fromLocalTime(local);
  }
  return stamp;
}

// Writes the moment of slot k's stamp, the five local fields and the full calendar time; no flush.
void writeStamp(int k, std::int64_t moment) {
  engine::Store& store = engine::store();
  const engine::LocalTime local = engine::toLocalTime(moment);
  store.setInteger(state_keys::timerMonth(k), local.month);
  store.setInteger(state_keys::timerMonthDay(k), local.monthDay);
  store.setInteger(state_keys::timerHour(k), local.hour);
  store.setInteger(state_keys::timerMinute(k), local.minute);
  store.setInteger(state_keys::timerSecond(k), local.second);
  store.setDouble(state_keys::timerUnixTime(k), static_cast<double>(moment));
}

// Moves every stamped slot back by seconds; fields-only stamps are placed as they read at `reference`.
void moveStampsBack(std::int64_t seconds, std::int64_t reference) {
  const engine::Store& store = engine::store();
  for (const int k : kTimerSlotIds) {
    const std::string key = state_keys::timerUnixTime(k);
    std::int64_t stamp = 0;
    if (store.hasKey(key)) {
      stamp = static_cast<std::int64_t>(store.getDouble(key));
    } else if (store.hasKey(state_keys::timerMonth(k))) {
      stamp = stampFromLocalFields(k, reference);
    } else {
      continue;
    }
    writeStamp(k, stamp - seconds);
  }
}

}  // namespace

void noteWallClock() {
  engine::Store& store = engine::store();
  const std::int64_t now = engine::wallNowSeconds();
  const double latest = store.getDouble(state_keys::kLatestWallTimeSeen);
  // A value that is not a sane moment (tampered or damaged) is simply replaced.
  if (std::isfinite(latest) && latest > static_cast<double>(now) && latest < 1e15) {
    const auto latestSeconds = static_cast<std::int64_t>(latest);
    engine::logWarning("state",
                       strprintf("the clock reads %lld s before the latest time seen; timer slots keep "
                                 "the time they had counted",
                                 static_cast<long long>(latestSeconds - now)));
    moveStampsBack(latestSeconds - now, latestSeconds);
    store.setDouble(state_keys::kLatestWallTimeSeen, static_cast<double>(now));
    store.flush();
    return;
  }
  store.setDouble(state_keys::kLatestWallTimeSeen, static_cast<double>(now));
}

void SaveTimeForBooster(int k) {
  engine::Store& store = engine::store();
  noteWallClock();
  state_detail::writeBool(state_keys::timerShown(k), true);
  writeStamp(k, engine::wallNowSeconds());
  store.flush();
}

bool isTimerShow(int k) { return engine::store().getBool(state_keys::timerShown(k)); }

void setTimerShow(int k, bool running) { state_detail::writeBool(state_keys::timerShown(k), running); }

double getSavedTimeINTotalSecForBooster(int k) {
  const engine::Store& store = engine::store();
  const std::int64_t now = engine::wallNowSeconds();
  // Only a clock behind the latest seen writes here; an ordinary read leaves the save alone.
  if (store.getDouble(state_keys::kLatestWallTimeSeen) > static_cast<double>(now)) noteWallClock();
  const std::string key = state_keys::timerUnixTime(k);
  const double stamp = store.hasKey(key) ? store.getDouble(key) : static_cast<double>(stampFromLocalFields(k, now));
  const double elapsed = static_cast<double>(now) - stamp;
  if (elapsed >= 0) return elapsed;
  state_detail::warnOncePerKey(
      key, strprintf("timer slot %d was stamped %.0f s after now (clock moved back); counting 0 s", k, -elapsed));
  return 0.0;
}
