// Economy formulas: coin multiplier, income, buy amounts and prices, reward increment, fame and profit factor.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/store.h"
#include "state/catalogue.h"
#include "state_fixture.h"
#include "support/row_name.h"

namespace {

// One row sets the two coin boosters and gives the coin balance expected after a credit of 10.
// With both on the credit is 30, not 60: tripling takes the place of doubling rather than stacking
// on it.
struct CreditCase {
  const char* name;
  bool doubling;
  bool tripling;
  double credited;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// message. Without it the struct would be shown as raw bytes, so each row type below has its own
// overload in the same namespace.
void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

class CoinMultiplierTest : public state_test::StateTest, public testing::WithParamInterface<CreditCase> {};

// Diamonds are credited under the same boosters and must come out as a plain 10. The debit of 5 is
// also taken at face value: with doubling on, 20 coins become 15, not 10.
TEST_P(CoinMultiplierTest, MultipliesOnlyCoinCredits) {
  setTemporaryBooster(BoosterKind::Doubling, GetParam().doubling);
  setTemporaryBooster(BoosterKind::TripleProfit, GetParam().tripling);
  INCTotalCoin(10);
  INCTotalDiamond(10);
  EXPECT_EQ(getTotalCoin(), GetParam().credited);
  EXPECT_EQ(getTotalDiamond(), 10);
  DECTotalCoin(5);
  EXPECT_EQ(getTotalCoin(), GetParam().credited - 5);
}

INSTANTIATE_TEST_SUITE_P(Boosters, CoinMultiplierTest,
                         testing::Values(CreditCase{"None", false, false, 10}, CreditCase{"Doubling", true, false, 20},
                                         CreditCase{"Tripling", false, true, 30}, CreditCase{"Both", true, true, 30}),
                         testing_support::rowName);

// The largest finite double, written out: 1.7976931348623157e308.
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A row puts start under key, runs write and names the value and the warning expected afterwards.
// The write is a callable so that one test body can drive setters with different signatures, and
// so that a row can read the current balance at the moment of the write.
struct BalanceWriteCase {
  const char* name;
  const char* key;
  double start;
  std::function<void()> write;
  double stored;
  bool logged;
};

void PrintTo(const BalanceWriteCase& c, std::ostream* os) { *os << c.name; }

class BalanceWriteTest : public state_test::StateTest, public testing::WithParamInterface<BalanceWriteCase> {};

// What is stored is what a new process reads back: never infinite, never NaN.
TEST_P(BalanceWriteTest, StaysFiniteAndKeepsTheBalance) {
  // The start value goes straight into the store, so a row can begin at the very limit without
  // passing through the setters being tested. The callable must run after it, since several rows
  // compute their credit from the stored balance.
  const BalanceWriteCase& c = GetParam();
  engine::store().setDouble(c.key, c.start);
  engine::store().flush();
  c.write();
  reopen();
  EXPECT_EQ(engine::store().getDouble(c.key), c.stored);
  // The count is exact: a write that had to be corrected logs one warning, and a write that fits
  // logs none, even when it lands on the limit itself.
  EXPECT_EQ(warnings().size(), c.logged ? 1u : 0u);
}

// An overflow ends at the largest double with the matching sign, while NaN leaves the old balance
// in place, as no nearest value exists for it. 8e307 doubled is 1.6e308 and fits; 9e307 doubled is
// 1.8e308 and is cut to the limit. An infinite debit from 5 ends at the negative limit, so the
// balance is bounded at both ends. Spending the whole limit gives exactly 0 and needs no warning.
INSTANTIATE_TEST_SUITE_P(
    Limits, BalanceWriteTest,
    testing::Values(
        // "2X The Current Money": the balance credited to itself.
        BalanceWriteCase{"DoublingJustBelowTheLimit", "GameTotalCoin", 8e307, [] { INCTotalCoin(getTotalCoin()); }, 1.6e308,
                         false},
        BalanceWriteCase{"DoublingPastTheLimit", "GameTotalCoin", 9e307, [] { INCTotalCoin(getTotalCoin()); }, kLargest, true},
        BalanceWriteCase{"TriplingPastTheLimit", "GameTotalCoin", 7e307,
                         [] {
                           // The booster has to be on before the credit. The sum is then 7e307 + 3
                           // x 7e307 = 2.8e308, past the limit, whereas the unboosted 1.4e308
                           // would still fit.
                           setTemporaryBooster(BoosterKind::TripleProfit, true);
                           INCTotalCoin(getTotalCoin());
                         },
                         kLargest, true},
        BalanceWriteCase{"AtTheLimitAddingMore", "GameTotalDiamond", kLargest, [] { INCTotalDiamond(kLargest); }, kLargest,
                         true},
        BalanceWriteCase{"AnInfiniteCredit", "GameTotalCupan", 5, [] { INCTotalCupan(kInfinity); }, kLargest, true},
        BalanceWriteCase{"ANaNCredit", "GameTotalCoin", 100, [] { INCTotalCoinExact(std::nan("")); }, 100, true},
        BalanceWriteCase{"ANaNDebit", "GameTotalDiamond", 100, [] { DECTotalDiamond(std::nan("")); }, 100, true},
        BalanceWriteCase{"SpendingFromTheLimit", "GameTotalDiamond", kLargest, [] { DECTotalDiamond(kLargest); }, 0,
                         false},
        BalanceWriteCase{"AnInfiniteDebit", "GameTotalCurrentPrestige", 5, [] { DECTotalCurrentPrestige(kInfinity); },
                         -kLargest, true}),
    testing_support::rowName);

// A floor's reward and its increment: the floor upgrade adds to the reward, "Profit +10%" multiplies it.
INSTANTIATE_TEST_SUITE_P(
    FloorRewards, BalanceWriteTest,
    testing::Values(
        BalanceWriteCase{"RewardJustBelowTheLimit", "setPerItemFloorRewardPrize0", 0,
                         [] { setPerItemFloorRewardPrize(0, 1.5e308); }, 1.5e308, false},
        BalanceWriteCase{"RewardAtTheLimit", "setPerItemFloorRewardPrize3", 0,
                         [] { setPerItemFloorRewardPrize(3, kLargest); }, kLargest, false},
        // 1.7e308 * 10 already overflows, so the whole sum is infinite.
        BalanceWriteCase{"ProfitPlusPastTheLimit", "setPerItemFloorRewardPrize0", 1.7e308,
                         [] {
                           // The reward is read back from the store, so the expression starts from
                           // the row's 1.7e308. The setter receives a value that is already
                           // infinite and has to bring it back to the limit by itself.
                           const double reward = getPerItemFloorRewardPrize(0);
                           setPerItemFloorRewardPrize(0, reward + reward * 10 / 100);
                         },
                         kLargest, true},
        // One more level at the limit: the largest double plus 1e300 rounds to infinity.
        BalanceWriteCase{"UpgradePastTheLimit", "setPerItemFloorRewardPrize9", kLargest,
                         [] { setPerItemFloorRewardPrize(9, getPerItemFloorRewardPrize(9) + 1e300); }, kLargest, true},
        BalanceWriteCase{"ANaNReward", "setPerItemFloorRewardPrize0", 100,
                         [] { setPerItemFloorRewardPrize(0, std::nan("")); }, 100, true},
        BalanceWriteCase{"IncrementJustBelowTheLimit", "setPerFloorRewardINCVALUE0", 0,
                         [] { setPerItemRewardINCVALUE(0, 1.5e308); }, 1.5e308, false},
        BalanceWriteCase{"IncrementPastTheLimit", "setPerFloorRewardINCVALUE0", 0,
                         [] { setPerItemRewardINCVALUE(0, kInfinity); }, kLargest, true},
        BalanceWriteCase{"ANaNIncrement", "setPerFloorRewardINCVALUE0", 100,
                         [] { setPerItemRewardINCVALUE(0, std::nan("")); }, 100, true}),
    testing_support::rowName);

class ProfitSumTest : public state_test::StateTest {};

// The profit sum is stored as a float, so its limit is about 3.4e38 and not the double limit used
// above. 1e300 is an ordinary double but lies far outside the float range; the result must stay at
// the largest float instead of turning infinite.
TEST_F(ProfitSumTest, PastTheFloatRangeStopsAtTheLargestFloat) {
  engine::store().setFloat("setProfit", std::numeric_limits<float>::max());
  setProfit(1e300);
  EXPECT_EQ(getProfit(), std::numeric_limits<float>::max());
}

// The arrange step builds the factory for one row, and perSecond is the income expected from it.
// Anything a row doesn't arrange keeps the state the fixture starts with.
struct IncomeCase {
  const char* name;
  std::function<void()> arrange;
  double perSecond;
};

void PrintTo(const IncomeCase& c, std::ostream* os) { *os << c.name; }

class IncomeTest : public state_test::StateTest, public testing::WithParamInterface<IncomeCase> {};

// The expected income is a sum of quotients, so the comparison allows the few last-place units of
// rounding that EXPECT_DOUBLE_EQ accepts.
TEST_P(IncomeTest, SumsManagedOpenFloors) {
  GetParam().arrange();
  EXPECT_DOUBLE_EQ(getPerSecondCoin(), GetParam().perSecond);
}

// Gives floor n a manager, a reward and a cycle time, which together make it worth reward /
// cycleSeconds. It does not open the floor: the caller must also set an unlocked count greater
// than n, or the floor earns nothing.
void managedFloor(int n, double reward, double cycleSeconds) {
  setAutoCollectFactory(n, true);
  setPerItemFloorRewardPrize(n, reward);
  setDurationToMakeOneItem(n, cycleSeconds);
}

// Income is the sum over floors that are both open and managed, with a minimum of 4 for the total.
// A lone floor earning 2 / 4 = 0.5 is therefore raised to 4, and so is an empty factory. Ten
// floors at 30 / 6 = 5 each give 50, which shows that the minimum is not added on top.
INSTANTIATE_TEST_SUITE_P(
    Floors, IncomeTest,
    testing::Values(IncomeCase{"EmptyFactory", [] {}, 4},
                    // 10/5 + 40/2, the stored cycle of 1 s read as 2 s.
                    IncomeCase{"TwoManagers",
                               [] {
                                 // A count of 3 opens floors 0, 1 and 2. Floor 1 is open and has a
                                 // reward of 1000 but no manager, so it must add nothing to the
                                 // 22.
                                 setHowManyUnlockFactoryShuttor(3);
                                 managedFloor(0, 10, 5);
                                 managedFloor(2, 40, 1);
                                 setPerItemFloorRewardPrize(1, 1000);
                               },
                               22},
                    IncomeCase{"ManagerOnLockedFloor",
                               [] {
                                 // Floor 5 lies outside the three open floors. Were it counted,
                                 // its 1000 / 10 = 100 would replace the minimum of 4.
                                 setHowManyUnlockFactoryShuttor(3);
                                 managedFloor(5, 1000, 10);
                               },
                               4},
                    IncomeCase{"BelowTheFloorOfFour",
                               [] {
                                 setHowManyUnlockFactoryShuttor(1);
                                 managedFloor(0, 2, 4);
                               },
                               4},
                    // 9 / 2: just above the floor of four, which must not lift it.
                    IncomeCase{"JustAboveTheFloorOfFour",
                               [] {
                                 setHowManyUnlockFactoryShuttor(1);
                                 managedFloor(0, 9, 2);
                               },
                               4.5},
                    IncomeCase{"AllTenFloors",
                               [] {
                                 setHowManyUnlockFactoryShuttor(10);
                                 for (int n = 0; n < 10; ++n) managedFloor(n, 30, 6);
                               },
                               50}),
    testing_support::rowName);

// Modes 0 to 3 buy 1, 2, 5 and 10 levels, mode 4 buys the MAX count, and an unknown mode such as 9
// acts like a single level. The price of several levels is cost x factor x amount, for example
// 1000 x 1.5 x 2 = 3000 for X2. MAX ignores the factor and takes its own stored price.
struct PriceCase {
  const char* name;
  int mode;
  int maxLevels;
  float factor;
  bool single;
  int amount;    // levels bought
  double price;  // price of that purchase
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class PurchasePriceTest : public state_test::StateTest, public testing::WithParamInterface<PriceCase> {
 protected:
  // Floor 6 as the row gives it: one level costs 1000, a MAX buy 12345.
  static void setUpFloorSix(const PriceCase& c) {
    // The mode is written directly under its key, which lets a row store a value outside the known
    // modes.
    engine::store().setInteger("setBuyMaxReachNOINC", c.mode);
    setMaxMultiplyValue(6, c.maxLevels);
    setMultiplyValue(6, c.factor);
    setHowManyCoinToUpgrade_Floor(6, 1000);
    setMaxMultiplyCoin(6, 12345);
  }
};

// The single flag changes only the price, not the amount: X5Single still reports 5 levels but
// costs 1000. A MAX count of 0 is reported as 1 level while the MAX price of 12345 stays. Prices
// are compared exactly, because a rounding difference in the last digits is what the
// single-precision rows are there to catch.
TEST_P(PurchasePriceTest, FollowsTheBuyAmountRules) {
  const PriceCase& c = GetParam();
  setUpFloorSix(c);
  EXPECT_EQ(getBuyMaxMultiplyValue(6), c.amount);
  EXPECT_EQ(getHowManyCoinToUpgrade_Floor(6, c.single), c.price);
}

// The bulk query must agree with the one-floor query for the same row. A second floor with
// different values shows that each entry uses its own floor's cost, factor and MAX price.
TEST_P(PurchasePriceTest, AllFloorsAtOnceGiveEachFloorsPrice) {
  const PriceCase& c = GetParam();
  setUpFloorSix(c);
  // Floor 7 has a factor of 1 and no MAX price: 500 a level, 0 in MAX.
  setMultiplyValue(7, 1.0f);
  setHowManyCoinToUpgrade_Floor(7, 500);
  const std::array<double, kFloorCount> prices = getHowManyCoinToUpgrade_Floors(c.single);
  EXPECT_EQ(prices[6], c.price);
  // With a factor of 1 the multi-level price is simply 500 x amount, so X5 gives 2500. The single
  // flag is tested first because it wins over MAX as well. Floor 0 was given no cost and stays at
  // 0 in every mode.
  EXPECT_EQ(prices[7], c.single ? 500 : (c.mode == 4 ? 0 : 500.0 * c.amount));
  EXPECT_EQ(prices[0], 0);
}

// 1.2f = 10066330 x 2^-23; times 10 it falls exactly halfway between two floats and rounds to 12, where a
// double product would give 12000.000476837158. 1.07f x 10 rounds up to 10.700000762939453125.
INSTANTIATE_TEST_SUITE_P(
    Modes, PurchasePriceTest,
    testing::Values(PriceCase{"X1", 0, 0, 1.2f, false, 1, 1000}, PriceCase{"X2", 1, 0, 1.5f, false, 2, 3000},
                    PriceCase{"X5", 2, 0, 1.2f, false, 5, 6000}, PriceCase{"X5Single", 2, 0, 1.2f, true, 5, 1000},
                    PriceCase{"X10SinglePrecision", 3, 0, 1.2f, false, 10, 12000},
                    PriceCase{"X10RoundsUp", 3, 0, 1.07f, false, 10, 10700.000762939453125},
                    PriceCase{"Max", 4, 7, 1.2f, false, 7, 12345}, PriceCase{"MaxSingle", 4, 7, 1.2f, true, 7, 1000},
                    PriceCase{"MaxWithNoCount", 4, 0, 1.2f, false, 1, 12345},
                    PriceCase{"UnknownMode", 9, 7, 1.2f, false, 1, 1000}),
    testing_support::rowName);

// The increment is what the getter should return for a stored base of 60 and the given multiplier.
struct IncrementCase {
  const char* name;
  int multiplier;
  double increment;
};

void PrintTo(const IncrementCase& c, std::ostream* os) { *os << c.name; }

class RewardIncrementTest : public state_test::StateTest, public testing::WithParamInterface<IncrementCase> {};

// A multiplier takes effect from 2 upwards: 2 gives 120 and 5 gives 300. A stored 0 or -3 must
// leave the base at 60, otherwise the increment would vanish or turn negative.
TEST_P(RewardIncrementTest, CountsTheMultiplierFromTwo) {
  setPerItemRewardINCVALUE(3, 60);
  engine::store().setInteger("setProfiteMuliValue3", GetParam().multiplier);
  EXPECT_EQ(getPerItemRewardINCVALUE(3), GetParam().increment);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, RewardIncrementTest,
                         testing::Values(IncrementCase{"None", 0, 60}, IncrementCase{"One", 1, 60},
                                         IncrementCase{"Two", 2, 120}, IncrementCase{"Five", 5, 300},
                                         IncrementCase{"Negative", -3, 60}),
                         testing_support::rowName);

// The last field is the index of the last factory in the run that starts at factory 0, or -1 when
// factory 0 itself is locked.
struct OpenRunCase {
  const char* name;
  std::vector<int> unlocked;
  int last;
};

void PrintTo(const OpenRunCase& c, std::ostream* os) { *os << c.name; }

class WhichFactoryOpenTest : public state_test::StateTest, public testing::WithParamInterface<OpenRunCase> {};

// The result is neither a count nor the highest open index. With 0, 2 and 3 unlocked the run ends
// at 0, because the locked factory 1 breaks it.
TEST_P(WhichFactoryOpenTest, FindsTheEndOfTheUnbrokenRun) {
  for (const int f : GetParam().unlocked) setFactoryStatus(f, true);
  EXPECT_EQ(WhichFactoryOpen(), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Runs, WhichFactoryOpenTest,
                         testing::Values(OpenRunCase{"NoneOpen", {}, -1}, OpenRunCase{"FirstOnly", {0}, 0},
                                         OpenRunCase{"FirstThree", {0, 1, 2}, 2}, OpenRunCase{"Gap", {0, 2, 3}, 0},
                                         OpenRunCase{"All", {0, 1, 2, 3, 4}, 4},
                                         OpenRunCase{"FirstLocked", {1, 2}, -1}),
                         testing_support::rowName);

// The fame counter holds points already granted, so the same coins are worth less later in the
// run. With 10 coins a point and a counter of 100, 2005 coins pass 1000 + 10 x 100 = 2000 and earn
// 1 point; 1999 coins earn none.
struct FameCase {
  const char* name;
  double coins;
  double coinsPerFame;
  int granted;   // fame counter before the call
  int expected;  // points granted by the call
};

void PrintTo(const FameCase& c, std::ostream* os) { *os << c.name; }

class FameStepTest : public state_test::StateTest, public testing::WithParamInterface<FameCase> {};

// The largest passing step wins and the comparison is strict: at 10 coins a point, 11001 coins
// grant 1000 points, but exactly 11000 fall back to 250. A zero or negative coins-per-point value
// must grant nothing, although the bare comparison would let 1e30 coins pass.
TEST_P(FameStepTest, GrantsAtMostOneStep) {
  const FameCase& c = GetParam();
  setFactoryStatus(0, true);
  setfactoryPrize(0, 1000);
  engine::store().setDouble("GameTotalCoin", c.coins);
  engine::store().setDouble("setCoinDifferenceToIncreaseOneFame", c.coinsPerFame);
  engine::store().setInteger("setCounterIncreaseOneFame", c.granted);
  // A nonzero start shows that the points are added to the received prestige and don't overwrite
  // it. The counter and the prestige must rise by the same number.
  engine::store().setDouble("GameTotalReceivePrestige", 7);
  setTotalReceivedFame2Logic();
  EXPECT_EQ(engine::store().getInteger("setCounterIncreaseOneFame"), c.granted + c.expected);
  EXPECT_EQ(getTotalReceivePrestige(), 7 + c.expected);
}

// Reference price 1000 throughout; a step s passes when coins > 1000 + d x (c + s).
INSTANTIATE_TEST_SUITE_P(
    Steps, FameStepTest,
    testing::Values(FameCase{"CounterAloneGivesOne", 1020, 10, 0, 1}, FameCase{"AtTheReference", 1000, 10, 0, 0},
                    FameCase{"Thousand", 11001, 10, 0, 1000}, FameCase{"JustBelowThousand", 11000, 10, 0, 250},
                    FameCase{"TwoFifty", 3501, 10, 0, 250}, FameCase{"Five", 1500, 10, 0, 5},
                    FameCase{"Three", 1031, 10, 0, 3}, FameCase{"LaterInTheRun", 2005, 10, 100, 1},
                    FameCase{"BelowTheCounter", 1999, 10, 100, 0},
                    FameCase{"NoHeldPrestigeMarker", 1e30, 0, 0, 0}, FameCase{"NegativePerFame", 1e30, -10, 0, 0},
                    FameCase{"InfinitePerFame", 1e30, std::numeric_limits<double>::infinity(), 0, 0},
                    FameCase{"NaNPerFame", 1e30, std::numeric_limits<double>::quiet_NaN(), 0, 0}),
    testing_support::rowName);

using FameTest = state_test::StateTest;

// The price gap between the last open factory and the next one is divided by twice the held
// prestige, here 2 x 420 = 840.
TEST_F(FameTest, CoinsPerFamePointSpanTheNextFactory) {
  setFactoryStatus(0, true);
  setfactoryPrize(0, 200000000);
  setfactoryPrize(1, 690000000000000);
  engine::store().setDouble("GameTotalCurrentPrestige", 420);
  setCoinDifferenceToIncreaseOneFame();
  // (690000000000000 - 200000000) / 840 = 821428333333.33...
  EXPECT_NEAR(engine::store().getDouble("setCoinDifferenceToIncreaseOneFame"), 821428333333.3333, 1e-3);
}

// With factories 0 to 4 open, the next price is the one at index 5, so that entry must exist even
// though the run of open factories ends at 4. The result is (5000 - 1000) / (2 x 100) = 20.
TEST_F(FameTest, AllFactoriesOpenUseTheSixthPrice) {
  for (int f = 0; f < 5; ++f) setFactoryStatus(f, true);
  setfactoryPrize(4, 1000);
  setfactoryPrize(5, 5000);
  engine::store().setDouble("GameTotalCurrentPrestige", 100);
  setCoinDifferenceToIncreaseOneFame();
  EXPECT_EQ(engine::store().getDouble("setCoinDifferenceToIncreaseOneFame"), 20);
}

// With nothing held the quotient is infinite or NaN; then no fame is earned at all.
TEST_F(FameTest, NoHeldPrestigeGrantsNoFame) {
  // Both prices are 1000, so a held prestige of zero makes the quotient 0 / 0, which is NaN. The
  // two passes share one store; the second can still expect 0 received prestige because the first
  // granted none.
  for (const double held : {0.0, -5.0}) {
    setFactoryStatus(0, true);
    setfactoryPrize(0, 1000);
    setfactoryPrize(1, 1000);
    engine::store().setDouble("GameTotalCurrentPrestige", held);
    engine::store().setDouble("GameTotalCoin", 1e20);
    setCoinDifferenceToIncreaseOneFame();
    // The stored 0 marks that no fame can be earned. The 1e20 coins would pass even the largest
    // step, so only this marker keeps the grant at zero.
    EXPECT_EQ(engine::store().getDouble("setCoinDifferenceToIncreaseOneFame"), 0);
    setTotalReceivedFame2Logic();
    EXPECT_EQ(getTotalReceivePrestige(), 0) << "held " << held;
  }
  EXPECT_FALSE(warnings().empty());
}

TEST_F(FameTest, EachCallGrantsOneStepAndTheCounterKeepsGrowing) {
  setFactoryStatus(0, true);
  setfactoryPrize(0, 1000);
  engine::store().setDouble("setCoinDifferenceToIncreaseOneFame", 1);
  // 2002 coins are enough for the 1000 step and then for exactly one more point. On the second
  // call the step of 3 would need more than 1000 + 1 x 1003 = 2003.
  engine::store().setDouble("GameTotalCoin", 1000 + 1002);
  setTotalReceivedFame2Logic();  // the 1000 step needs more than 1000 + 1 x 1000
  setTotalReceivedFame2Logic();  // counter 1000: every step fails, the counter alone needs more than 2000
  EXPECT_EQ(engine::store().getInteger("setCounterIncreaseOneFame"), 1001);
  EXPECT_EQ(getTotalReceivePrestige(), 1001);
  // Reading again after the reopen checks that both grants reached the save file and not just the
  // values in memory.
  reopen();
  EXPECT_EQ(getTotalReceivePrestige(), 1001);
}

// The factor is received / (2 x held) + 1, kept between 1 and 4. For example, 1500 received with
// 500 held gives 1500 / 1000 + 1 = 2.5.
struct ProfitCase {
  const char* name;
  double received;
  double held;
  double factor;
};

void PrintTo(const ProfitCase& c, std::ostream* os) { *os << c.name; }

class ProfitFactorTest : public state_test::StateTest, public testing::WithParamInterface<ProfitCase> {};

// The lower bound matters for odd input: -300 received with 500 held would give 0.7 and cut the
// income, so it becomes 1. Nothing held also gives 1, where the division alone would yield
// infinity or NaN.
TEST_P(ProfitFactorTest, StaysBetweenOneAndFour) {
  // Both balances are set directly in the store, so the negative rows reach the formula exactly as
  // written.
  engine::store().setDouble("GameTotalReceivePrestige", GetParam().received);
  engine::store().setDouble("GameTotalCurrentPrestige", GetParam().held);
  EXPECT_DOUBLE_EQ(getIncreaseProfit(), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    Prestige, ProfitFactorTest,
    testing::Values(ProfitCase{"Capped", 3000, 500, 4}, ProfitCase{"ExactlyFour", 1500, 250, 4},
                    // 5000 / 1000 + 1 = 6 and 3001 / 1000 + 1 = 4.001: only the clamp brings them to 4.
                    ProfitCase{"WellAboveTheCap", 5000, 500, 4}, ProfitCase{"JustAboveTheCap", 3001, 500, 4},
                    ProfitCase{"JustBelowTheCap", 2999, 500, 3.999},
                    ProfitCase{"Half", 500, 500, 1.5}, ProfitCase{"TwoAndAHalf", 1500, 500, 2.5},
                    ProfitCase{"NothingReceived", 0, 500, 1}, ProfitCase{"NothingAtAll", 0, 0, 1},
                    ProfitCase{"NothingHeld", 100, 0, 1}, ProfitCase{"NegativeHeld", 100, -10, 1},
                    ProfitCase{"NegativeReceived", -300, 500, 1}),
    testing_support::rowName);

}  // namespace
