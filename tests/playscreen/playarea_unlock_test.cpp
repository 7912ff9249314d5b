// Floor unlocking: the parts of open and locked floors at build, the unlock's timeline from the tap to
// the first production cycle and the first lift trip, the taps that must open nothing, the order in
// which floors open, and the achievement counters.
#include <cmath>
#include <string>

#include "floor_parts_fixture.h"
#include "support/row_name.h"
#include "ui/screen_parts.h"

namespace playarea_test {
namespace {

using UnlockTest = FloorPartsTest;

int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

int brooms(PlayareaProbe screen) {
  int n = 0;
  for (const engine::Ref<engine::Node>& child : screen.floorList()->getChildren()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
    n += sprite != nullptr && sprite->pictureName() == "PA_Broom_1.png" ? 1 : 0;
  }
  return n;
}

TEST_F(UnlockTest, OpenAndLockedFloorsAreBuiltInTheirOwnState) {
  ASSERT_NE(build(2, 100), nullptr);
  for (int f : {0, 1}) {
    EXPECT_EQ(lock(f).lockButton->getPosition(), screen_parts::kParked) << "floor " << f;
    EXPECT_FLOAT_EQ(lock(f).shutter->getScaleY(), 0) << "floor " << f;
    EXPECT_EQ(lock(f).downSide->getOpacity(), 0) << "floor " << f;
    EXPECT_EQ(parts(f).purchaseButton->getLocalZOrder(), Playarea::kOpenFloorPartsDepth) << "floor " << f;
    EXPECT_EQ(parts(f).buyAmountBadge->getLocalZOrder(), Playarea::kOpenFloorPartsDepth) << "floor " << f;
  }
  EXPECT_NE(lock(2).lockButton->getPosition(), screen_parts::kParked);
  EXPECT_FLOAT_EQ(lock(2).shutter->getScaleY(), 1);
  EXPECT_EQ(lock(2).downSide->getOpacity(), 255);
  // Under the shutter until the floor opens.
  EXPECT_LT(parts(2).purchaseButton->getLocalZOrder(), lock(2).shutter->getLocalZOrder());
  EXPECT_EQ(lock(0).priceLabel->getString(), "FREE");
  EXPECT_EQ(lock(2).priceLabel->getString(), "$725.00");
  EXPECT_EQ(lock(2).lockButton->getTag(), Playarea::kFloorButtonTagBase + 2);
  EXPECT_EQ(parts(2).purchaseButton->getTag(), Playarea::kFloorButtonTagBase + 2);
}

// Floor 0 is free: the tap opens it at once, the lock flies off, the shutter rolls up, the broom
// sweeps and the first cycle starts at 5.4 s; the lift starts at 7 s.
TEST_F(UnlockTest, TheFirstFloorOpensOnTheTimelineOfTheTap) {
  ASSERT_NE(build(0, 150), nullptr);
  ASSERT_EQ(lock(0).lockButton->getOpacity(), Playarea::kButtonActive);
  const engine::Vec2 lockPlace = lock(0).lockButton->getPosition();

  unlock(0);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 150);
  EXPECT_GT(getAchivementProgress(4), 0);
  EXPECT_TRUE(playarea_->isScheduled("FirstLiftMovement"));

  stepFrames(framesOf(0.7));
  // The wobble ends where it began.
  EXPECT_EQ(lock(0).lockButton->getPosition(), lockPlace);
  // Until the lock has flown off, the floor cannot be upgraded yet.
  buy(0);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);

  stepFrames(framesOf(0.7));
  EXPECT_EQ(lock(0).lockButton->getPosition(), screen_parts::kParked);
  EXPECT_EQ(lock(0).downSide->getOpacity(), 0);
  EXPECT_EQ(brooms(probe()), 1);

  stepFrames(framesOf(0.2));
  EXPECT_FLOAT_EQ(lock(0).shutter->getScaleY(), 0);
  EXPECT_EQ(parts(0).purchaseButton->getLocalZOrder(), Playarea::kOpenFloorPartsDepth);
  buy(0);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 1);

  stepFrames(framesOf(5.4) - framesOf(1.6) - 1);
  EXPECT_FALSE(probe().isFloorProducing(0));
  stepFrames(1);
  EXPECT_TRUE(probe().isFloorProducing(0));
  EXPECT_EQ(brooms(probe()), 0);

  stepFrames(framesOf(7) - framesOf(5.4) - 1);
  EXPECT_TRUE(playarea_->isScheduled("FirstLiftMovement"));
  EXPECT_FALSE(probe().isTrolleyRunning());
  stepFrames(1);
  EXPECT_FALSE(playarea_->isScheduled("FirstLiftMovement"));
  EXPECT_TRUE(probe().isTrolleyRunning());
}

