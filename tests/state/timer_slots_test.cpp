// Timer slots across day, month and year ends, leap days, daylight-saving changes and a clock set back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/store.h"
#include "engine/text.h"
#include "state/currency.h"
#include "state/timer_slots.h"
#include "state_fixture.h"
#include "support/row_name.h"

namespace {

struct ElapsedCase {
  const char* name;
  const char* stampedAt;  // local time in the fixture's zone
  const char* readAt;
  double seconds;
};

void PrintTo(const ElapsedCase& c, std::ostream* os) { *os << c.name; }

class TimerSlotTest : public state_test::StateTest, public testing::WithParamInterface<ElapsedCase> {};

TEST_P(TimerSlotTest, ReadsTheSecondsThatReallyPassed) {
  setNow(GetParam().stampedAt);
  SaveTimeForBooster(5659);
  reopen();
  setNow(GetParam().readAt);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(5659), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, TimerSlotTest,
    testing::Values(ElapsedCase{"SameDay", "2025-06-15T10:00:00", "2025-06-15T10:05:30", 330},
                    ElapsedCase{"MonthEnd", "2025-01-31T23:59:50", "2025-02-01T00:00:10", 20},
                    ElapsedCase{"YearEnd", "2024-12-31T23:59:50", "2025-01-01T00:00:10", 20},
                    ElapsedCase{"LeapDay", "2024-02-28T23:00:00", "2024-03-01T01:00:00", 26 * 3600},
                    ElapsedCase{"WeeksAcrossNewYear", "2024-11-20T08:00:00", "2025-01-10T08:00:00", 51 * 86400},
                    // 01:59 CET to 03:01 CEST is two real minutes.
                    ElapsedCase{"IntoSummerTime", "2025-03-30T01:59:00", "2025-03-30T03:01:00", 120},
                    // 01:30 CEST to 03:30 CET is three real hours.
                    ElapsedCase{"IntoWinterTime", "2025-10-26T01:30:00", "2025-10-26T03:30:00", 3 * 3600},
                    // 02:30 CEST, then 02:40 CET of the repeated hour: one hour and ten minutes.
                    ElapsedCase{"WithinTheRepeatedHour", "2025-10-26T00:30:00Z", "2025-10-26T01:40:00Z", 4200},
                    // 457 calendar days, one hour of them lost to summer time; fields without a year could
                    // only say three months.
                    ElapsedCase{"MoreThanAYear", "2024-03-01T12:00:00", "2025-06-01T12:00:00", 457 * 86400 - 3600},
                    ElapsedCase{"AtOnce", "2025-06-15T10:00:00", "2025-06-15T10:00:00", 0}),
    testing_support::rowName);

// A stamp as saved before the full calendar time was kept: the five local fields only.
void writeFieldsOnlyStamp(int slot, const engine::LocalTime& stamp) {
  engine::Store& store = engine::store();
  store.setInteger(engine::strprintf("SaveTimerSavedMonth%d", slot), stamp.month);
  store.setInteger(engine::strprintf("SaveTimerSavedMonthOfTheDay%d", slot), stamp.monthDay);
  store.setInteger(engine::strprintf("SaveTimerSavedHour%d", slot), stamp.hour);
  store.setInteger(engine::strprintf("SaveTimerSavedMin%d", slot), stamp.minute);
  store.setInteger(engine::strprintf("SaveTimerSavedSec%d", slot), stamp.second);
}

// Stamps saved with only the five local fields (no full time) are still read, and sensibly.
class LegacyTimerSlotTest : public state_test::StateTest, public testing::WithParamInterface<ElapsedCase> {};

TEST_P(LegacyTimerSlotTest, ReadsFieldsWithoutAYear) {
  writeFieldsOnlyStamp(36109, engine::toLocalTime(state_test::localSeconds(GetParam().stampedAt)));
  setNow(GetParam().readAt);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(36109), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LegacyTimerSlotTest,
    testing::Values(ElapsedCase{"SameDay", "2025-06-15T10:00:00", "2025-06-15T10:05:30", 330},
                    ElapsedCase{"MonthEnd", "2025-01-31T23:59:50", "2025-02-01T00:00:10", 20},
                    // Read in the current year the stamp would lie ahead; it belongs to the year before.
                    ElapsedCase{"YearEnd", "2024-12-31T23:59:50", "2025-01-01T00:00:10", 20},
                    ElapsedCase{"IntoSummerTime", "2025-03-30T01:59:00", "2025-03-30T03:01:00", 120}),
    testing_support::rowName);

using TimerSlotRuleTest = state_test::StateTest;

// Month 0, day 0 normalises to 31 December of the year before, 00:00:00.
TEST_F(TimerSlotRuleTest, NeverStampedSlotCountsFromTheLastDayOfLastYear) {
  setNow("2025-01-01T00:00:10");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(4), 86410);
  setNow("2025-06-15T12:00:00");
  EXPECT_GT(getSavedTimeINTotalSecForBooster(4), 160.0 * 86400);
}

