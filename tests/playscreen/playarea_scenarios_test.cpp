// Whole-screen scenarios from a first install with the tutorial off, played through taps on the real
// asset pack on virtual time: the first floor's first coins, the first buys, the first star, the lift
// and trolley capacities, and the welcome-back check after a return from the background.
#include <cmath>
#include <functional>

#include "engine/resources.h"
#include "floor_road_fixture.h"

namespace playarea_test {
namespace {

class ScenarioTest : public FloorRoadTest {
 protected:
  void SetUp() override {
    FloorRoadTest::SetUp();
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
  }

  PlayareaProbe::FloorUpgradeView& parts(int f) const { return probe().floorUpgrades()[f]; }
  PlayareaProbe::FloorLockView& lock(int f) const { return probe().floorLocks()[f]; }

  // Children of the play screen showing the picture at that depth.
  int screenPictures(const std::string& picture, int depth) const {
    int n = 0;
    for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      n += sprite != nullptr && sprite->pictureName() == picture && child->getLocalZOrder() == depth ? 1 : 0;
    }
    return n;
  }

  // A tap on node, then long enough for every tap lock and tap effect to end.
  static void tapAndSettle(const engine::Node& node) {
    tapNode(node);
    advance(0.5);
  }

  // Steps frames until done() holds, at most maxSeconds; false when it never did.
  static bool stepUntil(const std::function<bool()>& done, double maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * kFramesPerSecond);
    for (int i = 0; i < frames; ++i) {
      director().stepFrame();
      if (done()) return true;
    }
    return false;
  }
};

// Floor 0 is free. Its first cycle starts 5.4 s after the tap and its gift reaches the stock 6.34 s
// later; the lift, first sent up at 7 s, brings it down on its second trip. The trolley, started with
// the lift, walks 2 s and waits 3 s at either end: basement at 9 s (empty), Santa at 14 s and a
// delivery of nothing at 17 s, basement at 19 s (takes the 2), Santa at 24 s, credit at 27 s.
TEST_F(ScenarioTest, TheFirstFloorsFirstCoinsArrive27SecondsAfterItsUnlock) {
  ASSERT_NE(buildPlayarea(), nullptr);
  ASSERT_EQ(lock(0).lockButton->getOpacity(), 255);
  tapNode(*lock(0).lockButton);
  ASSERT_EQ(getHowManyUnlockFactoryShuttor(), 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 150);

  stepFrames(27 * kFramesPerSecond - 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 150);
  EXPECT_DOUBLE_EQ(probe().trolleyLoad(), 2);
  stepFrames(1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 152);
  EXPECT_DOUBLE_EQ(probe().trolleyLoad(), 0);
  // The coin label follows within the second.
  advance(1);
  EXPECT_EQ(probe().top().coinLabel->getString(), "152");
}

// Floor 0 starts at a one-level price of 4 with the growth factor 1.07 (as a float) and a reward of 2
// that grows by 2 a level. Worked by hand: x1 takes 4; x2 takes 4.28 x 2.14; MAX buys every level the
// rest of the 150 coins reach, each one 1.07 times the one before: ten levels for 135.41, 1.43 left.
TEST_F(ScenarioTest, TheFirstBuysInX1X2AndMax) {
  setHowManyUnlockFactoryShuttor(1);
  ASSERT_NE(buildPlayarea(), nullptr);
  const double g = static_cast<double>(1.07f);
  engine::Node& purchase = *parts(0).purchaseButton;
  engine::Node& mode = *probe().top().buyAmountButton;

  tapAndSettle(purchase);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 146);
  EXPECT_DOUBLE_EQ(getHowManyCoinToUpgrade_Floor(0, true), 4 * g);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), 4);
  EXPECT_EQ(parts(0).priceLabel->getString(), "$4.28");

  tapAndSettle(mode);
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), "X2");
  const double x2Price = 4 * g * static_cast<double>(2.14f);
  EXPECT_EQ(parts(0).priceLabel->getString(), "$9.16");
  tapAndSettle(purchase);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 3);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 146 - x2Price);
  EXPECT_DOUBLE_EQ(getHowManyCoinToUpgrade_Floor(0, true), x2Price * g);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), 8);

  // x5, x10, MAX.
  for (int i = 0; i < 3; ++i) tapAndSettle(mode);
  ASSERT_EQ(getBuyMaxReachNo(), 4);
  double price = x2Price * g;
  double left = 146 - x2Price;
  int levels = 0;
  while (left >= price) {
    left -= price;
    price *= g;
    ++levels;
  }
  ASSERT_EQ(levels, 10);
  const double maxPrice = (146 - x2Price) - left;
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), "X10");
  EXPECT_DOUBLE_EQ(getMaxMultiplyCoin(0), maxPrice);
  tapAndSettle(purchase);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 13);
  EXPECT_NEAR(getTotalCoin(), left, 1e-9);
  EXPECT_DOUBLE_EQ(getHowManyCoinToUpgrade_Floor(0, true), maxPrice * g);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), 8 + 2 * 10);
  // What is left buys no further level: MAX shows one level at the new price, greyed.
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), "X1");
  advance(1);
  EXPECT_EQ(parts(0).purchaseButton->getOpacity(), 254);
}

