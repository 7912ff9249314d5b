/*
 * Checks the engine's time functions: breaking Unix seconds down into local fields and back,
 * strict parsing of ISO 8601 texts, and the replaceable wall clock. Expected values are built from
 * a few UTC instants, so a wrong zone offset shows as a difference of whole hours. The time zone
 * and the wall clock are shared by the whole process, so the fixtures put them back in TearDown. A
 * test has to set its zone before it converts anything, because the same fields mean different
 * instants in different zones.
 */
#include "engine/clock.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace {

// Instants worked out by hand: 2026-01-01T00:00:00Z is day 20454 of the epoch.
constexpr std::int64_t kNewYear2026Utc = 1767225600;
// 2026-03-29 (last Sunday of March, day 87 of the year) 01:00Z: Berlin leaves CET for CEST.
constexpr std::int64_t kBerlinSpringForward2026 = kNewYear2026Utc + 87 * 86400 + 3600;
// 2026-10-25 (last Sunday of October, day 297) 01:00Z: Berlin goes back from CEST to CET.
constexpr std::int64_t kBerlinFallBack2026 = kNewYear2026Utc + 297 * 86400 + 3600;

// Pins TZ for one test and puts the previous zone back afterwards.
class ZoneTest : public testing::Test {
 protected:
  // The text is copied because the pointer from getenv may become invalid once the environment
  // changes. The optional keeps an unset TZ apart from an empty one, which is a setting in its own
  // right.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedZone_ = tz;
  }
  void TearDown() override { engine::setTimeZone(savedZone_ ? savedZone_->c_str() : nullptr); }

 private:
  std::optional<std::string> savedZone_;
};

// Builds the input for fromLocalTime. Months count from 0, so 9 is October. Values outside the
// normal range are passed on as they are, since several tests depend on them. The day of the week
// and of the year are left alone, as the conversion back does not need them.
engine::LocalTime local(int year, int month, int monthDay, int hour, int minute, int second, int isDst) {
  engine::LocalTime t;
  t.year = year;
  t.month = month;
  t.monthDay = monthDay;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.isDst = isDst;
  return t;
}

// An instant and the fields expected for it in one zone. Month and yearDay count from 0 and
// weekDay starts with Sunday as 0, so Sunday 29 March 2026 has month 2, weekDay 0 and yearDay 31 +
// 28 + 28 = 87.
struct BrokenCase {
  const char* name;
  const char* zone;
  std::int64_t unixSeconds;
  int year, month, monthDay, hour, minute, second, weekDay, yearDay, isDst;
};

class LocalTimeTest : public ZoneTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(LocalTimeTest, BreaksDownAndConvertsBack) {
  const BrokenCase& c = GetParam();
  engine::setTimeZone(c.zone);
  const engine::LocalTime t = engine::toLocalTime(c.unixSeconds);
  EXPECT_EQ(t.year, c.year);
  EXPECT_EQ(t.month, c.month);
  EXPECT_EQ(t.monthDay, c.monthDay);
  EXPECT_EQ(t.hour, c.hour);
  EXPECT_EQ(t.minute, c.minute);
  EXPECT_EQ(t.second, c.second);
  EXPECT_EQ(t.weekDay, c.weekDay);
  EXPECT_EQ(t.yearDay, c.yearDay);
  EXPECT_EQ(t.isDst, c.isDst);
  // The way back takes the DST flag from t, and in the repeated hour it decides the result:
  // 02:00:00 on 25 October is kBerlinFallBack2026 with flag 0 but one hour earlier with flag 1.
  EXPECT_EQ(engine::fromLocalTime(t), c.unixSeconds);
}

// The Berlin rows sit one second apart on either side of each switch. In spring 01:59:59 is
// followed by 03:00:00, and in autumn 02:59:59 is followed by 02:00:00.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalTimeTest,
    testing::Values(BrokenCase{"UtcEpoch", "UTC", 0, 1970, 0, 1, 0, 0, 0, 4, 0, 0},
                    BrokenCase{"UtcNewYear", "UTC", kNewYear2026Utc, 2026, 0, 1, 0, 0, 0, 4, 0, 0},
                    BrokenCase{"BerlinLastSecondOfWinterTime", "Europe/Berlin", kBerlinSpringForward2026 - 1,
                               2026, 2, 29, 1, 59, 59, 0, 87, 0},
                    BrokenCase{"BerlinFirstSecondOfSummerTime", "Europe/Berlin", kBerlinSpringForward2026,
                               2026, 2, 29, 3, 0, 0, 0, 87, 1},
                    BrokenCase{"BerlinLastSecondOfSummerTime", "Europe/Berlin", kBerlinFallBack2026 - 1, 2026,
                               9, 25, 2, 59, 59, 0, 297, 1},
                    BrokenCase{"BerlinRepeatedHourInWinterTime", "Europe/Berlin", kBerlinFallBack2026, 2026,
                               9, 25, 2, 0, 0, 0, 297, 0}),
    testing_support::rowName);

