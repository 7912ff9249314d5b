// Achievement counters: event counts, prestige and coins made, and the completed count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store.h"
#include "state/catalogue.h"
#include "state_fixture.h"

namespace {

// count is the function that records one event. progressAfterOne lists each achievement expected
// to move, with its percentage after a single call.
struct EventCase {
  const char* name;  // also the counter's key
  void (*count)();
  std::vector<std::pair<int, float>> progressAfterOne;  // achievement, percent
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of a dump of the struct's bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// Adds just the parameter interface, because StateTest already brings in testing::Test. Deriving
// from TestWithParam as well would give the class a second copy of that base.
class EventCounterTest : public state_test::StateTest, public testing::WithParamInterface<EventCase> {};

TEST_P(EventCounterTest, CountsUnderItsOwnKeyAndUpdatesItsAchievements) {
  GetParam().count();
  // Reopening between the count and the checks means that the counter and the progress have to
  // survive it.
  reopen();
  EXPECT_EQ(engine::store().getInteger(GetParam().name), 1);
  for (const auto& [achievement, percent] : GetParam().progressAfterOne) {
    EXPECT_FLOAT_EQ(getAchivementProgress(achievement), percent) << "achievement " << achievement;
  }
}

// Each percentage is 100 divided by the number of events the achievement needs. One rise of
// prestige completes 7, is a fifth of the way to 8 (20, so five rises) and a tenth of the way to
// 9. An event may feed several achievements from the same counter, as a breakthrough does for 10
// to 13, which need 50, 100, 150 and 250.
INSTANTIATE_TEST_SUITE_P(
    Events, EventCounterTest,
    testing::Values(EventCase{"AchivmentAddUnlockClothFactory", AchivmentAddUnlockClothFactory, {{0, 100}}},
                    EventCase{"AchivmentAddUnlockToyFactory", AchivmentAddUnlockToyFactory, {{1, 100}}},
                    EventCase{"AchivmentAddUnlockCandyFactory", AchivmentAddUnlockCandyFactory, {{2, 100}}},
                    EventCase{"AchivmentAddUnlockBallFactory", AchivmentAddUnlockBallFactory, {{3, 100}}},
                    EventCase{"AchivmentAddOpen1stFloorOfFactory", AchivmentAddOpen1stFloorOfFactory, {{4, 100}}},
                    EventCase{"AchivmentAddOpen5thFloorOfFactory", AchivmentAddOpen5thFloorOfFactory, {{5, 100}}},
                    EventCase{"AchivmentAddOpen6thFloorOfFactory", AchivmentAddOpen6thFloorOfFactory, {{6, 100}}},
                    EventCase{"AchivmentAddRisePrestigeForTime", AchivmentAddRisePrestigeForTime,
                              {{7, 100}, {8, 20}, {9, 10}}},
                    EventCase{"AchivmentAddGetBreakthroughs", AchivmentAddGetBreakthroughs,
                              {{10, 2}, {11, 1}, {12, 100.0f / 150}, {13, 0.4f}}},
                    EventCase{"AchivmentAddRemoveDrainers", AchivmentAddRemoveDrainers, {{14, 20}, {15, 2}}},
                    EventCase{"AchivmentAddBuyPermanentPowerUp", AchivmentAddBuyPermanentPowerUp, {{16, 100}}},
                    EventCase{"AchivmentAddUseAllTemporaryPowerUps", AchivmentAddUseAllTemporaryPowerUps, {{17, 20}}},
                    EventCase{"AchivmentAddAutoTapInAllTheFloors", AchivmentAddAutoTapInAllTheFloors, {{18, 10}}}),
    [](const testing::TestParamInfo<EventCase>& row) { return std::string(row.param.name).substr(11); });

using AchievementTest = state_test::StateTest;

TEST_F(AchievementTest, ThreeResetsGiveThreeHundredSixtyAndThirty) {
  for (int i = 0; i < 3; ++i) AchivmentAddRisePrestigeForTime();
  // Progress isn't capped at 100: three events against a target of one give 300.
  EXPECT_EQ(getAchivementProgress(7), 300.0f);
  EXPECT_EQ(getAchivementProgress(8), 60.0f);
  EXPECT_EQ(getAchivementProgress(9), 30.0f);
}

TEST_F(AchievementTest, CoinsMadeAgainstTheTableThresholds) {
  // Writes the thresholds that coin progress is divided by, so it has to come before the coins are
  // counted.
  WriteStartingTable();
  INCTotalCoin(10000);
  AchivmentAddMakeCoins();
  EXPECT_EQ(engine::store().getDouble("AchivmentAddMakeCoins"), 10000);
  // 10000 coins against a threshold of 5000 give 200 percent, and against 40000 they give 25.
  EXPECT_EQ(getAchivementProgress(23), 200.0f);
  EXPECT_EQ(getAchivementProgress(24), 25.0f);
  EXPECT_EQ(getAchivementProgress(43), static_cast<float>(100.0 * 10000 / 1.717e17));
}

// The 21 coin achievements, the total and the last-seen balance of one rise reach the disk together.
TEST_F(AchievementTest, OneCoinRiseIsOneCommit) {
  WriteStartingTable();
  INCTotalCoin(10000);
  // Taken after the coins are added, so that the difference covers just the calls to
  // AchivmentAddMakeCoins.
  const std::uint64_t before = engine::store().commitCount();
  AchivmentAddMakeCoins();
  EXPECT_EQ(engine::store().commitCount() - before, 1u);
  AchivmentAddMakeCoins();
  EXPECT_EQ(engine::store().commitCount() - before, 1u) << "no rise, nothing written";
  reopen();
  EXPECT_EQ(getAchivementProgress(23), 200.0f);
  EXPECT_EQ(engine::store().getDouble("AchivmentAddMakeCoinsLastValue"), 10000);
}

TEST_F(AchievementTest, SpentCoinsAreNotCountedAgain) {
  WriteStartingTable();
  INCTotalCoin(10000);
  AchivmentAddMakeCoins();
  DECTotalCoin(6000);
  AchivmentAddMakeCoins();
  // 4000 coins are held now, yet the last-seen value stays at 10000. If it followed the balance
  // down, earning back spent coins would count as new income.
  EXPECT_EQ(engine::store().getDouble("AchivmentAddMakeCoinsLastValue"), 10000);
  INCTotalCoin(8000);
  AchivmentAddMakeCoins();
  // The balance is 4000 + 8000 = 12000, which is 2000 above the last-seen 10000, so the total
  // grows from 10000 to 12000. Against the threshold of 5000 that is 240 percent.
  EXPECT_EQ(engine::store().getDouble("AchivmentAddMakeCoins"), 12000);
  EXPECT_EQ(getAchivementProgress(23), 240.0f);
}

TEST_F(AchievementTest, PrestigeGainedCountsOnlyRises) {
  INCTotalCurrentPrestige(420);
  AchivmentAddGainPrestigePoints();
  // The 420 points are measured against targets of 500, 1000, 100000 and 10000000.
  EXPECT_EQ(getAchivementProgress(19), 84.0f);
  EXPECT_EQ(getAchivementProgress(20), 42.0f);
  EXPECT_FLOAT_EQ(getAchivementProgress(21), 0.42f);
  EXPECT_FLOAT_EQ(getAchivementProgress(22), 0.0042f);
  DECTotalCurrentPrestige(320);
  AchivmentAddGainPrestigePoints();
  // 100 points are held after the loss, but the last-seen value keeps its peak of 420.
  EXPECT_EQ(engine::store().getDouble("AchivmentAddGainPrestigePointsValue"), 420);
  INCTotalCurrentPrestige(500);  // 600 held, 180 above the last seen 420
  AchivmentAddGainPrestigePoints();
  EXPECT_EQ(engine::store().getDouble("AchivmentAddGainPrestigePoints"), 600);
  EXPECT_EQ(getAchivementProgress(19), 120.0f);
  EXPECT_EQ(engine::store().getDouble("AchivmentAddGainPrestigePointsValue"), 600);
}

// Without thresholds the coin achievements would divide by zero and complete at once.
TEST_F(AchievementTest, MissingThresholdCountsNothing) {
  INCTotalCoin(10000);
  // Sets one threshold, the one achievement 24 uses, and leaves the other 20 of the 21 coin
  // achievements without any. 10000 of 40000 gives the 25 percent below, and 15000 gives 37.5
  // after the second rise.
  engine::store().setDouble("setAchieventCoinProgressValue1", 40000);
  AchivmentAddMakeCoins();
  EXPECT_EQ(getAchivementProgress(23), 0.0f);
  EXPECT_EQ(getAchivementProgress(24), 25.0f);
  EXPECT_EQ(getTotalAchievementCompleted(), 0);
  // A second rise reaches the thresholds again: still one warning per missing threshold, not one per call.
  INCTotalCoin(5000);
  AchivmentAddMakeCoins();
  EXPECT_EQ(getAchivementProgress(24), 37.5f);
  EXPECT_EQ(warnings().size(), 20u) << "one warning per missing threshold";
}

TEST_F(AchievementTest, CompletedCountsOneHundredAndMore) {
  addAchivementProgress(0, 100.0f);
  addAchivementProgress(1, 99.9f);
  addAchivementProgress(2, 250.0f);
  addAchivementProgress(43, 100.0f);
  // Written straight to the store under the progress key, without going through
  // addAchivementProgress.
  engine::store().setFloat("addAchivementProgress44", 100.0f);
  engine::store().setFloat("addAchivementProgress45", 100.0f);
  // Achievements 0, 2 and 43 count, 99.9 falls short, and just one of the two keys written
  // directly is included, which puts an upper limit on the range counted.
  EXPECT_EQ(getTotalAchievementCompleted(), 4);
}

TEST_F(AchievementTest, ProgressIsReplacedNotAdded) {
  addAchivementProgress(5, 40.0f);
  // Despite the function's name, the second call overwrites the first: the result is 30, not 70,
  // and progress can go down.
  addAchivementProgress(5, 30.0f);
  EXPECT_EQ(getAchivementProgress(5), 30.0f);
}

}  // namespace
