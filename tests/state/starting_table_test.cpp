// The first-install state, the starting table and the prestige reset.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/store.h"
#include "engine/text.h"
#include "state/catalogue.h"
#include "state_fixture.h"
#include "support/row_name.h"

namespace {

// Checks what the start-of-run writers leave in the save: the full install, the starting table
// alone, the full prestige reset and the smaller reset of floors and transport. A test first puts
// in values the writer should replace or keep, runs the writer, then reads back through the
// getters or the raw store keys. Where reopen() stands between writer and checks, only what the
// writer itself made durable can pass. Table prices and rewards are compared exactly, while drawn
// values are held to bounds or compared with each other. Two parameterized suites cover how
// rewards scale with the profit multiplier and how the lift's stored level becomes a whole number.
class StartingTableTest : public state_test::StateTest {
 protected:
  // Gathers a factory's eleven slots into one array, so two factories' series can be compared with
  // a single ==.
  static std::array<double, 11> machinePrices(int factory) {
    std::array<double, 11> prices{};
    for (int j = 0; j < 11; ++j) prices[j] = getMachinePrize(factory, j);
    return prices;
  }
};

TEST_F(StartingTableTest, FreshInstallation) {
  WriteFirstInstallState();
  // No flush comes first, so the install has to commit its own writes to pass what follows.
  reopen();
  const engine::Store& store = engine::store();
  EXPECT_TRUE(store.getBool("FirstInstall"));
  EXPECT_EQ(store.getInteger("CurrentDayCount"), 1);
  EXPECT_EQ(getTotalCoin(), 150);
  EXPECT_EQ(getTotalDiamond(), 20);
  EXPECT_EQ(getTotalCupan(), 0);
  // A balance of 0 does not show that anything was written; the key's presence does.
  EXPECT_TRUE(store.hasKey("GameTotalCupan"));
  EXPECT_EQ(getTotalCurrentPrestige(), 420);
  // A multiplier of 0 is below 1 and scales nothing, so floor 0 still pays its base reward of 2.
  EXPECT_EQ(getProfit(), 0.0f);
  EXPECT_EQ(getHowManyCoinToUpgrade_Floor(0, true), 4);
  EXPECT_EQ(getPerItemFloorRewardPrize(0), 2);
  EXPECT_EQ(getLockShuttorPrize(1), 65);
  // This is the unlock price 65 times the float factor 1.15f, which widens to about 1.149999976; a
  // double 1.15 would give 74.75 and fail the exact comparison.
  EXPECT_EQ(getHowManyCoinToUpgrade_Floor(1, true), 74.74999845027924);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity(), 10);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity(), 18);
  EXPECT_EQ(getLiftSpeed(), 1.25f);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 0);
  EXPECT_TRUE(getFactoryStatus(0));
  EXPECT_FALSE(getFactoryStatus(1));
  EXPECT_EQ(getWhichFactory(), 0);
  EXPECT_TRUE(store.getBool("isPlayareaWalkThroughHintRunning"));
  EXPECT_TRUE(store.getBool("isAutoCollectHintRunning"));
  EXPECT_TRUE(store.hasKey("AchivmentAddMakeCoinsLastValue"));
  EXPECT_TRUE(store.hasKey("AchivmentAddGainPrestigePoints"));
  // The ATM cooldown and the ad spacing start at install.
  EXPECT_TRUE(store.getBool("isTimerShow_10020"));
  EXPECT_TRUE(store.getBool("isTimerShow_99"));
  // Both slots must read exactly the 42 s passed since the install. A slot never stamped would
  // count from the last day of the previous year instead.
  clock_->advanceSeconds(42);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(10020), 42);
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(99), 42);
  // The first mission: a manager for the second floor, prize 4 x (20..25) coins.
  EXPECT_EQ(getMissionCurrent(), 0);
  EXPECT_EQ(getMissionCurrent_Category(), MissionCategory::AllotManager);
  EXPECT_EQ(getMission_Detail_MANAGER_ALLOT(), 2);
  EXPECT_EQ(GetMissionTextDesc(), "Allot Manager To The 2nd Floor Of The Factory");
  EXPECT_GE(getMissionPrizeAmount(), 80);
  EXPECT_LE(getMissionPrizeAmount(), 100);
}

