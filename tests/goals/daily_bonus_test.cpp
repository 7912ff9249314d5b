// The daily bonus: the streak across days, months and years, the grid of boxes and their amounts,
// collecting today's box and the badge test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "daily_bonus_popup_probe.h"
#include "daily_goals_fixture.h"
#include "engine/store.h"
#include "goals/daily_bonus_popup.h"
#include "state/boosters.h"
#include "state/currency.h"
#include "state/daily_bonus.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"

namespace daily_goals_test {
namespace {

using Probe = std::unique_ptr<DailyBonusPopupProbe>;

// Noon UTC of the dates the cases use.
constexpr std::int64_t k2026_03_01 = 1772366400;
// These stamps are exact multiples of 86400 s apart, so adding kDaySeconds to one lands on noon of
// the next date. Noon also leaves room to shift a moment by a few hours without changing its date.
constexpr std::int64_t k2026_03_02 = 1772452800;
constexpr std::int64_t k2026_03_03 = 1772539200;
constexpr std::int64_t k2026_03_05 = 1772712000;
constexpr std::int64_t k2026_04_05 = 1775390400;
constexpr std::int64_t k2026_04_06 = 1775476800;
constexpr std::int64_t k2026_01_31 = 1769860800;
constexpr std::int64_t k2026_02_01 = 1769947200;
constexpr std::int64_t k2025_12_31 = 1767182400;
constexpr std::int64_t k2026_01_01 = 1767268800;
// 2028 is a leap year: 28 February is followed by the 29th, whereas in 2026 it is followed by 1
// March.
constexpr std::int64_t k2028_02_28 = 1835352000;
constexpr std::int64_t k2028_02_29 = 1835438400;
constexpr std::int64_t k2028_03_01 = 1835524800;
constexpr std::int64_t k2026_02_28 = 1772280000;

// Adds the opening, closing and streak steps to the play-screen world. Days count from 1 and boxes
// from 0, so day d owns box d - 1.
class DailyBonusTest : public DailyGoalsTest {
 protected:
  // A popup as the menu opens it: on the play screen at depth 1001 with TAGPopup.
  Probe openPopup() {
    // The play screen is built on the first call only, so a test can close the popup and open it
    // again in the same world.
    if (playarea_ == nullptr && buildPlayarea() == nullptr) return nullptr;
    auto popup = DailyBonusPopup::create();
    if (!popup) return nullptr;
    playarea_->addChild(popup, DailyBonusPopup::kDepth, TAGPopup);
    advance(0.3);
    // The play screen holds the popup from here on; the probe only refers to it.
    return std::make_unique<DailyBonusPopupProbe>(*popup);
  }
  // The probe is stale after this call, because the popup it refers to has been removed. Assign a
  // new one from openPopup() before reading through it again.
  void closePopup(const Probe& popup) {
    tapNode(*popup->closeButton());
    // Closing takes 0.2 s, so 0.3 s is enough to see the popup gone.
    advance(0.3);
  }
  // The streak day an opening at this moment decides.
  int openAt(std::int64_t unixSeconds) {
    // The clock has to move first: the streak day is decided from the date at the moment of the
    // call.
    setClock(unixSeconds);
    return StartDailyBonusDay();
  }
  static bool collected(int box) { return isDailyBonusCollected(box); }
};

// ---------------------------------------------------------------- The streak

struct StreakRow {
  const char* name;
  // Unix seconds of the two openings, read as UTC dates; day is the streak day expected from the
  // second one.
  std::int64_t first;
  std::int64_t second;
  int day;
};

class Streak : public DailyBonusTest, public testing::WithParamInterface<StreakRow> {};

// Each row starts from an empty save, so the first opening must give day 1 whatever its date. The
// second gives 2 only if its date directly follows the first; a repeat, a gap or a step back gives
// 1.
TEST_P(Streak, TheSecondOpeningDecidesTheDay) {
  EXPECT_EQ(openAt(GetParam().first), 1);
  EXPECT_EQ(openAt(GetParam().second), GetParam().day);
}

// The month rows rule out comparing the day of the month alone: 5 March to 6 April looks like 5 to
// 6 but is 32 days. The last row opens at 23:59:59 and again one second later at 00:00:00, which
// shows that dates count and not elapsed hours.
INSTANTIATE_TEST_SUITE_P(
    DailyBonus, Streak,
    testing::Values(StreakRow{"NextDay", k2026_03_01, k2026_03_02, 2}, StreakRow{"SameDay", k2026_03_01, k2026_03_01 + 3600, 1},
                    StreakRow{"MissedDay", k2026_03_01, k2026_03_03, 1},
                    StreakRow{"MonthEnd", k2026_01_31, k2026_02_01, 2},
                    StreakRow{"ShortMonthEnd", k2026_02_28, k2026_03_01, 2},
                    StreakRow{"YearEnd", k2025_12_31, k2026_01_01, 2},
                    StreakRow{"LeapDay", k2028_02_28, k2028_02_29, 2},
                    StreakRow{"AfterLeapDay", k2028_02_29, k2028_03_01, 2},
                    StreakRow{"LeapYearSkipsTheTwentyNinth", k2028_02_28, k2028_03_01, 1},
                    StreakRow{"SameDayOfTheNextMonth", k2026_03_05, k2026_04_05, 1},
                    StreakRow{"NextDayOfTheMonthAMonthLater", k2026_03_05, k2026_04_06, 1},
                    StreakRow{"ClockSetBack", k2026_03_02, k2026_03_01, 1},
                    StreakRow{"JustBeforeMidnightThenJustAfter", k2026_03_01 + 11 * 3600 + 3599,
                              k2026_03_02 - 12 * 3600, 2}),
    testing_support::rowName);

// Opens twice a day from 1 to 12 March, at 12:00 and 14:00. For d = 4 both openings fall on 5
// March and must return 5.
TEST_F(DailyBonusTest, AStreakGrowsByOneADayAndTheSameDayKeepsIt) {
  for (int d = 0; d < 12; ++d) {
    EXPECT_EQ(openAt(k2026_03_01 + d * kDaySeconds), d + 1);
    EXPECT_EQ(openAt(k2026_03_01 + d * kDaySeconds + 7200), d + 1);
  }
  EXPECT_EQ(engine::store().getInteger("CurrentDayCount"), 12);
  // This key holds the day of the month. It equals the streak here only because the run began on
  // the 1st.
  EXPECT_EQ(engine::store().getInteger("DailyBonusDate"), 12);
}

// A save from before the full date was kept has only the day of the month: it is the best it can tell.
TEST_F(DailyBonusTest, ASaveWithOnlyTheDayOfTheMonthStillExtendsTheStreak) {
  // Builds the older save by hand: installed, last opened on the 1st, streak at 4, and no
  // DailyBonusFullDate.
  engine::store().setBool("FirstInstallDailyBonus", true);
  engine::store().setInteger("DailyBonusDate", 1);
  engine::store().setInteger("CurrentDayCount", 4);
  EXPECT_EQ(openAt(k2026_03_02), 5);
  // The opening also writes the full date as year x 10000 + month x 100 + day: 20260000 + 300 + 2.
  EXPECT_EQ(engine::store().getInteger("DailyBonusFullDate"), 20260302);
  EXPECT_EQ(openAt(k2026_03_03), 6);
}

TEST_F(DailyBonusTest, ARestartClearsEveryBoxFlagPastTheFirstGapToo) {
  openAt(k2026_03_01);
  engine::store().setInteger("CurrentDayCount", 12);
  // Box 2 is left unset on purpose. A clearing loop that stopped at the first uncollected box
  // would miss 3, 11 and 17, and one bounded by the stored count of 12 would still miss 17.
  for (int box : {0, 1, 3, 11, 17}) engine::store().setBool("DailyBonusCollected" + std::to_string(box), true);
  // 2 March was skipped, so the streak restarts and the flags of the old one must go.
  EXPECT_EQ(openAt(k2026_03_03), 1);
  for (int box = 0; box < 20; ++box) EXPECT_FALSE(collected(box)) << "box " << box;
}

TEST_F(DailyBonusTest, AHugeStoredDayCountIsCappedAndTheLastDayReopensEachNewDay) {
  openAt(k2026_03_01);
  engine::store().setInteger("CurrentDayCount", 2000000000);
  // Reading the count caps it at 999 and logs the stored value, instead of passing a huge number
  // on to the code that sizes the grid.
  EXPECT_EQ(getDailyBonusDayCount(), kDailyBonusMaxDays);
  EXPECT_EQ(logCount("CurrentDayCount holds 2000000000"), 1);
  // A following day would make 1000, so the streak stays on its last day.
  EXPECT_EQ(openAt(k2026_03_02), kDailyBonusMaxDays);
  ASSERT_TRUE(CollectDailyBonus(kDailyBonusMaxDays - 1, CurrencyKind::Diamonds, 1));
  EXPECT_EQ(openAt(k2026_03_03), kDailyBonusMaxDays);
  // Since the day number no longer changes at the cap, the last box keeps its index too. Its flag
  // has to be cleared on each new day, or a player at the cap could never collect again.
  EXPECT_FALSE(collected(kDailyBonusMaxDays - 1));
}

// ---------------------------------------------------------------- Grid size and amounts

struct BoxCountRow {
  const char* name;
  int day;
  int boxes;
};

// The count comes from a static function of the day alone, so these cases need no play screen.
class BoxCount : public testing::TestWithParam<BoxCountRow> {};

// The day is rounded up to a multiple of nine: day 9 fits one page, day 10 needs 18 boxes.
TEST_P(BoxCount, WholePagesOfNine) {
  EXPECT_EQ(DailyBonusPopupProbe::boxCountFor(GetParam().day), GetParam().boxes);
}

// Day 0 still gets a full page. The cap of 999 is itself 111 pages of nine, so capping never
// leaves a partly filled page.
INSTANTIATE_TEST_SUITE_P(DailyBonus, BoxCount,
                         testing::Values(BoxCountRow{"Zero", 0, 9}, BoxCountRow{"One", 1, 9}, BoxCountRow{"Nine", 9, 9},
                                         BoxCountRow{"Ten", 10, 18}, BoxCountRow{"Eighteen", 18, 18},
                                         BoxCountRow{"Nineteen", 19, 27}, BoxCountRow{"LastDay", 999, 999},
                                         BoxCountRow{"PastTheCap", 1000, 999}, BoxCountRow{"Huge", 2000000000, 999}),
                         testing_support::rowName);

// Even boxes hold diamonds and odd ones coins, and the table comes round after 14 boxes. Box 14 is
// box 0 again with 10 more diamonds (30 to 40), and box 15 is box 1 at fifteen times the coins
// (75000 to 1125000).
TEST(DailyBonusAmounts, FollowTheTableAndGrowWhenAnEntryComesAgain) {
  const std::vector<double> amounts = DailyBonusPopupProbe::boxAmounts(18);
  const std::vector<double> expected{30, 75000, 40, 90000, 50, 105045, 60, 120750, 70,
                                     127500, 80, 135855, 95, 16470, 40, 1125000, 50, 1350000};
  EXPECT_EQ(amounts, expected);
}

// ---------------------------------------------------------------- The popup

TEST_F(DailyBonusTest, DayOneShowsNineBoxesWithTheFirstCollectable) {
  setClock(k2026_03_01);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->day(), 1);
  ASSERT_EQ(popup->boxCount(), 9);
  EXPECT_TRUE(popup->box(0)->isEnabled());
  // The day label must be the box's first child, as the colour check below reads child 0 to see
  // whether a box is greyed.
  EXPECT_EQ(findContent(popup->box(0), "Day 01"), popup->box(0)->getChildren()[0].get());
  EXPECT_NE(findContent(popup->box(0), "30"), nullptr);
  EXPECT_NE(findContent(popup->box(1), "75.0K"), nullptr);
  for (int b = 1; b < 9; ++b) {
    EXPECT_FALSE(popup->box(b)->isEnabled()) << b;
    EXPECT_EQ(popup->box(b)->getChildren()[0]->getColor(), (engine::Color3B{128, 128, 128})) << b;
  }
  // Day 1 at the top left, day 3 at the top right, day 7 at the bottom left.
  EXPECT_EQ(popup->box(0)->getPosition(), (engine::Vec2{135, 500}));
  // Columns are 180 apart and rows 200: box b sits at x = 135 + 180 (b mod 3), y = 500 - 200 (b /
  // 3). Box 2 gives 495, 500.
  EXPECT_EQ(popup->box(2)->getPosition(), (engine::Vec2{495, 500}));
  EXPECT_EQ(popup->box(6)->getPosition(), (engine::Vec2{135, 100}));
}

TEST_F(DailyBonusTest, CollectingPaysAtTheTapOnceAndShowsTheTick) {
  setClock(k2026_03_01);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  const double diamonds = getTotalDiamond();
  tapNode(*popup->box(0));
  // The balance is read before time is advanced for the flying icons, so the credit cannot depend
  // on their landing.
  EXPECT_DOUBLE_EQ(getTotalDiamond(), diamonds + 30);
  EXPECT_TRUE(collected(0));
  EXPECT_TRUE(popup->showsTick(0));
  EXPECT_FALSE(popup->box(0)->isTouchEnabled());
  // The icons landing later add nothing, and a second tap finds nothing to pay.
  advance(2);
  tapNode(*popup->box(0));
  advance(2);
  EXPECT_DOUBLE_EQ(getTotalDiamond(), diamonds + 30);
}

TEST_F(DailyBonusTest, AClosedPopupStillKeepsWhatWasPaid) {
  setClock(k2026_03_02);
  // Seeds a save last opened on 1 March with that day's box collected. Opening on the 2nd then
  // makes day 2, whose box 1 pays coins.
  engine::store().setBool("FirstInstallDailyBonus", true);
  engine::store().setInteger("DailyBonusFullDate", 20260301);
  engine::store().setBool("DailyBonusCollected0", true);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->day(), 2);
  // Doubling booster on: coins go through the multiplier.
  setTemporaryBooster(BoosterKind::Doubling, true);
  const double coins = getTotalCoin();
  tapNode(*popup->box(1));
  // Removes the popup while its icons are still under way. The 150000 coins must arrive all the
  // same, and no credit may stay pending for the panel.
  popup->removeFromParent();
  advance(3);
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + 2 * 75000);
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