TEST_F(ZoneTest, RepeatedHourIsResolvedByTheDstFlag) {
  engine::setTimeZone("Europe/Berlin");
  // 02:30 happens twice on 25 October 2026: first in summer time (00:30Z), then in winter time (01:30Z).
  EXPECT_EQ(engine::fromLocalTime(local(2026, 9, 25, 2, 30, 0, 1)), kBerlinFallBack2026 - 1800);
  // The date and time are the same as in the check above; the flag alone moves the result by 3600
  // s.
  EXPECT_EQ(engine::fromLocalTime(local(2026, 9, 25, 2, 30, 0, 0)), kBerlinFallBack2026 + 1800);
}

TEST_F(ZoneTest, OutOfRangeFieldsRollOver) {
  // With no zone offset, the results are plain sums. Day 0 of March is 31 + 27 = 58 whole days
  // after New Year, and the 12 hours are added to that.
  engine::setTimeZone("UTC");
  // Day 0 of March is 28 February (2026 is no leap year).
  EXPECT_EQ(engine::fromLocalTime(local(2026, 2, 0, 12, 0, 0, 0)), kNewYear2026Utc + 58 * 86400 + 12 * 3600);
  // Month 0, day 0: the last day of the year before. Read at 00:00:10 on 1 January that is 86410 s ago.
  EXPECT_EQ(kNewYear2026Utc + 10 - engine::fromLocalTime(local(2026, 0, 0, 0, 0, 0, 0)), 86410);
  // 31 January 23:59:50 to 1 February 00:00:10 is 20 s.
  EXPECT_EQ(engine::fromLocalTime(local(2026, 1, 1, 0, 0, 10, 0)) -
                engine::fromLocalTime(local(2026, 0, 31, 23, 59, 50, 0)),
            20);
  // Month 12 is January of the next year; second 60 is the next minute.
  EXPECT_EQ(engine::fromLocalTime(local(2025, 12, 1, 0, 0, 0, 0)), kNewYear2026Utc);
  EXPECT_EQ(engine::fromLocalTime(local(2025, 11, 31, 23, 59, 60, 0)), kNewYear2026Utc);
}

TEST_F(ZoneTest, DayZeroInBerlinKeepsTheWinterOffset) {
  // In UTC the same fields give kNewYear2026Utc - 86400. Here the result must be another 3600 s
  // lower, so the roll back into the old year may not lose the zone's offset.
  engine::setTimeZone("Europe/Berlin");
  // Day 0 of January 2026 is 31 December 2025; its midnight CET is 23:00Z on the 30th.
  EXPECT_EQ(engine::fromLocalTime(local(2026, 0, 0, 0, 0, 0, 0)), kNewYear2026Utc - 86400 - 3600);
}

// A text and the instant it stands for. For refused texts unixSeconds is not looked at.
struct IsoCase {
  const char* name;
  const char* text;
  bool ok;
  std::int64_t unixSeconds;
};

class IsoTest : public ZoneTest, public testing::WithParamInterface<IsoCase> {};

TEST_P(IsoTest, ParsesStrictly) {
  // A text without "Z" or an offset is read as local time, so the zone has to be fixed:
  // "2026-03-29T03:00:00" is 01:00Z in Berlin summer time.
  engine::setTimeZone("Europe/Berlin");
  const IsoCase& c = GetParam();
  // A failed parse must leave the caller's variable as it was. No row expects this value, so a
  // parser that stores 0 or a half-finished result before it gives up is caught.
  constexpr std::int64_t kUntouched = -424242;
  std::int64_t parsed = kUntouched;
  EXPECT_EQ(engine::parseIso8601(c.text, parsed), c.ok);
  EXPECT_EQ(parsed, c.ok ? c.unixSeconds : kUntouched);
}