TEST_F(StartingTableTest, TableValues) {
  WriteStartingTable();
  const engine::Store& store = engine::store();
  EXPECT_TRUE(store.getBool("isFistTimeSetAllValue"));
  // Every value the table fixes, floor by floor, as the design lists them.
  constexpr float kPriceFactors[] = {1.07f, 1.15f, 1.14f, 1.13f, 1.12f, 1.11f, 1.10f, 1.09f, 1.08f, 1.07f};
  // Floor 0 has an unlock price of 0; the paid floors begin at index 1 with 65.
  constexpr double kUnlockPrices[] = {0,       65,       725,       8650,       103680,
                                      1244160, 14929920, 179159040, 2156570000, 25799050000};
  constexpr double kCycleSeconds[] = {4, 7, 9, 12, 26, 88, 180, 240, 300, 600};
  constexpr double kBaseRewards[] = {2,      60,      540,       4320,       51840,
                                     622080, 7464960, 268738560, 1075285000, 89006000000};
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    const auto i = static_cast<std::size_t>(n);
    // Exact equality holds because both sides come from float constants: 1.07f widened to double
    // is not the double 1.07.
    EXPECT_EQ(getMultiplyValue(n), kPriceFactors[i]);
    EXPECT_EQ(getLockShuttorPrize(n), kUnlockPrices[i]);
    EXPECT_EQ(getDurationToMakeOneItem(n), kCycleSeconds[i]);
    EXPECT_EQ(getPerItemFloorRewardPrize(n), kBaseRewards[i]);
    // This value starts equal to the floor's reward, and PrestigeResetTest expects both to be
    // scaled alike for floor 0.
    EXPECT_EQ(getPerItemRewardINCVALUE(n), kBaseRewards[i]);
  }
  EXPECT_TRUE(store.hasKey("setFactoryShuttorPrize9"));
  EXPECT_FALSE(isAutoCollectFactory(3));
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(5), 0);
  constexpr double kCoinThresholds[] = {5000,           40000,          80000,           340000,
                                        620000,         2560000,        5120000,         20480000,
                                        40960000,       163960000,      1310000000000,   5240000000000,
                                        41940000000000, 10480000000000, 83880000000000,  167770000000000,
                                        1340000000000000, 5360000000000000, 2.147e16, 4.294e16, 1.717e17};
  for (int k = 0; k < 21; ++k) {
    // The thresholds are read by key, with the index as suffix, from
    // setAchieventCoinProgressValue0 to setAchieventCoinProgressValue20.
    EXPECT_EQ(store.getDouble(engine::strprintf("setAchieventCoinProgressValue%d", k)),
              kCoinThresholds[static_cast<std::size_t>(k)])
        << k;
  }
  // Lift and storage levels start at 1, while a floor's upgrade count starts at 0. The two INC
  // values are double the starting capacities: 20 against 10 for the lift, 36 against 18 for the
  // storage.
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 1);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_INC_Value(), 20);
  EXPECT_EQ(get_TotalTransportation_LiftUpgradePrice(), 30);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity_HowManyTimes(), 1);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity_INC_Value(), 36);
  EXPECT_EQ(get_TotalTransportation_StorageExpandPrice(), 48);
  EXPECT_EQ(getfactoryPrize(0), 200000000);
  EXPECT_EQ(getfactoryPrize(1), 690000000000000);
  // 690000000000000 x 1159 is about 8.0e17, beyond 2^53, where a double can no longer hold every
  // whole number. The order of the multiplications can then change the last bits, so these two
  // checks allow a few units of rounding.
  EXPECT_DOUBLE_EQ(getfactoryPrize(2), 690000000000000.0 * 1159);
  EXPECT_DOUBLE_EQ(getfactoryPrize(5), 690000000000000.0 * 1159 * 1259 * 1359 * 1359);
  constexpr double kManagerPrices[] = {750,     15000,   100000,  250000,   500000,  500000,
                                       1000000, 1200000, 5000000, 30000000, 60000000};
  constexpr double kMentorPrices[] = {4, 10, 15, 20, 25, 30, 39, 46, 59, 70, 75};
  // Staff prices do not depend on the factory: all five must hold the same eleven, hence the
  // inclusive bound of 10.
  for (int f = 0; f < 5; ++f) {
    for (int j = 0; j <= 10; ++j) {
      EXPECT_EQ(getManagerPrize(f, j), kManagerPrices[static_cast<std::size_t>(j)]) << f << "/" << j;
      EXPECT_EQ(getMentorPrize(f, j), kMentorPrices[static_cast<std::size_t>(j)]) << f << "/" << j;
    }
    EXPECT_EQ(getManagerLevel(f, 7), 1);
    EXPECT_EQ(getMachineLevel(f, 7), 1);
    EXPECT_EQ(getMentorLevel(f, 7), 1);
    EXPECT_EQ(getManagerTag(f, 7), 7);
    EXPECT_EQ(getMachineTag(f, 10), 10);
    EXPECT_EQ(getMentorTag(f, 3), 3);
    // Slots lie 162 apart going down: 1570 for slot 0, 1570 - 162 = 1408 for slot 1 and 1570 - 10
    // x 162 = -50 for slot 10.
    EXPECT_EQ(getManagerPosY(f, 0), 1570.0f);
    EXPECT_EQ(getMachinePosY(f, 1), 1408.0f);
    EXPECT_EQ(getManagerPosY(f, 10), -50.0f);
    EXPECT_EQ(getTopManager(f), 0);
    // The bottom index is 9 although slots run to 10, so the eleventh slot starts outside the
    // range from top to bottom.
    EXPECT_EQ(getBottomManager(f), 9);
    EXPECT_EQ(getTopMachine(f), 0);
    EXPECT_EQ(getBottomMachine(f), 9);
  }
  constexpr double kBoosterPrices[] = {199, 205, 188, 156, 236, 211, 199};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(getBoosterPrize(k), kBoosterPrices[static_cast<std::size_t>(k)]) << k;
  // Boosters start at level 0, unlike managers, machines and mentors, which start at 1.
  EXPECT_EQ(getBoosterLevel(6), 0);
  EXPECT_EQ(getBoosterTag(5), 5);
}