TEST_F(DailyBonusTest, TheNextDayOpensTheNextBoxAndAMissedBoxStaysGrey) {
  setClock(k2026_03_01);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  closePopup(popup);
  EXPECT_EQ(popupOf("DailyBonusPopup"), nullptr);
  setClock(k2026_03_02);
  // The new popup is built from the save alone, so it shows box 0 as missed: disabled, without a
  // tick, and dead to taps.
  popup = openPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->day(), 2);
  EXPECT_FALSE(popup->box(0)->isEnabled());
  EXPECT_FALSE(popup->showsTick(0));
  EXPECT_TRUE(popup->box(1)->isEnabled());
  const double diamonds = getTotalDiamond();
  tapNode(*popup->box(0));
  EXPECT_DOUBLE_EQ(getTotalDiamond(), diamonds);
  EXPECT_FALSE(collected(0));
}

TEST_F(DailyBonusTest, ReopeningTheSameDayShowsTheTickAndPaysNothingMore) {
  setClock(k2026_03_01);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  tapNode(*popup->box(0));
  closePopup(popup);
  const double diamonds = getTotalDiamond();
  popup = openPopup();
  ASSERT_NE(popup, nullptr);
  // The first popup is gone, so this tick can only come from the saved box flag.
  EXPECT_TRUE(popup->showsTick(0));
  tapNode(*popup->box(0));
  advance(2);
  EXPECT_DOUBLE_EQ(getTotalDiamond(), diamonds);
}

