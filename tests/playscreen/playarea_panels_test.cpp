// The top and bottom panels: buy-amount mode, balances, the triple-profit badge, the end of the
// auto-collect walk-through and the badge checks.
#include "playarea_fixture.h"

#include "engine/text.h"
#include "state/calendar_days.h"
#include "support/row_name.h"
#include "ui/screen_parts.h"

namespace playarea_test {
namespace {

// Each case stores the state it needs, builds a play screen from it, then taps the buy button or
// moves virtual time and reads labels, dots and badges through the probe. SetUp leaves a first
// install past the walk-through, so a case that needs a badge, a timer or the walk-through itself
// switches it on before the build. Timers are saved before the clock moves, since the elapsed time
// counts from the saved moment. Changes made after the build show only once a frame or the next
// periodic check has run, which is why an advance() stands between a change and its expectation.
class PanelsTest : public PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstallPastWalkThrough();
    // Most cases look at one badge; nothing else waiting keeps them apart: today's daily box is taken.
    engine::store().setInteger("DailyBonusFullDate", localDateOf(engine::wallNowSeconds()));
    engine::store().setBool("DailyBonusCollected0", true);
    engine::store().flush();
  }

  PlayareaProbe::TopPanel& top() const { return probe().top(); }

  // The dots fill up cumulatively, so the count is the mode plus one: mode 0 lights one dot and
  // mode 4 lights five.
  int selectedDots() const {
    int n = 0;
    for (const auto& dot : top().modeDots) n += dot->pictureName() == "TP_BuyMaxDotSelected.png" ? 1 : 0;
    return n;
  }

  // Nodes named by picture anywhere below node.
  static int countPictures(const engine::Node& node, const std::string& picture) {
    int n = 0;
    // The walk starts at the children, so node itself is not counted. A child that is no sprite
    // fails the cast but is still searched, which finds pictures nested inside plain containers.
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      if (sprite != nullptr && sprite->pictureName() == picture) ++n;
      n += countPictures(*child, picture);
    }
    return n;
  }
};

// One row per stored mode, with what a single tap must lead to. The last row wraps from 4 (MAX)
// back to 0 (X1).
struct ModeCase {
  const char* name;
  int storedMode;
  int nextMode;
  const char* nextText;
};

class BuyAmountTest : public PanelsTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(BuyAmountTest, TheButtonCyclesTheMode) {
  const ModeCase& c = GetParam();
  // The mode is stored before the build because the first expectations are about what the panel
  // reads at construction, before a tap.
  setBuyMaxReachNOINC(c.storedMode);
  buildPlayarea();
  // At build the panel shows the stored mode without changing it.
  EXPECT_EQ(getBuyMaxReachNo(), c.storedMode);
  EXPECT_EQ(selectedDots(), c.storedMode + 1);
  tapNode(*top().buyAmountButton);
  EXPECT_EQ(getBuyMaxReachNo(), c.nextMode);
  EXPECT_EQ(selectedDots(), c.nextMode + 1);
  EXPECT_EQ(top().modeLabel->getString(), c.nextText);
}

INSTANTIATE_TEST_SUITE_P(Modes, BuyAmountTest,
                         testing::Values(ModeCase{"X1ToX2", 0, 1, "X2"}, ModeCase{"X2ToX5", 1, 2, "X5"},
                                         ModeCase{"X5ToX10", 2, 3, "X10"}, ModeCase{"X10ToMax", 3, 4, "MAX"},
                                         ModeCase{"MaxToX1", 4, 0, "X1"}),
                         testing_support::rowName);

// No time is advanced between the first two taps, so the second falls inside the lock and the mode
// stops at 1. After 0.3 s the lock is over and the third tap counts, giving 2 rather than 3.
TEST_F(PanelsTest, TheBuyAmountButtonIgnoresTapsDuringItsTapLock) {
  buildPlayarea();
  tapNode(*top().buyAmountButton);
  tapNode(*top().buyAmountButton);
  EXPECT_EQ(getBuyMaxReachNo(), 1);
  advance(0.3);
  tapNode(*top().buyAmountButton);
  EXPECT_EQ(getBuyMaxReachNo(), 2);
}

TEST_F(PanelsTest, BalancesShowAtOnceWhenTheyChange) {
  buildPlayarea();
  EXPECT_EQ(top().coinLabel->getString(), "150");
  INCTotalDiamond(1480);
  INCTotalCupan(7);
  // The flag requests the refresh, and the frame that serves it clears it again. Stepping one
  // frame instead of a whole second keeps the once-a-second refresh from being what the case waits
  // for.
  isCoinStringChange = true;
  director().stepFrame();
  EXPECT_FALSE(isCoinStringChange);
  EXPECT_EQ(top().diamondLabel->getString(), "1.5K");
  EXPECT_EQ(top().couponLabel->getString(), "7");
}