// An offset is subtracted to get UTC: 03:00 with +02:00 is 01:00Z, and 23:30 on the 28th with
// -01:30 is 01:00Z on the 29th. Second 60 is accepted and becomes the next minute, while minute 60
// and hour 24 are refused. The SignedYear text has the length of a valid one, so a length check
// alone does not stop it.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsoTest,
    testing::Values(IsoCase{"Epoch", "1970-01-01T00:00:00Z", true, 0},
                    IsoCase{"Utc", "2026-03-29T01:00:00Z", true, kBerlinSpringForward2026},
                    IsoCase{"PositiveOffset", "2026-03-29T03:00:00+02:00", true, kBerlinSpringForward2026},
                    IsoCase{"NegativeOffset", "2026-03-28T23:30:00-01:30", true, kBerlinSpringForward2026},
                    IsoCase{"LocalSummerTime", "2026-03-29T03:00:00", true, kBerlinSpringForward2026},
                    IsoCase{"LocalWinterTime", "2026-01-01T01:00:00", true, kNewYear2026Utc},
                    // 2024-01-01T00:00:00Z = 1704067200; 29 February is day 59.
                    IsoCase{"LeapDay", "2024-02-29T12:00:00Z", true, 1704067200 + 59 * 86400 + 12 * 3600},
                    IsoCase{"LeapSecond", "2025-12-31T23:59:60Z", true, kNewYear2026Utc},
                    IsoCase{"Empty", "", false, 0}, IsoCase{"Null", nullptr, false, 0},
                    IsoCase{"DateOnly", "2026-03-29", false, 0},
                    IsoCase{"SpaceSeparator", "2026-03-29 01:00:00Z", false, 0},
                    IsoCase{"Month13", "2026-13-01T00:00:00Z", false, 0},
                    IsoCase{"Month0", "2026-00-01T00:00:00Z", false, 0},
                    IsoCase{"NoLeapDay", "2025-02-29T00:00:00Z", false, 0},
                    IsoCase{"April31", "2026-04-31T00:00:00Z", false, 0},
                    IsoCase{"Hour24", "2026-03-29T24:00:00Z", false, 0},
                    IsoCase{"Minute60", "2026-03-29T01:60:00Z", false, 0},
                    IsoCase{"OffsetWithoutColon", "2026-03-29T01:00:00+0200", false, 0},
                    IsoCase{"TrailingText", "2026-03-29T01:00:00Zjunk", false, 0},
                    IsoCase{"ShortMonth", "2026-3-29T01:00:00Z", false, 0},
                    IsoCase{"LowerCaseZ", "2026-03-29T01:00:00z", false, 0},
                    IsoCase{"SignedYear", "+026-03-29T01:00:00Z", false, 0},
                    IsoCase{"Letters", "abcd-ef-ghTij:kl:mnZ", false, 0}),
    testing_support::rowName);

// Puts the system clock back after a test that installs another.
class WallClockTest : public testing::Test {
 protected:
  void TearDown() override { engine::setWallClock(nullptr); }
};

TEST_F(WallClockTest, ManualClockMovesOnlyWhenTold) {
  // The constructor takes microseconds, hence the factor of 1000000; setSeconds further down takes
  // whole seconds.
  auto manual = std::make_shared<engine::ManualWallClock>(kNewYear2026Utc * 1000000);
  // setWallClock returns the clock now in force. Ownership is shared, so the test can go on moving
  // the clock after installing it.
  EXPECT_EQ(&engine::setWallClock(manual), manual.get());
  EXPECT_EQ(&engine::wallClock(), manual.get());
  EXPECT_EQ(engine::wallNowSeconds(), kNewYear2026Utc);

  // The clock keeps the half second, but wallNowSeconds counts whole seconds only and moves by 1.
  manual->advanceSeconds(1.5);
  EXPECT_EQ(manual->nowMicros(), kNewYear2026Utc * 1000000 + 1500000);
  EXPECT_EQ(engine::wallNowSeconds(), kNewYear2026Utc + 1);

  // The player may set the clock back.
  manual->advanceMicros(-3000000);
  // 1.5 s forward and 3 s back leave the clock 1.5 s before New Year. Rounding down gives -2,
  // where cutting off the fraction would give -1.
  EXPECT_EQ(engine::wallNowSeconds(), kNewYear2026Utc - 2);

  manual->setSeconds(0);
  manual->advanceMicros(-1);
  EXPECT_EQ(engine::wallNowSeconds(), -1);  // whole seconds round down, as time() counts them
}

TEST_F(WallClockTest, NullRestoresTheSystemClock) {
  // A clock standing at 1970 is installed first, so that the checks below would fail if it stayed
  // in place.
  engine::setWallClock(std::make_shared<engine::ManualWallClock>(0));
  engine::WallClock& restored = engine::setWallClock(nullptr);
  EXPECT_NE(dynamic_cast<engine::SystemWallClock*>(&restored), nullptr);
  const std::int64_t cLibrary = static_cast<std::int64_t>(std::time(nullptr));
  // The two clocks are read one after the other and a second may turn over in between, so a small
  // difference is allowed.
  EXPECT_LE(std::abs(engine::wallNowSeconds() - cLibrary), 2);
}

}  // namespace