TEST_F(DailyBonusTest, DayTenHasTwoPagesAndPaysCoins) {
  setClock(k2026_03_02);
  engine::store().setBool("FirstInstallDailyBonus", true);
  engine::store().setInteger("DailyBonusFullDate", 20260301);
  // A count of 9 last opened on 1 March becomes day 10 on the 2nd, the first day that needs a
  // second page.
  engine::store().setInteger("CurrentDayCount", 9);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->day(), 10);
  ASSERT_EQ(popup->boxCount(), 18);
  EXPECT_DOUBLE_EQ(popup->amountOf(9), 127500);
  EXPECT_DOUBLE_EQ(popup->amountOf(14), 40);
  EXPECT_TRUE(popup->box(9)->isEnabled());
  for (int b = 10; b < 18; ++b) EXPECT_FALSE(popup->box(b)->isEnabled()) << b;
  // 18 boxes make six rows. Three fit the 610 high first page and each further row adds 200,
  // giving 1210.
  EXPECT_FLOAT_EQ(popup->list()->getInnerContainerSize().height, 610 + 3 * 200);
  // Box 9 starts the fourth row, on the second page, so the list is scrolled before the tap is
  // aimed at it.
  popup->list()->jumpToBottom();
  const double coins = getTotalCoin();
  tapNode(*popup->box(9));
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + 127500);
}