// The two level counters are Integers everywhere, the lift's level a Double.
TEST_F(StartingTableTest, LevelCountersKeepTheirTypes) {
  WriteStartingTable();
  // String is a type none of the three keys should have, so a lookup that left it untouched could
  // not pass.
  engine::StoreType type = engine::StoreType::String;
  ASSERT_TRUE(engine::store().typeOf("setHowManyTimeUpgrade_Store3", type));
  EXPECT_EQ(type, engine::StoreType::Integer);
  ASSERT_TRUE(engine::store().typeOf("set_TotalTransportation_StorageCapacity_HowManyTimes", type));
  EXPECT_EQ(type, engine::StoreType::Integer);
  ASSERT_TRUE(engine::store().typeOf("set_TotalTransportation_LiftCapacity_HowManyTimes", type));
  EXPECT_EQ(type, engine::StoreType::Double);
}

TEST_F(StartingTableTest, MachinePricesAreOneRisingSeriesForAllFactories) {
  WriteStartingTable();
  const auto prices = machinePrices(0);
  EXPECT_EQ(prices[0], 500);
  for (int j = 1; j < 11; ++j) {
    // Each price is drawn between 1.1 and 1.25 times the one before, so slot 1 lies between 550
    // and 625 and only bounds can be checked.
    EXPECT_GE(prices[j], prices[j - 1] * 1.1) << "slot " << j;
    EXPECT_LE(prices[j], prices[j - 1] * 1.25) << "slot " << j;
  }
  // The comparison is exact over all eleven slots, so the series has to be drawn once and shared;
  // a separate draw for each factory would fail.
  for (int f = 1; f < 5; ++f) EXPECT_EQ(machinePrices(f), prices) << "factory " << f;
}

TEST_F(StartingTableTest, EachWritingDrawsNewMachinePrices) {
  WriteStartingTable();
  const auto first = machinePrices(4);
  // A second WriteStartingTable() would write nothing here, so the reset is what brings the new
  // draw.
  ResetAllData();
  const auto second = machinePrices(4);
  EXPECT_EQ(second[0], 500);
  // Slot 0 is fixed at 500, so differences can only be expected from slot 1 on.
  for (int j = 1; j < 11; ++j) EXPECT_NE(first[j], second[j]) << "slot " << j;
}

