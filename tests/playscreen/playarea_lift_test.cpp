// Lift and trolley: the climb through the open floors with the lift capacity and the floor's excess,
// the basement pile, the trolley with the storage capacity, the credit at Santa, and one gift's whole
// road from the machine to the coins, each on the exact frame.
#include <cmath>

#include "floor_road_fixture.h"
#include "support/row_name.h"

namespace playarea_test {
namespace {

constexpr float kBasementY = 540;
constexpr float kFirstStopY = 860;
constexpr float kStopSpacing = 299;

class LiftTest : public FloorRoadTest {
 protected:
  // A screen built with no floor open (so nothing moves yet); then `open` floors are opened and the
  // lift and trolley are started by hand between two frames.
  void buildAndStart(int open, bool startTrolley = true) {
    ASSERT_NE(buildPlayarea(), nullptr);
    openFloors(open);
    if (!startTrolley) probe().trolleyRunning() = true;
    probe().LiftMovement();
    at_ = 0;
  }
  // Runs frames until `frame` frames have passed since the start.
  void runTo(int frame) {
    ASSERT_GE(frame, at_);
    stepFrames(frame - at_);
    at_ = frame;
  }
  float cabinY() const { return probe().liftCabin()->getPositionY(); }

  int at_ = 0;
};

// ---------------------------------------------------------------- The climb

struct LiftCheck {
  int frame;
  int visited;
  float cabinY;  // NAN: somewhere on the way
  double basement;
};

TEST_F(LiftTest, ThreeFloorsAtOnePointTwoFiveClimbStopAndComeDown) {
  setLiftSpeedTo(1.25f);
  set_TotalTransportation_LiftCapacity(1000);
  buildAndStart(3);
  probe().floorStock()[2] = 50;
  // Climb 1.25 s (75 frames) per floor, 0.75 s (45 frames) at each stop, 3.75 s (225 frames) down,
  // the door 0.2 s (12 frames) before the unload and the stop time after it.
  const LiftCheck checks[] = {
      {74, 0, NAN, 0},
      {75, 1, kFirstStopY, 0},
      {120, 1, kFirstStopY, 0},
      {121, 1, NAN, 0},
      {194, 1, NAN, 0},
      {195, 2, kFirstStopY + kStopSpacing, 0},
      {315, 3, kFirstStopY + 2 * kStopSpacing, 0},
      {360, 3, kFirstStopY + 2 * kStopSpacing, 0},
      {584, 3, NAN, 0},
      {585, 3, kBasementY, 0},
      {596, 3, kBasementY, 0},
      {597, 3, kBasementY, 50},
      {641, 3, kBasementY, 50},
      {642, 0, kBasementY, 50},
      {716, 0, NAN, 50},
      {717, 1, kFirstStopY, 50},
  };
  for (const LiftCheck& check : checks) {
    runTo(check.frame);
    EXPECT_EQ(probe().liftVisited(), check.visited) << "frame " << check.frame;
    if (std::isnan(check.cabinY)) {
      EXPECT_GT(cabinY(), kBasementY) << "frame " << check.frame;
      EXPECT_NE(std::fmod(cabinY() - kFirstStopY, kStopSpacing), 0.0f) << "frame " << check.frame;
    } else {
      EXPECT_EQ(cabinY(), check.cabinY) << "frame " << check.frame;
    }
    EXPECT_EQ(probe().basementLoad(), check.basement) << "frame " << check.frame;
  }
}

TEST_F(LiftTest, AFullLiftLeavesTheExcessOnTheFloorAndGoesDownAtOnce) {
  setLiftSpeedTo(1.25f);
  set_TotalTransportation_LiftCapacity(300);
  buildAndStart(3);
  probe().floorStock()[0] = 500;
  probe().floorStock()[1] = 40;
  // The stop at floor 0 (frame 75) slides a box in; the stock moves 0.4 s later.
  runTo(98);
  EXPECT_EQ(probe().liftLoad(), 0);
  EXPECT_EQ(probe().liftBoxCount(), 1);
  runTo(99);
  EXPECT_EQ(probe().liftLoad(), 300);
  EXPECT_EQ(stock(0), 200);
  EXPECT_TRUE(probe().liftFull());
  EXPECT_EQ(probe().liftFill()->pictureName(), "Ani_GiftInsideLift_5.png");
  EXPECT_EQ(probe().liftLoadLabel()->getString(), "300");
  EXPECT_EQ(floor(0).stockLabel->getString(), "200");
  EXPECT_EQ(logCount("Lift Capacity Full"), 1);
  // Down from floor 0 (one floor, 1.25 s) although two more floors are open.
  runTo(195);
  EXPECT_EQ(cabinY(), kBasementY);
  EXPECT_EQ(probe().liftVisited(), 1);
  runTo(207);
  EXPECT_EQ(probe().basementLoad(), 300);
  EXPECT_EQ(probe().liftLoad(), 0);
  EXPECT_EQ(stock(1), 40);
  // The next trip takes the 200 left behind.
  runTo(351);
  EXPECT_EQ(probe().liftLoad(), 200);
  EXPECT_EQ(stock(0), 0);
  EXPECT_FALSE(probe().liftFull());
  EXPECT_EQ(probe().liftFill()->pictureName(), "Ani_GiftInsideLift_3.png");
}

TEST_F(LiftTest, AFloorWithoutStockGetsNoBox) {
  setLiftSpeedTo(1.25f);
  buildAndStart(2);
  runTo(200);
  EXPECT_EQ(probe().liftBoxCount(), 0);
  EXPECT_EQ(probe().liftBoxes()[0]->getOpacity(), 255);
}

TEST_F(LiftTest, AFloorOpenedDuringTheClimbIsServedOnTheSameTrip) {
  setLiftSpeedTo(1.25f);
  buildAndStart(1);
  runTo(60);
  openFloors(1);
  probe().floorStock()[1] = 9;
  runTo(195);
  EXPECT_EQ(probe().liftVisited(), 2);
  EXPECT_EQ(cabinY(), kFirstStopY + kStopSpacing);
  runTo(219);
  EXPECT_EQ(probe().liftLoad(), 9);
}

struct UnusableCapacityCase {
  const char* name;
  double capacity;
  const char* warning;  // nullptr: an empty capacity is not a fault
};

class UnusableLiftCapacityTest : public LiftTest, public testing::WithParamInterface<UnusableCapacityCase> {};

// An empty lift carries nothing, and its fill pictures come out without dividing by the empty capacity.
TEST_P(UnusableLiftCapacityTest, CarriesNothingAndShowsFillsWithoutDividing) {
  setLiftSpeedTo(1.25f);
  set_TotalTransportation_LiftCapacity(GetParam().capacity);
  buildAndStart(1, false);
  probe().floorStock()[0] = 80;
  probe().basementLoad() = 30;
  // The stop at floor 0 (frame 75), the stock 0.4 s later (frame 99).
  runTo(99);
  EXPECT_EQ(probe().liftFill()->pictureName(), "Ani_GiftInsideLift_1.png");
  EXPECT_EQ(logCount("Percentage Of Buchof capacity 0.000000"), 1);
  // Down and unloaded: the basement's gifts against an empty capacity show as full.
  runTo(300);
  EXPECT_EQ(stock(0), 80);
  EXPECT_EQ(probe().liftLoad(), 0);
  EXPECT_EQ(probe().basementLoad(), 30);
  EXPECT_EQ(probe().basementFill()->pictureName(), "Ani_GiftInsideBasementLift_5.png");
  EXPECT_EQ(logCount("Percentage Of Buchof capacity 100.000000"), 1);
  EXPECT_EQ(logCount("Percentage Of Buchof capacity"), 2);
  if (GetParam().warning != nullptr) {
    EXPECT_EQ(logCount(GetParam().warning), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Capacities, UnusableLiftCapacityTest,
    testing::Values(UnusableCapacityCase{"Negative", -50, "set_TotalTransportation_LiftCapacity holds -50"},
                    UnusableCapacityCase{"NotANumber", NAN, "set_TotalTransportation_LiftCapacity holds nan"},
                    UnusableCapacityCase{"Empty", 0, nullptr}),
    testing_support::rowName);

// ---------------------------------------------------------------- The basement pile

TEST_F(LiftTest, TheBasementShowsAtMostElevenBoxes) {
  setLiftSpeedTo(0.25f);
  set_TotalTransportation_LiftCapacity(1000);
  // The trolley stays away, so the pile is never handed over.
  buildAndStart(10, false);
  for (int f = 0; f < kFloorCount; ++f) probe().floorStock()[f] = 1;
  // Ten stops (0.25 s up, 0.75 s each), 2.5 s down, 0.2 s door, unload, 0.75 s: the trip ends on frame 807.
  runTo(807);
  EXPECT_EQ(probe().basementBoxes().size(), 10u);
  EXPECT_EQ(probe().basementLoad(), 10);
  EXPECT_EQ(probe().liftBoxCount(), 0);
  for (const engine::Ref<engine::Sprite>& box : probe().liftBoxes()) EXPECT_EQ(box->getOpacity(), 255);
  for (int f = 0; f < kFloorCount; ++f) probe().floorStock()[f] = 1;
  runTo(2 * 807);
  EXPECT_EQ(probe().basementBoxes().size(), 11u);
  EXPECT_EQ(probe().basementLoad(), 20);
  for (std::size_t m = 0; m < probe().basementBoxes().size(); ++m) {
    EXPECT_EQ(probe().basementBoxes()[m]->getPosition(),
              engine::Vec2(70, 82 + 10 * static_cast<float>(m + 1)))
        << "box " << m;
  }
  EXPECT_EQ(probe().basementFill()->pictureName(), "Ani_GiftInsideBasementLift_1.png");
  EXPECT_EQ(probe().trolley()->getNumberOfRunningActions(), 0u);
}

// ---------------------------------------------------------------- The trolley

struct CreditRow {
  const char* name;
  bool doubling;
  bool triple;
  double credited;
};

class TrolleyCreditTest : public LiftTest, public testing::WithParamInterface<CreditRow> {};

TEST_P(TrolleyCreditTest, TakesTheStorageCapacityAndCreditsThreeSecondsAfterSanta) {
  const CreditRow& row = GetParam();
  set_TotalTransportation_StorageCapacity(400);
  buildAndStart(1);
  setTemporaryBooster(BoosterKind::Doubling, row.doubling);
  setTemporaryBooster(BoosterKind::TripleProfit, row.triple);
  probe().basementLoad() = 1000;
  const double coins = getTotalCoin();
  // 2 s to the basement: it takes 400, 600 stay.
  runTo(119);
  EXPECT_EQ(probe().trolleyLoad(), 0);
  runTo(120);
  EXPECT_EQ(probe().trolleyLoad(), 400);
  EXPECT_EQ(probe().basementLoad(), 600);
  EXPECT_EQ(probe().trolleyLoadLabel()->getString(), "400");
  EXPECT_EQ(probe().basementLoadLabel()->getString(), "600");
  EXPECT_EQ(logCount("Trolly Capacity Full"), 1);
  // 3 s at the basement, 2 s to Santa (frame 420), 3 s there.
  runTo(300);
  EXPECT_EQ(probe().trolley()->getTag(), Playarea::kTrolleyLoadedTag);
  EXPECT_EQ(probe().pumpedBoxes(), 3);
  runTo(301);
  EXPECT_TRUE(probe().prizeBalloon()->isVisible());
  runTo(599);
  EXPECT_EQ(getTotalCoin(), coins);
  runTo(600);
  EXPECT_EQ(getTotalCoin(), coins + row.credited);
  EXPECT_EQ(probe().trolleyLoad(), 0);
  EXPECT_FALSE(probe().prizeBalloon()->isVisible());
  EXPECT_EQ(probe().trolleyLoadLabel()->getString(), "0");
  EXPECT_EQ(probe().trolley()->getTag(), Playarea::kTrolleyDeliveredTag);
  // The next visit takes the next 400.
  runTo(720);
  EXPECT_EQ(probe().trolleyLoad(), 400);
  EXPECT_EQ(probe().basementLoad(), 200);
}

INSTANTIATE_TEST_SUITE_P(Lift, TrolleyCreditTest,
                         testing::Values(CreditRow{"Plain", false, false, 400},
                                         CreditRow{"Doubling", true, false, 800},
                                         CreditRow{"TripleProfit", false, true, 1200},
                                         CreditRow{"TripleProfitOverDoubling", true, true, 1200}),
                         testing_support::rowName);

TEST_F(LiftTest, ThePumpedBoxesAreHandedToSantaBeforeTheCredit) {
  buildAndStart(1);
  probe().basementLoad() = 5;
  runTo(419);
  EXPECT_EQ(probe().pumpedBoxes(), 3);
  // At Santa (frame 420): 0.2 s, three hand-overs of 0.25 s, then the finish.
  runTo(476);
  EXPECT_EQ(probe().pumpedBoxes(), 3);
  runTo(477);
  EXPECT_EQ(probe().pumpedBoxes(), 0);
  EXPECT_TRUE(probe().coinParticle()->isActive());
}

TEST_F(LiftTest, AnEmptyTrolleyStillWalksAndCreditsNothing) {
  buildAndStart(1);
  const double coins = getTotalCoin();
  runTo(600);
  EXPECT_EQ(getTotalCoin(), coins);
  EXPECT_EQ(probe().pumpedBoxes(), 0);
  EXPECT_EQ(probe().trolley()->getTag(), Playarea::kTrolleyDeliveredTag);
  runTo(720);
  EXPECT_EQ(probe().trolley()->getPositionX(), 320 + 140);
}

TEST_F(LiftTest, TheTrolleyRunsEvenWhenItsSavedFlagWasConsumed) {
  set_TotalTransportation_StorageCapacity(1000);
  ASSERT_NE(buildPlayarea(), nullptr);
  // An earlier play screen, still alive during the scene fade, cleared it after this one set it.
  engine::store().setBool("TrollyMovement", false);
  openFloors(1);
  probe().LiftMovement();
  EXPECT_TRUE(probe().isTrolleyRunning());
  probe().basementLoad() = 30;
  const double coins = getTotalCoin();
  stepFrames(600);
  EXPECT_EQ(getTotalCoin(), coins + 30);
  // Later lift steps start no second chain.
  stepFrames(1200);
  EXPECT_EQ(probe().trolley()->getNumberOfRunningActions(), 1u);
  EXPECT_FALSE(engine::store().getBool("TrollyMovement"));
}

TEST_F(LiftTest, TheLiftStartsByItselfWhenAFloorIsOpen) {
  openFloors(1);
  ASSERT_NE(buildPlayarea(), nullptr);
  EXPECT_FALSE(probe().isTrolleyRunning());
  advance(0.5);
  EXPECT_TRUE(probe().isTrolleyRunning());
  EXPECT_GT(cabinY(), kBasementY);
}

TEST_F(LiftTest, TheMaxAmountsAreRecomputedWithTheDeliveredCoins) {
  setBuyMaxReachNOINC(4);
  setHowManyCoinToUpgrade_Floor(0, 100);
  setMultiplyValue(0, 1.5f);
  engine::store().setDouble("GameTotalCoin", 150);
  set_TotalTransportation_StorageCapacity(1000);
  buildAndStart(1);
  probe().basementLoad() = 200;
  runTo(599);
  EXPECT_EQ(getMaxMultiplyValue(0), 1);
  // 350 coins buy the levels at 100 and 150, not the one at 225.
  runTo(600);
  EXPECT_EQ(getTotalCoin(), 350);
  EXPECT_EQ(getMaxMultiplyValue(0), 2);
  EXPECT_EQ(getMaxMultiplyCoin(0), 250);
}

TEST_F(LiftTest, ANewPlayScreenStartsWithEmptyLoads) {
  buildAndStart(2);
  probe().floorStock()[1] = 3;
  probe().liftLoad() = 4;
  probe().basementLoad() = 5;
  probe().trolleyLoad() = 6;
  stepFrames(30);
  ASSERT_NE(buildPlayarea(), nullptr);
  EXPECT_EQ(stock(1), 0);
  EXPECT_EQ(probe().liftLoad(), 0);
  EXPECT_EQ(probe().basementLoad(), 0);
  EXPECT_EQ(probe().trolleyLoad(), 0);
  EXPECT_EQ(probe().liftVisited(), 0);
  EXPECT_FALSE(probe().isTrolleyRunning());
}

// ---------------------------------------------------------------- One gift's whole road

TEST_F(LiftTest, OneGiftFromTheMachineToTheCoins) {
  setLiftSpeedTo(1.25f);
  setDurationToMakeOneItem(0, 2.9);
  setPerItemFloorRewardPrize(0, 7);
  buildAndStart(1);
  probe().UpdateTimer(0);
  const double coins = getTotalCoin();
  // The gift reaches the floor's storage at d + 2.34 s (frame 315), after the lift's first visit.
  runTo(315);
  EXPECT_EQ(stock(0), 7);
  // Second visit: arrival on frame 327, the transfer 0.4 s later.
  runTo(351);
  EXPECT_EQ(stock(0), 0);
  EXPECT_EQ(probe().liftLoad(), 7);
  // Down (1.25 s) and the unload 0.2 s after the arrival.
  runTo(459);
  EXPECT_EQ(probe().liftLoad(), 0);
  EXPECT_EQ(probe().basementLoad(), 7);
  // The trolley's second visit to the basement (frame 720), Santa at frame 1020, the credit 3 s later.
  runTo(720);
  EXPECT_EQ(probe().basementLoad(), 0);
  EXPECT_EQ(probe().trolleyLoad(), 7);
  runTo(1199);
  EXPECT_EQ(getTotalCoin(), coins);
  runTo(1200);
  EXPECT_EQ(getTotalCoin(), coins + 7);
  EXPECT_EQ(probe().trolleyLoad(), 0);
}

}  // namespace
}  // namespace playarea_test