TEST_F(DailyBonusTest, CloseTakesTwoTenthsOfASecond) {
  setClock(k2026_03_01);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  tapNode(*popup->closeButton());
  // The tap's own frame, then 0.1 s wait and 0.1 s fade: 12 frames.
  stepFrames(11);
  // Still there after 11 frames and gone after 13, which brackets the 12 frames with one to spare.
  EXPECT_NE(popupOf("DailyBonusPopup"), nullptr);
  stepFrames(2);
  EXPECT_EQ(popupOf("DailyBonusPopup"), nullptr);
}

// ---------------------------------------------------------------- Badge

TEST_F(DailyBonusTest, TheBadgeLooksAtTodaysBoxOnly) {
  setClock(k2026_03_01);
  // The badge is on before any opening, so it must not rely on StartDailyBonusDay having run
  // today.
  EXPECT_TRUE(isDailyBonusWaiting()) << "not opened today yet";
  openAt(k2026_03_01);
  EXPECT_TRUE(isDailyBonusWaiting());
  ASSERT_TRUE(CollectDailyBonus(0, CurrencyKind::Diamonds, 30));
  EXPECT_FALSE(isDailyBonusWaiting());
  // Day 2 opened and left; day 3 collected: the missed day 2 does not count.
  openAt(k2026_03_02);
  openAt(k2026_03_03);
  ASSERT_TRUE(CollectDailyBonus(2, CurrencyKind::Diamonds, 40));
  EXPECT_FALSE(collected(1));
  EXPECT_FALSE(isDailyBonusWaiting());
  // Only the clock moves here. A new date alone turns the badge back on, although the last opened
  // day is collected.
  setClock(k2026_03_03 + kDaySeconds);
  EXPECT_TRUE(isDailyBonusWaiting());
}