TEST_F(StartingTableTest, SecondWritingWithoutResetWritesNothing) {
  WriteStartingTable();
  // The table's price for slot 3 is 250000, so a surviving 1 proves the second call did not write
  // it again.
  setManagerPrize(2, 3, 1);
  WriteStartingTable();
  EXPECT_EQ(getManagerPrize(2, 3), 1);
}

// The table leaves the run's other state alone.
TEST_F(StartingTableTest, TableKeepsEverythingOutsideIt) {
  setFactoryStatus(2, true);
  setWhichFactory(2);
  setBuyMaxReachNOINC(3);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  setCounterIncreaseOneFame(17);
  engine::store().setDouble("setCoinDifferenceToIncreaseOneFame", 33);
  setMissionCurrent(6);
  INCTotalDiamond(9);
  WriteStartingTable();
  EXPECT_TRUE(getFactoryStatus(2));
  EXPECT_EQ(getWhichFactory(), 2);
  EXPECT_EQ(getBuyMaxReachNo(), 3);
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::TripleProfit));
  EXPECT_EQ(engine::store().getInteger("setCounterIncreaseOneFame"), 17);
  EXPECT_EQ(engine::store().getDouble("setCoinDifferenceToIncreaseOneFame"), 33);
  EXPECT_EQ(getMissionCurrent(), 6);
  EXPECT_EQ(getTotalDiamond(), 9);
  // The table alone creates no coin balance; the 150 coins come with the install and the 100 with
  // the full reset.
  EXPECT_FALSE(engine::store().hasKey("GameTotalCoin"));
}

// A multiplier held before the reset and the rewards expected after it for the first and last
// floors, whose base rewards are 2 and 89006000000.
struct ResetCase {
  const char* name;
  double profit;
  double floor0Reward;
  double floor9Reward;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class PrestigeResetTest : public state_test::StateTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(PrestigeResetTest, RestartsTheRunWithScaledRewards) {
  WriteFirstInstallState();
  INCTotalCoin(5000);
  setHowManyUnlockFactoryShuttor(4);
  setBuyMaxReachNOINC(1);
  setHowManyTimeUpgrade_Floor(0, 12);
  // 77 is no expected reward in any case, so a value left over from the old run would show.
  setPerItemFloorRewardPrize(0, 77);
  for (int n = 0; n < 10; ++n) setProfiteMuliValue(n, 3);
  setAutoCollectFactory(0, true);
  setFactoryStatus(1, true);
  setWhichFactory(1);
  INCTotalReceivePrestige(300);
  setProfit(GetParam().profit);

  ResetAllData();
  reopen();

  // The old 5150 coins are replaced, not added to, and the new run gets 100 rather than the
  // install's 150.
  EXPECT_EQ(getTotalCoin(), 100);
  EXPECT_EQ(getPerItemFloorRewardPrize(0), GetParam().floor0Reward);
  EXPECT_EQ(getPerItemRewardINCVALUE(0), GetParam().floor0Reward);
  EXPECT_EQ(getPerItemFloorRewardPrize(9), GetParam().floor9Reward);
  EXPECT_EQ(getTotalReceivePrestige(), 0);
  // The 300 received join the 420 held since the install, and the received count returns to 0.
  EXPECT_EQ(getTotalCurrentPrestige(), 720);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(getProfiteMuliValue(n), 0) << n;
  }
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 0);
  EXPECT_FALSE(isAutoCollectFactory(0));
  EXPECT_EQ(getHowManyCoinToUpgrade_Floor(0, true), 4);
  // From here to the diamonds, the checks cover what a reset must keep: owned factories, the
  // current one, the buy setting and the diamond balance.
  EXPECT_TRUE(getFactoryStatus(1));
  EXPECT_EQ(getWhichFactory(), 1);
  EXPECT_EQ(getBuyMaxReachNo(), 1);
  EXPECT_EQ(getTotalDiamond(), 20);
  EXPECT_TRUE(engine::store().getBool("isFistTimeSetAllValue"));
}

// B is the accumulated multiplier when it is at least 1: 2.5 x 2 = 5 and 2.5 x 89006000000 = 222515000000.
INSTANTIATE_TEST_SUITE_P(Profits, PrestigeResetTest,
                         testing::Values(ResetCase{"TwoAndAHalf", 2.5, 5, 222515000000},
                                         ResetCase{"HalfScalesNothing", 0.5, 2, 89006000000},
                                         ResetCase{"ExactlyOne", 1.0, 2, 89006000000}),
                         testing_support::rowName);

