// Timer slots. The full calendar time is the source of truth; the five local-time fields are still written
// and are read only for stamps saved without it, which carry no year and no daylight-saving flag.
#include "state/timer_slots.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/keys.h"
#include "state/store_helpers.h"

using engine::strprintf;

namespace {

// The key of Family for slot k: kept for the slots in use, which are read every second; built for any other.
template <std::string (*Family)(int)>
state_keys::Key slotKey(int k) {
  static const std::array<std::string, std::size(kTimerSlotIds)> kept = [] {
    std::array<std::string, std::size(kTimerSlotIds)> keys;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = Family(kTimerSlotIds[i]);
    return keys;
  }();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kTimerSlotIds[i] == k) return state_keys::Key(kept[i]);
  }
  return state_keys::Key(Family(k));
}

// The moment of a stamp that has only the five fields: placed in the current year, or in the year before
// when that would put it after now (a December stamp read in January).
std::int64_t stampFromLocalFields(int k, std::int64_t now) {
  const engine::Store& store = engine::store();
  engine::LocalTime local = engine::toLocalTime(now);
  local.month = store.getInteger(slotKey<state_keys::timerMonth>(k));
  local.monthDay = store.getInteger(slotKey<state_keys::timerMonthDay>(k));
  local.hour = store.getInteger(slotKey<state_keys::timerHour>(k));
  local.minute = store.getInteger(slotKey<state_keys::timerMinute>(k));
  local.second = store.getInteger(slotKey<state_keys::timerSecond>(k));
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

// A full calendar time can be used while it is a whole moment within a few thousand years of 1970.
constexpr double kLatestUsableMoment = 1e11;

// The moment slot k was stamped, as it reads at `reference`: the full calendar time, or the five local
// fields when it is missing or unusable (a tampered or damaged save); nothing for a slot never stamped.
std::optional<std::int64_t> savedStamp(int k, std::int64_t reference) {
  const engine::Store& store = engine::store();
  const state_keys::Key keyText = slotKey<state_keys::timerUnixTime>(k);
  const std::string_view key = keyText;
  if (store.hasKey(key)) {
    const double stamp = store.getDouble(key);
    if (stamp >= -kLatestUsableMoment && stamp <= kLatestUsableMoment) return static_cast<std::int64_t>(stamp);
    state_detail::warnOncePerKey(key, strprintf("%.*s holds %g, not a moment; the slot's local fields are read instead",
                                                static_cast<int>(key.size()), key.data(), stamp));
  }
  if (!store.hasKey(key) && !store.hasKey(slotKey<state_keys::timerMonth>(k))) return std::nullopt;
  return stampFromLocalFields(k, reference);
}

// Moves every stamped slot back by seconds; fields-only stamps are placed as they read at `reference`.
void moveStampsBack(std::int64_t seconds, std::int64_t reference) {
  for (const int k : kTimerSlotIds) {
    if (const std::optional<std::int64_t> stamp = savedStamp(k, reference)) writeStamp(k, *stamp - seconds);
  }
}

}  // namespace

void noteWallClock() {
  engine::Store& store = engine::store();
  const std::int64_t now = engine::wallNowSeconds();
  const double latest = store.getDouble(state_keys::kLatestWallTimeSeen);
  // A value that is not a sane moment (tampered or damaged) is simply replaced.
  if (std::isfinite(latest) && latest > static_cast<double>(now) && latest <= kLatestUsableMoment) {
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

bool isTimerShow(int k) { return engine::store().getBool(slotKey<state_keys::timerShown>(k)); }

void setTimerShow(int k, bool running) { state_detail::writeBool(state_keys::timerShown(k), running); }

double getSavedTimeINTotalSecForBooster(int k) {
  const engine::Store& store = engine::store();
  const std::int64_t now = engine::wallNowSeconds();
  // Only a clock behind the latest seen writes here; an ordinary read leaves the save alone.
  if (store.getDouble(state_keys::kLatestWallTimeSeen) > static_cast<double>(now)) noteWallClock();
  // A slot never stamped counts from its empty fields, 31 December of the year before.
  const std::int64_t stamp = savedStamp(k, now).value_or(stampFromLocalFields(k, now));
  const double elapsed = static_cast<double>(now - stamp);
  if (elapsed >= 0) return elapsed;
  // A clock set back has been taken care of above: a stamp after every moment seen is damage, and left
  // alone it would hold the timer at 0 s until the clock caught up. It counts from now instead.
  state_detail::warnOncePerKey(state_keys::timerUnixTime(k),
                               strprintf("timer slot %d was stamped %.0f s after now; counting from now", k, -elapsed));
  writeStamp(k, now);
  engine::store().flush();
  return 0.0;
}