TEST_F(TimerSlotRuleTest, ClockSetBackKeepsWhatWasCountedAndWarnsOnce) {
  setNow("2025-06-15T12:00:00");
  SaveTimeForBooster(10020);
  setNow("2025-06-15T11:00:00");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), 0);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), 0);
  EXPECT_EQ(warnings().size(), 1u);
  // From the set-back clock on, time counts as usual: the hour it jumped is not paid back.
  setNow("2025-06-15T12:00:30");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), 3630);
}

struct ClockJumpCase {
  const char* name;
  const char* stampedAt;
  const char* seenAt;  // the last once-a-second play-time write before the launch that reads
  const char* readAt;  // the next launch's clock
  double seconds;
};

void PrintTo(const ClockJumpCase& c, std::ostream* os) { *os << c.name; }

class ClockJumpAcrossLaunchesTest : public state_test::StateTest,
                                    public testing::WithParamInterface<ClockJumpCase> {};

// A booster and the ATM cooldown stamped, the game seen running a while, then a launch with the clock
// moved: both count on from what they had, and the launches after count on from there.
TEST_P(ClockJumpAcrossLaunchesTest, KeepsWhatWasCountedAndCountsOn) {
  setNow(GetParam().stampedAt);
  SaveTimeForBooster(0);
  SaveTimeForBooster(10020);
  setNow(GetParam().seenAt);
  setTotalGameTime(1);
  reopen();
  clock_->setSeconds(state_test::localSeconds(GetParam().readAt));
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(0), GetParam().seconds);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), GetParam().seconds);
  reopen();
  clock_->setSeconds(state_test::localSeconds(GetParam().readAt) + 60);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(0), GetParam().seconds + 60);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), GetParam().seconds + 60);
  EXPECT_TRUE(engine::store().getBool("isTimerShow_0"));
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, ClockJumpAcrossLaunchesTest,
    testing::Values(
        // The 20 s seen before the jump are kept; the jump and the unseen time around it count nothing.
        ClockJumpCase{"BackAYear", "2025-06-15T12:00:00", "2025-06-15T12:00:20", "2024-06-15T12:00:50", 20},
        ClockJumpCase{"BackAnHour", "2025-06-15T12:00:00", "2025-06-15T12:00:20", "2025-06-15T11:30:00", 20},
        // Behind the stamp but not behind the latest seen: read as it stands.
        ClockJumpCase{"BackButAfterTheLatestSeen", "2025-06-15T12:00:00", "2025-06-15T12:00:20",
                      "2025-06-15T12:00:25", 25},
        ClockJumpCase{"ForwardADay", "2025-06-15T12:00:00", "2025-06-15T12:00:20", "2025-06-16T12:00:00",
                      86400},
        // Stamped while the clock stood a year ahead, then set right: the slot runs on as it had.
        ClockJumpCase{"SetRightAfterAWrongJumpAhead", "2026-06-15T12:00:00", "2026-06-15T12:00:20",
                      "2025-06-15T12:01:00", 20},
        // Stamped before the wrong jump: the year it counted stays counted.
        ClockJumpCase{"SetRightAfterAWrongJumpAheadOfAnOlderStamp", "2025-06-15T12:00:00",
                      "2026-06-15T12:00:00", "2025-06-15T12:05:00", 365 * 86400}),
    testing_support::rowName);

TEST_F(TimerSlotRuleTest, ClockSetBackMovesAFieldsOnlyStampToo) {
  writeFieldsOnlyStamp(36109, engine::toLocalTime(state_test::localSeconds("2025-06-15T12:00:00")));
  setNow("2025-06-15T12:00:20");
  setTotalGameTime(1);
  setNow("2025-06-15T09:00:00");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(36109), 20);
  setNow("2025-06-15T09:01:00");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(36109), 80);
}

TEST_F(TimerSlotRuleTest, ANonsenseLatestTimeSeenIsReplaced) {
  setNow("2025-06-15T12:00:00");
  SaveTimeForBooster(4);
  for (const double latest : {std::nan(""), 1e300}) {
    engine::store().setDouble("LatestWallTimeSeen", latest);
    setNow("2025-06-15T12:00:30");
    EXPECT_EQ(getSavedTimeINTotalSecForBooster(4), 30);
    setTotalGameTime(1);
    EXPECT_EQ(engine::store().getDouble("LatestWallTimeSeen"),
              static_cast<double>(state_test::localSeconds("2025-06-15T12:00:30")));
  }
}