TEST_F(PanelsTest, TheOnceASecondRefreshCountsPlayTime) {
  buildPlayarea();
  // The total is read after the build and compared as a difference, so play time already counted
  // does not matter: ten seconds must add exactly 10.
  const double before = getTotalGameTime();
  advance(10);
  EXPECT_EQ(getTotalGameTime() - before, 10);
}

// Both sides of the limit are checked: at 1199 s the badge and the booster are on, and one second
// later, at 1200, the badge, the running flag and the booster all go off.
TEST_F(PanelsTest, TripleProfitEndsAt1200Seconds) {
  SaveTimeForBooster(Playarea::kTripleProfitTimerSlot);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  clock_->advanceSeconds(1199);
  buildPlayarea();
  EXPECT_TRUE(top().tripleProfitBadge->isVisible());
  EXPECT_EQ(top().tripleProfitBadge->getString(), "X3");
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::TripleProfit));
  advance(1);
  EXPECT_FALSE(top().tripleProfitBadge->isVisible());
  EXPECT_FALSE(engine::store().getBool("isTimerShow_5659"));
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
}

TEST_F(PanelsTest, TheX3BadgeGoesWhenTheTripleProfitWasEndedElsewhere) {
  SaveTimeForBooster(Playarea::kTripleProfitTimerSlot);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  buildPlayarea();
  ASSERT_EQ(top().tripleProfitBadge->getString(), "X3");
  // The 3X button's countdown clears the running flag itself.
  engine::store().setBool("isTimerShow_5659", false);
  setTemporaryBooster(BoosterKind::TripleProfit, false);
  advance(1);
  EXPECT_FALSE(top().tripleProfitBadge->isVisible());
  // With the doubling still on, the badge goes back to its "X2".
  top().tripleProfitBadge->setString("X3");
  top().tripleProfitBadge->setVisible(true);
  // The badge text was set to "X3" by hand just before, so reading "X2" after a second proves that
  // the refresh rewrote it.
  setTemporaryBooster(BoosterKind::Doubling, true);
  advance(1);
  EXPECT_TRUE(top().tripleProfitBadge->isVisible());
  EXPECT_EQ(top().tripleProfitBadge->getString(), "X2");
}

TEST_F(PanelsTest, TheSettingsBadgeKeepsItsStateDuringTheTutorial) {
  engine::store().setBool("DailyBonusCollected0", false);
  buildPlayarea();
  EXPECT_TRUE(top().settingsBadge->isVisible());
  // With the tutorial flag up, taking the daily box does not hide the badge even after 8 s. Once
  // the flag is down, 4 s are enough for a check to hide it.
  isHintPlayareaRunning = true;
  engine::store().setBool("DailyBonusCollected0", true);
  advance(8);
  EXPECT_TRUE(top().settingsBadge->isVisible());
  isHintPlayareaRunning = false;
  advance(4);
  EXPECT_FALSE(top().settingsBadge->isVisible());
  // A finished achievement that is not claimed shows it again.
  addAchivementProgress(12, 100);
  advance(4);
  EXPECT_TRUE(top().settingsBadge->isVisible());
}

TEST_F(PanelsTest, TheCommentBadgeWaitsFor960Seconds) {
  engine::store().setBool("IsCommentSectionAvailable", true);
  SaveTimeForBooster(Playarea::kCommentTimerSlot);
  // 955 s before the build plus 6 s after it make 961, just past the limit of 960, so the badge
  // has to appear while the screen is running.
  clock_->advanceSeconds(955);
  buildPlayarea();
  EXPECT_FALSE(top().commentBadge->isVisible());
  advance(6);
  EXPECT_TRUE(top().commentBadge->isVisible());
  // During the tutorial it keeps its state even when the inbox timer restarts.
  isHintPlayareaRunning = true;
  SaveTimeForBooster(Playarea::kCommentTimerSlot);
  advance(4);
  EXPECT_TRUE(top().commentBadge->isVisible());
}

