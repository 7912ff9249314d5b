// Timer slots. The full calendar time is the source of truth; the five local-time fields are still written
// and are read only for stamps saved without it, which carry no year and no daylight-saving flag.
#include "state/timer_slots.h"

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

}  // namespace

void SaveTimeForBooster(int k) {
  engine::Store& store = engine::store();
  state_detail::writeBool(state_keys::timerShown(k), true);
  const std::int64_t now = engine::wallNowSeconds();
  const engine::LocalTime local = engine::toLocalTime(now);
  store.setInteger(state_keys::timerMonth(k), local.month);
  store.setInteger(state_keys::timerMonthDay(k), local.monthDay);
  store.setInteger(state_keys::timerHour(k), local.hour);
  store.setInteger(state_keys::timerMinute(k), local.minute);
  store.setInteger(state_keys::timerSecond(k), local.second);
  store.setDouble(state_keys::timerUnixTime(k), static_cast<double>(now));
  store.flush();
}

bool isTimerShow(int k) { return engine::store().getBool(state_keys::timerShown(k)); }

void setTimerShow(int k, bool running) { state_detail::writeBool(state_keys::timerShown(k), running); }

double getSavedTimeINTotalSecForBooster(int k) {
  const engine::Store& store = engine::store();
  const std::int64_t now = engine::wallNowSeconds();
  const std::string key = state_keys::timerUnixTime(k);
  const double stamp = store.hasKey(key) ? store.getDouble(key) : static_cast<double>(stampFromLocalFields(k, now));
  const double elapsed = static_cast<double>(now) - stamp;
  if (elapsed >= 0) return elapsed;
  state_detail::warnOncePerKey(
      key, strprintf("timer slot %d was stamped %.0f s after now (clock moved back); counting 0 s", k, -elapsed));
  return 0.0;
}