// A new factory starts from the table's floors, lift and storage; the rest of the run stays.
TEST_F(StartingTableTest, FloorAndTransportResetKeepsBalancesStaffAndFactories) {
  WriteFirstInstallState();
  setProfit(2);
  INCTotalCoin(5000);
  setHowManyUnlockFactoryShuttor(4);
  setHowManyTimeUpgrade_Floor(3, 60);
  setPerItemFloorRewardPrize(0, 77);
  setAutoCollectFactory(0, true);
  // The transport values set here differ from the table's (999 against 10, 18 against 1), so each
  // check below shows a real rewrite.
  set_TotalTransportation_LiftCapacity(999);
  set_TotalTransportation_LiftCapacity_HowManyTimes(18);
  set_TotalTransportation_StorageExpandPrice(1234);
  set_TotalTransportation_StorageCapacity_HowManyTimes(7);
  setManagerLevel(0, 2, 5);
  setFactoryStatus(1, true);
  setWhichFactory(1);
  INCTotalReceivePrestige(300);

  ResetFloorsAndTransport();
  reopen();

  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 0);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(3), 0);
  EXPECT_FALSE(isAutoCollectFactory(0));
  EXPECT_EQ(getHowManyCoinToUpgrade_Floor(0, true), 4);
  // Rewards scaled by the multiplier 2 as the table scales them.
  EXPECT_EQ(getPerItemFloorRewardPrize(0), 4);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity(), 10);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 1);
  EXPECT_EQ(get_TotalTransportation_StorageExpandPrice(), 48);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity_HowManyTimes(), 1);
  // 150 from the install plus 5000 stay, where ResetAllData() would leave 100; the 300 received
  // prestige likewise stays unmoved.
  EXPECT_EQ(getTotalCoin(), 5150);
  EXPECT_EQ(getTotalDiamond(), 20);
  EXPECT_EQ(getTotalReceivePrestige(), 300);
  // The table would write level 1 here, so the 5 shows that staff rows were not rewritten.
  EXPECT_EQ(getManagerLevel(0, 2), 5);
  EXPECT_TRUE(getFactoryStatus(1));
  EXPECT_EQ(getWhichFactory(), 1);
}

struct RoundedLevelCase {
  const char* name;
  double stored;
  int rounded;
};

void PrintTo(const RoundedLevelCase& c, std::ostream* os) { *os << c.name; }

class RoundedLiftLevelTest : public state_test::StateTest, public testing::WithParamInterface<RoundedLevelCase> {};

TEST_P(RoundedLiftLevelTest, RoundsToTheNearestLevel) {
  // Written straight to the key as a Double, the type the table gives it, so fractional and
  // damaged levels can be tried.
  engine::store().setDouble("set_TotalTransportation_LiftCapacity_HowManyTimes", GetParam().stored);
  EXPECT_EQ(roundedLiftUpgradeCount(), GetParam().rounded);
}

// 19.49 goes down to 19 and 19.5 up to 20. NaN must give 0 and 1e300 the largest 32-bit int, since
// converting either directly to int is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Levels, RoundedLiftLevelTest,
                         testing::Values(RoundedLevelCase{"Whole", 20, 20}, RoundedLevelCase{"JustBelow", 19.9999, 20},
                                         RoundedLevelCase{"BelowHalf", 19.49, 19}, RoundedLevelCase{"Half", 19.5, 20},
                                         RoundedLevelCase{"NotANumber", std::nan(""), 0},
                                         RoundedLevelCase{"Huge", 1e300, 2147483647}),
                         testing_support::rowName);

// The first reset makes 420 + 300 = 720 and the second adds only the new 50, giving 770; moving
// the first 300 again would give 1070.
TEST_F(StartingTableTest, SecondResetMovesOnlyTheNewRunsPrestige) {
  WriteFirstInstallState();
  INCTotalReceivePrestige(300);
  ResetAllData();
  INCTotalReceivePrestige(50);
  ResetAllData();
  EXPECT_EQ(getTotalCurrentPrestige(), 770);
  EXPECT_EQ(getTotalReceivePrestige(), 0);
}

}  // namespace