TEST_F(UnlockTest, APaidUnlockTakesTheLockPrice) {
  // Floor 1's lock price is 65.
  ASSERT_NE(build(1, 100), nullptr);
  unlock(1);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 2);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 35);
  // The lift already runs; only the first floor starts it.
  EXPECT_FALSE(playarea_->isScheduled("FirstLiftMovement"));
}

TEST_F(UnlockTest, ASecondTapDuringTheAnimationDoesNothing) {
  ASSERT_NE(build(1, 1000), nullptr);
  unlock(1);
  stepFrames(framesOf(0.5));
  unlock(1);
  stepFrames(framesOf(0.5));
  unlock(1);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 2);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 935);
}

TEST_F(UnlockTest, OnlyTheLowestLockedFloorOpens) {
  ASSERT_NE(build(1, 1e12), nullptr);
  // As if an older refresh had left a higher lock lit.
  lock(3).lockButton->setOpacity(Playarea::kButtonActive);
  unlock(3);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 1e12);

  unlock(1);
  advance(1);
  unlock(2);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 3);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 1e12 - 65 - 725);
}

TEST_F(UnlockTest, ATapWithTooFewCoinsOpensNothingEvenWhenLit) {
  ASSERT_NE(build(1, 100), nullptr);
  ASSERT_EQ(lock(1).lockButton->getOpacity(), Playarea::kButtonActive);
  setCoins(10);
  unlock(1);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 10);
  EXPECT_EQ(lock(1).lockButton->getOpacity(), Playarea::kButtonInactive);
  EXPECT_EQ(lock(1).lockButton->getNumberOfRunningActions(), 0u);
}

struct TamperedUnlockCase {
  const char* name;
  double storedPrice;
};

class TamperedUnlockTest : public UnlockTest, public testing::WithParamInterface<TamperedUnlockCase> {};

// Only the first floor opens for nothing: a tampered price for any other floor opens nothing and pays
// nothing out, however often the lit button is released.
TEST_P(TamperedUnlockTest, OpensNothingAndPaysNothing) {
  ASSERT_NE(build(1, 59), nullptr);
  engine::store().setDouble("setLockShuttorPrize1", GetParam().storedPrice);
  for (int round = 0; round < 10; ++round) {
    lock(1).lockButton->setOpacity(Playarea::kButtonActive);
    unlock(1);
    advance(1);
  }
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 59);
  EXPECT_EQ(lock(1).lockButton->getOpacity(), Playarea::kButtonInactive);
}

INSTANTIATE_TEST_SUITE_P(Prices, TamperedUnlockTest,
                         testing::Values(TamperedUnlockCase{"Negative", -3.4e6}, TamperedUnlockCase{"Zero", 0},
                                         TamperedUnlockCase{"NotANumber", std::nan("")}),
                         testing_support::rowName);

TEST_F(UnlockTest, OnlyTheReleaseOfALitButtonActs) {
  ASSERT_NE(build(1, 100), nullptr);
  unlock(1, Playarea::TouchType::Began);
  unlock(1, Playarea::TouchType::Cancelled);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
  setCoins(60);
  advance(1);
  ASSERT_EQ(lock(1).lockButton->getOpacity(), Playarea::kButtonInactive);
  unlock(1);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
}

TEST_F(UnlockTest, AReleaseOnTheLockButtonOpensTheFloor) {
  ASSERT_NE(build(0, 150), nullptr);
  tapNode(*lock(0).lockButton);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
}

struct AchievementCase {
  const char* name;
  int floor;
  int achievement;
};

class UnlockAchievementTest : public UnlockTest, public testing::WithParamInterface<AchievementCase> {};

TEST_P(UnlockAchievementTest, OpeningCountsTheFloorsAchievement) {
  const AchievementCase& c = GetParam();
  ASSERT_NE(build(c.floor, 1e12), nullptr);
  unlock(c.floor);
  ASSERT_EQ(getHowManyUnlockFactoryShuttor(), c.floor + 1);
  for (int k : {4, 5, 6}) {
    EXPECT_EQ(getAchivementProgress(k) > 0, k == c.achievement) << "achievement " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, UnlockAchievementTest,
                         testing::Values(AchievementCase{"First", 0, 4}, AchievementCase{"Fifth", 4, 5},
                                         AchievementCase{"Tenth", 9, 6}, AchievementCase{"Second", 1, -1}),
                         testing_support::rowName);

}  // namespace
}  // namespace playarea_test