struct DamagedStampCase {
  const char* name;
  double unixTime;  // what the save holds in place of the full calendar time of a 12:00:00 stamp
  double seconds;   // read at 12:00:30
};

void PrintTo(const DamagedStampCase& c, std::ostream* os) { *os << c.name; }

class DamagedStampTest : public state_test::StateTest, public testing::WithParamInterface<DamagedStampCase> {};

// A full calendar time that is no moment falls back on the slot's local fields, which are written with
// it; one that lies after every moment seen counts from now rather than holding the timer at 0 s.
TEST_P(DamagedStampTest, CountsOnFromTheNearestSoundReading) {
  setNow("2025-06-15T12:00:00");
  SaveTimeForBooster(10020);
  engine::store().setDouble("SaveTimerSavedUnixTime10020", GetParam().unixTime);
  setNow("2025-06-15T12:00:30");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), GetParam().seconds);
  setNow("2025-06-15T12:01:30");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), GetParam().seconds + 60);
  EXPECT_EQ(warnings().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, DamagedStampTest,
    testing::Values(DamagedStampCase{"NotANumber", std::nan(""), 30},
                    DamagedStampCase{"Infinite", std::numeric_limits<double>::infinity(), 30},
                    DamagedStampCase{"MinusInfinite", -std::numeric_limits<double>::infinity(), 30},
                    DamagedStampCase{"BeyondAnyDate", 1e300, 30},
                    // A whole moment (27 June 2025), but days after anything the game has seen.
                    DamagedStampCase{"FarAhead", 1751000000, 0}),
    testing_support::rowName);

TEST_F(TimerSlotRuleTest, LegacyStampAheadOfTheClockBelongsToTheYearBefore) {
  // A stamp of 15 June 12:00 read at 12:00 on 14 June of the same year lies a whole year back by the
  // year-before rule, which is the only sound reading of fields with no year.
  writeFieldsOnlyStamp(1002, engine::toLocalTime(state_test::localSeconds("2025-06-15T12:00:00")));
  setNow("2025-06-14T12:00:00");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(1002), 364 * 86400);
}

TEST_F(TimerSlotRuleTest, StampWritesTheRunningFlagAndTheLocalFields) {
  setNow("2025-12-24T18:30:45");
  SaveTimeForBooster(216210);
  reopen();
  const engine::Store& store = engine::store();
  EXPECT_TRUE(store.getBool("isTimerShow_216210"));
  EXPECT_EQ(store.getInteger("SaveTimerSavedMonth216210"), 11);
  EXPECT_EQ(store.getInteger("SaveTimerSavedMonthOfTheDay216210"), 24);
  EXPECT_EQ(store.getInteger("SaveTimerSavedHour216210"), 18);
  EXPECT_EQ(store.getInteger("SaveTimerSavedMin216210"), 30);
  EXPECT_EQ(store.getInteger("SaveTimerSavedSec216210"), 45);
}

TEST_F(TimerSlotRuleTest, StampingAgainRestartsTheSlotAndKeepsItsFlag) {
  setNow("2025-06-15T10:00:00");
  SaveTimeForBooster(2);
  engine::store().setBool("isTimerShow_2", false);
  setNow("2025-06-15T10:10:00");
  SaveTimeForBooster(2);
  setNow("2025-06-15T10:10:07");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(2), 7);
  EXPECT_TRUE(engine::store().getBool("isTimerShow_2"));
}

TEST_F(TimerSlotRuleTest, SlotsAreIndependent) {
  setNow("2025-06-15T10:00:00");
  SaveTimeForBooster(0);
  setNow("2025-06-15T10:01:00");
  SaveTimeForBooster(1);
  setNow("2025-06-15T10:02:00");
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(0), 120);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(1), 60);
}

// A slot's running flag is its own key, whether the slot is one of those in use or any other.
struct FlagCase {
  const char* name;
  int slot;
  int neighbour;
};

class TimerFlagTest : public state_test::StateTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(TimerFlagTest, ReadsTheSlotsOwnKey) {
  engine::store().setBool(engine::strprintf("isTimerShow_%d", GetParam().slot), true);
  EXPECT_TRUE(isTimerShow(GetParam().slot));
  EXPECT_FALSE(isTimerShow(GetParam().neighbour));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, TimerFlagTest,
    testing::Values(FlagCase{"FirstInUse", 0, 1}, FlagCase{"LastInUse", 216210, 36109},
                    FlagCase{"InUseNextToOneNotInUse", 22, 21}, FlagCase{"NotInUseNextToOneInUse", 5660, 5659},
                    FlagCase{"Negative", -1, 0}),
    testing_support::rowName);

}  // namespace
