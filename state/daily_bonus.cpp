// The daily bonus streak and its box flags.
#include "state/daily_bonus.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/store.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/store_helpers.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date; serial numbers of consecutive dates differ by 1
// across month and year ends.
std::int64_t daySerial(std::int32_t date) {
  std::int64_t y = date / 10000;
  const int m = date / 100 % 100;
  const int d = date % 100;
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool isPlausibleDate(std::int32_t date) {
  const int m = date / 100 % 100;
  const int d = date % 100;
  return date > 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

struct Today {
  std::int32_t date = 0;
  int monthDay = 0;
};

Today today() {
  const engine::LocalTime now = engine::toLocalTime(engine::wallNowSeconds());
  return {now.year * 10000 + (now.month + 1) * 100 + now.monthDay, now.monthDay};
}

// Days from the last opening to today: 0 the same day, 1 the next, anything else a gap (or the clock set
// back). A save without the full date can only compare days of the month.
std::int64_t daysSinceLastOpening(const Today& now) {
  engine::Store& store = engine::store();
  if (store.hasKey(state_keys::kDailyBonusFullDate)) {
    const std::int32_t last = store.getInteger(state_keys::kDailyBonusFullDate);
    if (!isPlausibleDate(last)) {
      state_detail::warnOncePerKey(state_keys::kDailyBonusFullDate, "DailyBonusFullDate holds no date; the streak restarts");
      return -1;
    }
    return daySerial(now.date) - daySerial(last);
  }
  return now.monthDay - store.getInteger(state_keys::kDailyBonusDay);
}

void clearEveryBoxFlag() {
  engine::Store& store = engine::store();
  for (int d = 0; d < kDailyBonusMaxDays; ++d) {
    if (store.getBool(state_keys::dailyBonusCollected(d))) state_detail::writeBool(state_keys::dailyBonusCollected(d), false);
  }
}

bool decidedToday(const Today& now) {
  engine::Store& store = engine::store();
  if (store.hasKey(state_keys::kDailyBonusFullDate)) return store.getInteger(state_keys::kDailyBonusFullDate) == now.date;
  return store.hasKey(state_keys::kDailyBonusDay) && store.getInteger(state_keys::kDailyBonusDay) == now.monthDay;
}

}  // namespace

std::int32_t dailyBonusDateOf(std::int64_t unixSeconds) {
  const engine::LocalTime t = engine::toLocalTime(unixSeconds);
  return t.year * 10000 + (t.month + 1) * 100 + t.monthDay;
}

int getDailyBonusDayCount() { return state_detail::readIndex(state_keys::kCurrentDayCount, 1, kDailyBonusMaxDays); }

bool isDailyBonusCollected(int box) { return engine::store().getBool(state_keys::dailyBonusCollected(box)); }

int StartDailyBonusDay() {
  const Today now = today();
  const std::int64_t gap = daysSinceLastOpening(now);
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
  state_detail::writeInteger(state_keys::kDailyBonusDay, now.monthDay);
  state_detail::writeInteger(state_keys::kDailyBonusFullDate, now.date);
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
  if (!decidedToday(today())) return true;
  return !isDailyBonusCollected(getDailyBonusDayCount() - 1);
}