// Level 49 -> 50 lights the first star: +2 profit multiplier and the production time of floor 0 cut
// by 20 % (4 s -> 3.2 s), the worker's second skin and the milestone banner; the reward increment
// counts the multiplier from then on.
TEST_F(ScenarioTest, TheFirstStarAtLevelFifty) {
  setHowManyUnlockFactoryShuttor(1);
  engine::store().setInteger("setHowManyTimeUpgrade_Store0", 49);
  engine::store().setDouble("GameTotalCoin", 1000);
  engine::store().flush();
  ASSERT_NE(buildPlayarea(), nullptr);
  EXPECT_EQ(parts(0).stars[0]->getOpacity(), 254);

  tapNode(*parts(0).purchaseButton);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 50);
  advance(0.25);
  EXPECT_EQ(parts(0).stars[0]->getOpacity(), 255);
  EXPECT_EQ(parts(0).stars[0]->pictureName(), "LU_Star_0_2.png");
  EXPECT_EQ(parts(0).stars[1]->getOpacity(), 254);
  EXPECT_EQ(getProfiteMuliValue(0), 2);
  EXPECT_DOUBLE_EQ(getDurationToMakeOneItem(0), 3.2);
  EXPECT_EQ(probe().floors()[0].worker->getSkin(), "Skin2");
  EXPECT_EQ(screenPictures("MileStoneAchievedPopup.png", 17), 1);

  const double reward = getPerItemFloorRewardPrize(0);
  advance(0.5);
  tapNode(*parts(0).purchaseButton);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 51);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), reward + 2 * 2);
  // No second milestone inside the same fifty levels.
  advance(0.5);
  EXPECT_EQ(getProfiteMuliValue(0), 2);
}

// With a lift capacity of 10 and a storage capacity of 18, one item worth 25 fills the lift at the
// first floor: the floor keeps 15 and the lift goes down without visiting the second open floor. The
// basement gathers the trips, and the trolley takes 18 of it and leaves the rest for its next visit.
TEST_F(ScenarioTest, TheLiftSpillsAtItsCapacityAndTheTrolleyLeavesTheRest) {
  setHowManyUnlockFactoryShuttor(2);
  setAutoCollectFactory(0, true);
  setPerItemFloorRewardPrize(0, 25);
  ASSERT_EQ(get_TotalTransportation_LiftCapacity(), 10);
  ASSERT_EQ(get_TotalTransportation_StorageCapacity(), 18);
  ASSERT_NE(buildPlayarea(), nullptr);

  ASSERT_TRUE(stepUntil([&] { return probe().liftLoad() > 0; }, 30));
  EXPECT_DOUBLE_EQ(probe().liftLoad(), 10);
  EXPECT_DOUBLE_EQ(stock(0), 15);
  EXPECT_EQ(probe().liftVisited(), 1);

  int highestStop = 0;
  ASSERT_TRUE(stepUntil(
      [&] {
        highestStop = std::max(highestStop, probe().liftVisited());
        return probe().basementLoad() > 0;
      },
      10));
  EXPECT_EQ(highestStop, 1);
  EXPECT_DOUBLE_EQ(probe().basementLoad(), 10);
  EXPECT_DOUBLE_EQ(probe().liftLoad(), 0);

  // Trolley visits until one finds more than it can carry.
  double before = 0;
  bool spilled = false;
  for (int visit = 0; visit < 10 && !spilled; ++visit) {
    ASSERT_TRUE(stepUntil(
        [&] {
          if (probe().trolleyLoad() > 0) return true;
          before = probe().basementLoad();
          return false;
        },
        20));
    spilled = before > 18;
    if (spilled) {
      EXPECT_DOUBLE_EQ(probe().trolleyLoad(), 18);
      EXPECT_DOUBLE_EQ(probe().basementLoad(), before - 18);
    } else {
      EXPECT_DOUBLE_EQ(probe().trolleyLoad(), before);
      EXPECT_DOUBLE_EQ(probe().basementLoad(), 0);
    }
    const double coins = getTotalCoin();
    const double carried = probe().trolleyLoad();
    ASSERT_TRUE(stepUntil([&] { return probe().trolleyLoad() == 0; }, 10));
    EXPECT_DOUBLE_EQ(getTotalCoin(), coins + carried);
  }
  EXPECT_TRUE(spilled);
}

// After a return from the background with a managed floor making 7.5 coins a second, the offline
// earnings open on the next frame; the ATM countdown has moved on with the wall clock meanwhile.
TEST_F(ScenarioTest, TheOfflineEarningsOpenOnTheFrameAfterAReturn) {
  registerFake(PlayareaPopup::WelcomeBack);
  setHowManyUnlockFactoryShuttor(1);
  setAutoCollectFactory(0, true);
  setPerItemFloorRewardPrize(0, 30);
  engine::store().setBool("isAutoCollectHintRunning", false);
  engine::store().flush();
  ASSERT_NE(buildPlayarea(), nullptr);
  advance(10);
  // The first install restarted the ATM timer 10 s ago; each tick shows the second before it.
  EXPECT_EQ(probe().atmLabel()->getString(), "04:51");
  EXPECT_TRUE(childrenTagged(Playarea::kWelcomeBackTag).empty());

  // What the application's background and foreground steps do.
  director().pause();
  SaveTimeForBooster(Playarea::kAwayTimerSlot);
  clock_->advanceSeconds(120);
  director().resume();
  isIdelEarnCoinAvailable = true;

  director().stepFrame();
  EXPECT_FALSE(isIdelEarnCoinAvailable);
  const std::vector<engine::Node*> open = childrenTagged(Playarea::kWelcomeBackTag);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "WelcomeBack");
  EXPECT_EQ(open[0]->getLocalZOrder(), 100);
  EXPECT_EQ(probe().atmLabel()->getString(), "02:50");
}

}  // namespace
}  // namespace playarea_test