TEST_F(PanelsTest, AnAffordableMentorAloneShowsTheStaffBadge) {
  const int factory = getWhichFactory();
  // Manager and machine are priced out of reach, because either could light the same badge. Of the
  // mentors only number 6, at 4 coupons, comes within reach; the others cost 50.
  setManagerPrize(factory, getTopManager(factory), 1e12);
  setMachinePrize(factory, getTopMachine(factory), 1e12);
  for (int i = 0; i < 10; ++i) setMentorPrize(factory, i, i == 6 ? 4 : 50);
  // Taking away all but 3 leaves exactly 3 whatever the balance was, one short of the price. The
  // single coupon added later makes it affordable.
  DECTotalCupan(getTotalCupan() - 3);
  buildPlayarea();
  EXPECT_FALSE(probe().bottom().badges[1]->isVisible());
  INCTotalCupan(1);
  advance(2.1);
  EXPECT_TRUE(probe().bottom().badges[1]->isVisible());
  EXPECT_TRUE(probe().CheckM3PopupExlamationMark());
}

// A mentor whose level can no longer double is buyable nowhere: the badge stays off however many coupons.
struct MaxedMentorCase {
  const char* name;
  int level;
  int multiplier;
  bool badge;
};

class MaxedMentorTest : public PanelsTest, public testing::WithParamInterface<MaxedMentorCase> {};

TEST_P(MaxedMentorTest, OnlyAMentorThatCanDoubleShowsTheBadge) {
  const MaxedMentorCase& c = GetParam();
  const int factory = getWhichFactory();
  setManagerPrize(factory, getTopManager(factory), 1e12);
  setMachinePrize(factory, getTopMachine(factory), 1e12);
  // Mentor 6 is the only one that 100 coupons can pay for, so the badge depends on whether its
  // level can still double, not on price.
  for (int i = 0; i < 10; ++i) setMentorPrize(factory, i, i == 6 ? 4 : 1e12);
  setMentorLevel(factory, 6, c.level);
  engine::store().setInteger("setProfiteMuliValue6", c.multiplier);
  INCTotalCupan(100);
  buildPlayarea();
  advance(2.1);
  EXPECT_EQ(probe().bottom().badges[1]->isVisible(), c.badge);
  EXPECT_EQ(probe().CheckM3PopupExlamationMark(), c.badge);
}

// 2^30 is the last level; from 2^29 the doubling adds 2^30 to the multiplier, which must stay within
// 2147483647: a multiplier of 1073741823 takes it, 1073741824 does not.
INSTANTIATE_TEST_SUITE_P(
    Levels, MaxedMentorTest,
    testing::Values(MaxedMentorCase{"LastLevel", 1 << 30, 0, false},
                    MaxedMentorCase{"BelowTheLastLevel", 1 << 29, 0, true},
                    MaxedMentorCase{"MultiplierJustTakesTheDoubling", 1 << 29, 1073741823, true},
                    MaxedMentorCase{"MultiplierCannotTakeTheDoubling", 1 << 29, 1073741824, false}),
    testing_support::rowName);

TEST_F(PanelsTest, TheFactoriesBadgeShowsWhenTheNextFactoryIsAffordable) {
  setfactoryPrize(WhichFactoryOpen() + 1, 1000);
  buildPlayarea();
  EXPECT_FALSE(probe().bottom().badges[0]->isVisible());
  // The balance is set to exactly the price, so this also checks that having just enough counts as
  // affordable.
  engine::store().setDouble("GameTotalCoin", 1000);
  advance(2.1);
  EXPECT_TRUE(probe().bottom().badges[0]->isVisible());
}

TEST_F(PanelsTest, TheWalkThroughEndsOnceTheFirstManagerIsAffordable) {
  engine::store().setBool("isAutoCollectHintRunning", true);
  setManagerPrize(getWhichFactory(), 0, 500);
  buildPlayarea();
  EXPECT_EQ(countPictures(*playarea_, "ThinkingSanta.png"), 0);
  EXPECT_EQ(probe().atmButton()->getPosition(), screen_parts::kParked);
  EXPECT_EQ(probe().missionButton()->getPosition(), screen_parts::kParked);
  engine::store().setDouble("GameTotalCoin", 500);
  advance(1);
  EXPECT_FALSE(engine::store().getBool("isAutoCollectHintRunning"));
  // The extra parentheses are needed: the preprocessor would otherwise take the comma inside the
  // braces as a separator between macro arguments.
  EXPECT_EQ(probe().atmButton()->getPosition(), (engine::Vec2{380, 547.5f}));
  EXPECT_EQ(probe().missionButton()->getPosition(), (engine::Vec2{130, 547.5f}));
  EXPECT_EQ(countPictures(*playarea_, "ThinkingSanta.png"), 1);
  // Coins still cover the manager during these seconds, so this shows that later checks do not add
  // a second Santa.
  advance(3);
  EXPECT_EQ(countPictures(*playarea_, "ThinkingSanta.png"), 1);
}

}  // namespace
}  // namespace playarea_test