TEST_F(DailyBonusTest, OnlyTodaysBoxCanBeCollected) {
  openAt(k2026_03_01);
  openAt(k2026_03_02);
  // On day 2 yesterday's box and tomorrow's are both refused. Box 1 is accepted once, and its flag
  // then refuses the repeat.
  EXPECT_FALSE(CollectDailyBonus(0, CurrencyKind::Diamonds, 30));
  EXPECT_FALSE(CollectDailyBonus(2, CurrencyKind::Diamonds, 40));
  EXPECT_TRUE(CollectDailyBonus(1, CurrencyKind::Coins, 75000));
  EXPECT_FALSE(CollectDailyBonus(1, CurrencyKind::Coins, 75000));
}

}  // namespace
}  // namespace daily_goals_test

namespace daily_goals_test {
namespace {

// The longest streak builds its boxes up to the cap and no further; its last box is today's.
TEST_F(DailyBonusTest, TheLastDayOfTheLongestStreakIsTheLastBox) {
  setClock(k2026_03_02);
  engine::store().setBool("FirstInstallDailyBonus", true);
  engine::store().setInteger("DailyBonusFullDate", 20260301);
  // One day short of the cap, so this opening reaches day 999 through the normal next-day step.
  engine::store().setInteger("CurrentDayCount", kDailyBonusMaxDays - 1);
  Probe popup = openPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->day(), kDailyBonusMaxDays);
  ASSERT_EQ(popup->boxCount(), kDailyBonusMaxDays);
  EXPECT_TRUE(popup->box(kDailyBonusMaxDays - 1)->isEnabled());
  EXPECT_FALSE(popup->box(kDailyBonusMaxDays - 2)->isEnabled());
  EXPECT_NE(findContent(popup->box(kDailyBonusMaxDays - 1), "Day 999"), nullptr);
  // Box 998 (even) pays diamonds: table entry 4 used 72 times, 40 + 72 x 10.
  EXPECT_DOUBLE_EQ(popup->amountOf(kDailyBonusMaxDays - 1), 760);
}

}  // namespace
}  // namespace daily_goals_test
