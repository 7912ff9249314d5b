// The daily bonus streak and its box flags.
#include "state/daily_bonus.h"

#include <cmath>

#include "engine/store.h"
#include "state/calendar_days.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/store_helpers.h"

namespace {

// The day the streak counts as today, and how many days lie between the last opening and it: 0 the same
// day, 1 the next, anything else a gap. Days move forward only, so a date before the last opening counts
// as the day of the last opening. A save without the full date can only compare days of the month.
struct StreakDay {
  std::int32_t date = 0;
  std::int64_t gap = 0;
};

StreakDay streakDay() {
  engine::Store& store = engine::store();
  const std::int32_t today = countedToday();
  if (store.hasKey(state_keys::kDailyBonusFullDate)) {
    const std::int32_t last = store.getInteger(state_keys::kDailyBonusFullDate);
    if (!isPlausibleDate(last)) {
      state_detail::warnOncePerKey(state_keys::kDailyBonusFullDate, "DailyBonusFullDate holds no date; the streak restarts");
      return {today, -1};
    }
    if (last > today) return {last, 0};
    return {today, daysBetween(last, today)};
  }
  return {today, today % 100 - store.getInteger(state_keys::kDailyBonusDay)};
}

void clearEveryBoxFlag() {
  engine::Store& store = engine::store();
  for (int d = 0; d < kDailyBonusMaxDays; ++d) {
    if (store.getBool(state_keys::dailyBonusCollected(d))) state_detail::writeBool(state_keys::dailyBonusCollected(d), false);
  }
}

bool decidedToday() {
  engine::Store& store = engine::store();
  const std::int32_t today = countedToday();
  if (store.hasKey(state_keys::kDailyBonusFullDate)) {
    const std::int32_t last = store.getInteger(state_keys::kDailyBonusFullDate);
    return isPlausibleDate(last) && last >= today;
  }
  return store.hasKey(state_keys::kDailyBonusDay) &&
         store.getInteger(state_keys::kDailyBonusDay) == today % 100;
}

}  // namespace

int getDailyBonusDayCount() { return state_detail::readIndex(state_keys::kCurrentDayCount, 1, kDailyBonusMaxDays); }

bool isDailyBonusCollected(int box) { return engine::store().getBool(state_keys::dailyBonusCollected(box)); }

int StartDailyBonusDay() {
  const StreakDay now = streakDay();
  const std::int64_t gap = now.gap;
  const bool started = engine::store().getBool(state_keys::kDailyBonusStarted);
  engine::StoreUnit unit(engine::store());
  int day = 1;
  if (gap == 1 && started) {
    const int last = getDailyBonusDayCount();
    day = last < kDailyBonusMaxDays ? last + 1 : kDailyBonusMaxDays;
    // On the last day the streak stays, and its box opens again for the new day.
    if (last == kDailyBonusMaxDays) state_detail::writeBool(state_keys::dailyBonusCollected(day - 1), false);
    state_detail::writeInteger(state_keys::kCurrentDayCount, day);
    state_detail::writeBool(state_keys::kDailyBonusCollectedToday, false);
  } else if (gap == 0) {
    day = getDailyBonusDayCount();
  } else {
    state_detail::writeBool(state_keys::kDailyBonusStarted, true);
    state_detail::writeBool(state_keys::kDailyBonusCollectedToday, false);
    state_detail::writeInteger(state_keys::kCurrentDayCount, 1);
    clearEveryBoxFlag();
  }
  state_detail::writeInteger(state_keys::kDailyBonusDay, now.date % 100);
  state_detail::writeInteger(state_keys::kDailyBonusFullDate, now.date);
  noteDateSeen(now.date);
  return day;
}

bool CollectDailyBonus(int box, CurrencyKind kind, double amount) {
  if (box != getDailyBonusDayCount() - 1 || isDailyBonusCollected(box)) return false;
  if (!std::isfinite(amount) || amount < 0) return false;
  engine::StoreUnit unit(engine::store());
  state_detail::writeBool(state_keys::dailyBonusCollected(box), true);
  state_detail::notifyWriteStep("daily-bonus:marked");
  if (kind == CurrencyKind::Diamonds) {
    INCTotalDiamond(amount);
  } else {
    INCTotalCoin(amount);
  }
  isCoinStringChange = true;
  return true;
}

bool isDailyBonusWaiting() {
  if (!decidedToday()) return true;
  return !isDailyBonusCollected(getDailyBonusDayCount() - 1);
}
