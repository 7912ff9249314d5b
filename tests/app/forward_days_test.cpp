// Once-a-day things across launches while the clock or the time zone moves: the daily bonus, the contest
// entries, the daily mission and the comment inbox. Days move forward only, so a date earlier than the
// latest one seen is that latest day again: nothing restarts and nothing pays twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/daily_bonus.h"
#include "state/missions.h"
#include "state/timer_slots.h"
#include "support/row_name.h"

namespace {

// 2026-03-10T12:00:00Z; at that instant it is already 02:00 on the 11th in UTC+14.
constexpr std::int64_t kDayOne = 1773144000;
constexpr std::int64_t kDay = 86400;
constexpr const char* kUtc = "UTC0";
// POSIX spelling: the offset is written west-positive, so this zone is fourteen hours east of UTC.
constexpr const char* kUtcPlus14 = "<+14>-14";

// The streak's first two boxes: 30 diamonds, then 75000 coins.
constexpr double kDayOneDiamonds = 30;
constexpr double kDayTwoCoins = 75000;
constexpr int kCommentInboxSlot = 22;
constexpr double kCommentPauseSeconds = 960;

struct Launch {
  std::int64_t unixSeconds;
  const char* zone;
};

struct ForwardRow {
  const char* name;
  const char* firstZone;
  std::vector<Launch> later;
  // Whether the launches reach a date after the first one.
  bool nextDay;
  // Whether the clock has moved on by more than the inbox's 960 s pause.
  bool pauseOver;
};

void PrintTo(const ForwardRow& row, std::ostream* os) { *os << row.name; }

class ForwardDaysTest : public app_test::AppTest, public testing::WithParamInterface<ForwardRow> {
 protected:
  void launchAt(const Launch& at) {
    freshProcess();
    engine::setTimeZone(at.zone);
    clock_->setSeconds(at.unixSeconds);
    launch();
  }

  // What a player does on a day: opens the bonus and collects its box, uses the last contest entry
  // (which starts the cool-down) and judges a whole round of the comment inbox (which starts its pause).
  static void playTheDay() {
    collectTodaysBonus();
    setContestEntryCounter(0);
    SaveTimeForBooster(kContestEntryTimerSlot);
    WhichCommentShow(1);
    SaveTimeForBooster(kCommentInboxSlot);
  }

  // Opens the bonus and tries to collect today's box (the first two days' amounts).
  static bool collectTodaysBonus() {
    const int day = StartDailyBonusDay();
    return day == 1 ? CollectDailyBonus(0, CurrencyKind::Diamonds, kDayOneDiamonds)
                    : CollectDailyBonus(day - 1, CurrencyKind::Coins, kDayTwoCoins);
  }
};

struct MissionState {
  int number = 0;
  std::optional<MissionCategory> category;
  float progress = 0;
  double prize = 0;
  std::string text;
  bool operator==(const MissionState&) const = default;
};

MissionState missionState() {
  return {getMissionCurrent(), getMissionCurrent_Category(), getCurrentMissionProgress(),
          getMissionPrizeAmount(), GetMissionTextDesc()};
}

TEST_P(ForwardDaysTest, NothingRestartsOrPaysAgainUntilALaterDate) {
  const ForwardRow& row = GetParam();
  launchAt({kDayOne, row.firstZone});
  const std::optional<MissionCategory> category = getMissionCurrent_Category();
  ASSERT_TRUE(category.has_value());
  addMissionProgress(*category, 1);
  playTheDay();
  const double diamonds = getTotalDiamond();
  const double coins = getTotalCoin();
  const int commentRound = GetWhichCommentShow();
  const MissionState mission = missionState();

  for (const Launch& at : row.later) {
    launchAt(at);
    collectTodaysBonus();
  }

  // The bonus: day one's diamonds never again; the next day's coins once, when a later date comes.
  EXPECT_EQ(getTotalDiamond(), diamonds);
  EXPECT_EQ(getTotalCoin(), coins + (row.nextDay ? kDayTwoCoins : 0));
  EXPECT_EQ(getDailyBonusDayCount(), row.nextDay ? 2 : 1);
  EXPECT_TRUE(isDailyBonusCollected(0));
  // The contest entries: refilled, with the cool-down ended, only on a later date.
  EXPECT_EQ(getContestEntryCounter(), row.nextDay ? 3 : 0);
  EXPECT_EQ(isContestEntryCooldownRunning(), !row.nextDay);
  // The mission has no day of its own: it stays as it was.
  EXPECT_EQ(missionState(), mission);
  // The inbox keeps its round, and its pause counts only the time the clock has really moved on.
  EXPECT_EQ(GetWhichCommentShow(), commentRound);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(kCommentInboxSlot) > kCommentPauseSeconds, row.pauseOver);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ForwardDaysTest,
    testing::Values(
        ForwardRow{"ADayBack", kUtc, {{kDayOne - kDay, kUtc}}, false, false},
        ForwardRow{"AWeekBack", kUtc, {{kDayOne - 7 * kDay, kUtc}}, false, false},
        ForwardRow{"AYearBack", kUtc, {{kDayOne - 365 * kDay, kUtc}}, false, false},
        // Five launches, each with the clock a day before the one before.
        ForwardRow{"EachLaunchADayEarlier",
                   kUtc,
                   {{kDayOne - kDay, kUtc},
                    {kDayOne - 2 * kDay, kUtc},
                    {kDayOne - 3 * kDay, kUtc},
                    {kDayOne - 4 * kDay, kUtc},
                    {kDayOne - 5 * kDay, kUtc}},
                   false,
                   false},
        // Back a day and then right again within the same day: the back day is not "yesterday".
        ForwardRow{"BackThenRightAgain", kUtc, {{kDayOne - kDay, kUtc}, {kDayOne + 60, kUtc}}, false, false},
        // Back a day, then the real next day: the streak goes on where it was.
        ForwardRow{"BackThenTheNextDay", kUtc, {{kDayOne - kDay, kUtc}, {kDayOne + kDay, kUtc}}, true, true},
        // East moves the date on once; west and east again at the same instant change nothing more.
        ForwardRow{"EastThenWestAtOneInstant",
                   kUtc,
                   {{kDayOne, kUtcPlus14}, {kDayOne, kUtc}, {kDayOne, kUtcPlus14}, {kDayOne, kUtc}},
                   true,
                   false},
        ForwardRow{"WestThenEastAtOneInstant",
                   kUtcPlus14,
                   {{kDayOne, kUtc}, {kDayOne, kUtcPlus14}, {kDayOne, kUtc}},
                   false,
                   false}),
    testing_support::rowName);

}  // namespace

namespace {

class ForwardDaysLogTest : public app_test::AppTest {};

TEST_F(ForwardDaysLogTest, ADateBehindTheLatestSeenIsLoggedOnceAProcess) {
  engine::setTimeZone(kUtc);
  clock_->setSeconds(kDayOne);
  launch();
  StartDailyBonusDay();
  freshProcess();
  clock_->setSeconds(kDayOne - kDay);
  launch();
  StartDailyBonusDay();
  isDailyBonusWaiting();
  EXPECT_EQ(logCount("the clock reads the date 20260309, before the latest date seen 20260310; today counts "
                     "as 20260310"),
            1);
}

}  // namespace
