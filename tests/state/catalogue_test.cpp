// The key catalogue: every accessor writes its key letter for letter with its type, reads back what it
// wrote, starts from the empty value on a fresh save, and makes its write durable by itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "state/catalogue.h"
#include "state_fixture.h"
#include "support/row_name.h"

namespace {

using engine::StoreType;

// One row for each accessor call under test. Values travel as double so that a single table can
// hold Bool, Integer, Float and Double keys; Bool getters are mapped to 1 and 0. The sample
// values, such as 7, 1.5 and -50, are exact in float as well, so the tests can compare with plain
// equality.
struct KeyCase {
  // Not read by the test body. It labels the row, so keep it unique within the table and made of
  // letters, digits and underscores, which is what GoogleTest accepts in parameter names.
  const char* name;
  std::function<void()> write;  // one call of the accessor under test
  // Spelled out by hand with its indices filled in, for example factory4Manager10Prize for factory
  // 4 and manager 10. Building it with the catalogue's own code would let a misspelt key pass
  // unnoticed.
  const char* key;
  StoreType type;
  std::function<double()> read;  // the matching getter
  // Zero in nearly every row. The exceptions come from getters with a higher floor: the cycle time
  // reads 2 and the maximum level count reads 1 when nothing is stored.
  double fresh;                  // what the getter gives on a fresh save
  double written;                // what it gives after the write
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface and not TestWithParam because StateTest already brings in testing::Test;
// TestWithParam would add a second copy of that base and make its members ambiguous.
class CatalogueKeyTest : public state_test::StateTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(CatalogueKeyTest, WritesItsKeyWithItsTypeDurably) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(c.read(), c.fresh);
  // Comes after the first read on purpose: it also shows that the getter does not create the key
  // as a side effect.
  EXPECT_FALSE(engine::store().hasKey(c.key));
  c.write();
  // No row expects String, so if typeOf returned true without filling in the type, the comparison
  // below would fail.
  StoreType type = StoreType::String;
  // Asks the store for the literal key. Setter and getter could share the same misspelling and
  // still agree with each other, and only this lookup would notice. It is fatal because the type
  // means nothing when the key is missing.
  ASSERT_TRUE(engine::store().typeOf(c.key, type)) << c.key << " was not written";
  EXPECT_EQ(type, c.type);
  EXPECT_EQ(c.read(), c.written);
  // The test itself never flushes, so the value can survive the reopen only if the accessor made
  // it durable.
  reopen();
  EXPECT_EQ(c.read(), c.written) << "write was not flushed";
}

// Adders start from the empty value, so adding 7 reads 7.
const KeyCase kKeyCases[] = {
    {"Coins", [] { INCTotalCoin(7); }, "GameTotalCoin", StoreType::Double, getTotalCoin, 0, 7},
    {"CoinsSpent", [] { INCTotalCoin(10), DECTotalCoin(7); }, "GameTotalCoin", StoreType::Double, getTotalCoin, 0, 3},
    {"Diamonds", [] { INCTotalDiamond(7); }, "GameTotalDiamond", StoreType::Double, getTotalDiamond, 0, 7},
    {"DiamondsSpent", [] { INCTotalDiamond(10), DECTotalDiamond(7); }, "GameTotalDiamond", StoreType::Double,
     getTotalDiamond, 0, 3},
    {"Coupons", [] { INCTotalCupan(7); }, "GameTotalCupan", StoreType::Double, getTotalCupan, 0, 7},
    {"CouponsSpent", [] { INCTotalCupan(10), DECTotalCupan(7); }, "GameTotalCupan", StoreType::Double, getTotalCupan, 0,
     3},
    {"HeldPrestige", [] { INCTotalCurrentPrestige(7); }, "GameTotalCurrentPrestige", StoreType::Double,
     getTotalCurrentPrestige, 0, 7},
    {"HeldPrestigeSpent", [] { INCTotalCurrentPrestige(10), DECTotalCurrentPrestige(7); }, "GameTotalCurrentPrestige",
     StoreType::Double, getTotalCurrentPrestige, 0, 3},
    {"ReceivedPrestige", [] { INCTotalReceivePrestige(7); }, "GameTotalReceivePrestige", StoreType::Double,
     getTotalReceivePrestige, 0, 7},
    {"Profit", [] { setProfit(1.5); }, "setProfit", StoreType::Float, [] { return double{getProfit()}; }, 0, 1.5},
    {"GameTime", [] { setTotalGameTime(7); }, "setTotalGameTime", StoreType::Double, getTotalGameTime, 0, 7},
    {"FactoryUnlocked", [] { setFactoryStatus(3, true); }, "factoryNumber3Unlocked", StoreType::Bool,
     [] { return (getFactoryStatus(3) ? 1.0 : 0.0); }, 0, 1},
    {"FactoryPrice", [] { setfactoryPrize(5, 7); }, "Factory5Prize", StoreType::Double, [] { return getfactoryPrize(5); },
     0, 7},
    {"WhichFactory", [] { setWhichFactory(3); }, "setWhichFactory", StoreType::Integer,
     [] { return double(getWhichFactory()); }, 0, 3},
    {"UnlockedFloors", [] { setHowManyUnlockFactoryShuttor(7); }, "setHowManyUnlockFactoryShuttor", StoreType::Integer,
     [] { return double(getHowManyUnlockFactoryShuttor()); }, 0, 7},
    {"UnlockPrice", [] { setLockShuttorPrize(7, 7); }, "setLockShuttorPrize7", StoreType::Double,
     [] { return getLockShuttorPrize(7); }, 0, 7},
    {"AutoCollect", [] { setAutoCollectFactory(7, true); }, "setAutoCollectFactory7", StoreType::Bool,
     [] { return (isAutoCollectFactory(7) ? 1.0 : 0.0); }, 0, 1},
    {"CycleTime", [] { setDurationToMakeOneItem(7, 7); }, "setDurationToMakeOneItem7", StoreType::Double,
     [] { return getDurationToMakeOneItem(7); }, 2, 7},
    {"ItemReward", [] { setPerItemFloorRewardPrize(7, 7); }, "setPerItemFloorRewardPrize7", StoreType::Double,
     [] { return getPerItemFloorRewardPrize(7); }, 0, 7},
    {"RewardIncrement", [] { setPerItemRewardINCVALUE(7, 7); }, "setPerFloorRewardINCVALUE7", StoreType::Double,
     [] { return getPerItemRewardINCVALUE(7); }, 0, 7},
    {"FloorMultiplier", [] { setProfiteMuliValue(7, 7); }, "setProfiteMuliValue7", StoreType::Integer,
     [] { return double(getProfiteMuliValue(7)); }, 0, 7},
    {"FloorLevel", [] { setHowManyTimeUpgrade_Floor(7, 7); }, "setHowManyTimeUpgrade_Store7", StoreType::Integer,
     [] { return double(getHowManyTimeUpgrade_Floor(7)); }, 0, 7},
    {"UpgradePrice", [] { setHowManyCoinToUpgrade_Floor(7, 7); }, "setHowManyCoinToUpgrade_Store7", StoreType::Double,
     [] { return getHowManyCoinToUpgrade_Floor(7, true); }, 0, 7},
    {"PriceFactor", [] { setMultiplyValue(7, 1.5f); }, "setMultiplyValue7", StoreType::Float,
     [] { return double{getMultiplyValue(7)}; }, 0, 1.5},
    {"MaxLevels", [] { setMaxMultiplyValue(7, 7); }, "setMaxMultiplyValue7", StoreType::Integer,
     [] { return double(getMaxMultiplyValue(7)); }, 1, 7},
    {"MaxPrice", [] { setMaxMultiplyCoin(7, 7); }, "setMaxMultiplyCoin7", StoreType::Double,
     [] { return getMaxMultiplyCoin(7); }, 0, 7},
    {"BuyMode", [] { setBuyMaxReachNOINC(3); }, "setBuyMaxReachNOINC", StoreType::Integer,
     [] { return double(getBuyMaxReachNo()); }, 0, 3},
    {"Discount", [] { setDiscountOffer(7, 7); }, "setDiscountOffer7", StoreType::Double,
     [] { return getDiscountOffer(7); }, 0, 7},
    {"SpeedBoost", [] { setTimeDecreaseBooster(7, 7); }, "setTimeDecreaseBooster7", StoreType::Double,
     [] { return getTimeDecreaseBooster(7); }, 0, 7},
    {"LiftSpeed", [] { setLiftSpeed(1.5f); }, "setLiftSpeed", StoreType::Float, [] { return double{getLiftSpeed()}; }, 0,
     1.5},
    {"LiftCapacity", [] { set_TotalTransportation_LiftCapacity(7); }, "set_TotalTransportation_LiftCapacity",
     StoreType::Double, get_TotalTransportation_LiftCapacity, 0, 7},
    {"LiftIncrement", [] { set_TotalTransportation_LiftCapacity_INC_Value(7); },
     "set_TotalTransportation_LiftCapacity_INC_Value", StoreType::Double,
     get_TotalTransportation_LiftCapacity_INC_Value, 0, 7},
    {"LiftPrice", [] { set_TotalTransportation_LiftUpgradePrice(7); }, "set_TotalTransportation_LiftUpgradePrice",
     StoreType::Double, get_TotalTransportation_LiftUpgradePrice, 0, 7},
    {"LiftLevel", [] { set_TotalTransportation_LiftCapacity_HowManyTimes(7); },
     "set_TotalTransportation_LiftCapacity_HowManyTimes", StoreType::Double,
     [] { return double(get_TotalTransportation_LiftCapacity_HowManyTimes()); }, 0, 7},
    {"StorageCapacity", [] { set_TotalTransportation_StorageCapacity(7); }, "set_TotalTransportation_StorageCapacity",
     StoreType::Double, get_TotalTransportation_StorageCapacity, 0, 7},
    {"StorageIncrement", [] { set_TotalTransportation_StorageCapacity_INC_Value(7); },
     "set_TotalTransportation_StorageCapacity_INC_Value", StoreType::Double,
     get_TotalTransportation_StorageCapacity_INC_Value, 0, 7},
    {"StoragePrice", [] { set_TotalTransportation_StorageExpandPrice(7); },
     "set_TotalTransportation_StorageExpandPrice", StoreType::Double, get_TotalTransportation_StorageExpandPrice, 0, 7},
    {"StorageLevel", [] { set_TotalTransportation_StorageCapacity_HowManyTimes(7); },
     "set_TotalTransportation_StorageCapacity_HowManyTimes", StoreType::Integer,
     [] { return double(get_TotalTransportation_StorageCapacity_HowManyTimes()); }, 0, 7},
    {"ManagerPrice", [] { setManagerPrize(4, 10, 7); }, "factory4Manager10Prize", StoreType::Double,
     [] { return getManagerPrize(4, 10); }, 0, 7},
    {"ManagerLevel", [] { setManagerLevel(4, 10, 7); }, "factory4Manager10Level", StoreType::Integer,
     [] { return double(getManagerLevel(4, 10)); }, 0, 7},
    {"ManagerTag", [] { setManagerTag(4, 10, 7); }, "factory4Manager10Tag", StoreType::Integer,
     [] { return double(getManagerTag(4, 10)); }, 0, 7},
    {"ManagerRow", [] { setManagerPosY(4, 10, -50); }, "factory4Manager10PosY", StoreType::Float,
     [] { return double{getManagerPosY(4, 10)}; }, 0, -50},
    {"TopManager", [] { setTopManager(4, 7); }, "factory4TopManager", StoreType::Integer,
     [] { return double(getTopManager(4)); }, 0, 7},
    {"BottomManager", [] { setBottomManager(4, 7); }, "factory4BottomManager", StoreType::Integer,
     [] { return double(getBottomManager(4)); }, 0, 7},
    {"MachinePrice", [] { setMachinePrize(4, 10, 7); }, "Factory4Product10Prize", StoreType::Double,
     [] { return getMachinePrize(4, 10); }, 0, 7},
    {"MachineLevel", [] { setMachineLevel(4, 10, 7); }, "Factory4Product10Level", StoreType::Integer,
     [] { return double(getMachineLevel(4, 10)); }, 0, 7},
    {"MachineTag", [] { setMachineTag(4, 10, 7); }, "Factory4Product10Tag", StoreType::Integer,
     [] { return double(getMachineTag(4, 10)); }, 0, 7},
    {"MachineRow", [] { setMachinePosY(4, 10, -50); }, "Factory4Product10PosY", StoreType::Float,
     [] { return double{getMachinePosY(4, 10)}; }, 0, -50},
    {"TopMachine", [] { setTopMachine(4, 7); }, "factory4TopMachine", StoreType::Integer,
     [] { return double(getTopMachine(4)); }, 0, 7},
    {"BottomMachine", [] { setBottomMachine(4, 7); }, "factory4BottomMachine", StoreType::Integer,
     [] { return double(getBottomMachine(4)); }, 0, 7},
    {"MentorPrice", [] { setMentorPrize(4, 10, 7); }, "Factory4Mentor10Prize", StoreType::Double,
     [] { return getMentorPrize(4, 10); }, 0, 7},
    {"MentorLevel", [] { setMentorLevel(4, 10, 7); }, "Factory4Mentor10Level", StoreType::Integer,
     [] { return double(getMentorLevel(4, 10)); }, 0, 7},
    {"MentorTag", [] { setMentorTag(4, 10, 7); }, "Factory4Mentor10Tag", StoreType::Integer,
     [] { return double(getMentorTag(4, 10)); }, 0, 7},
    {"TemporaryBooster", [] { setTemporaryBooster(BoosterKind::TimeTravel, true); }, "setTemporaryBooster3",
     StoreType::Bool, [] { return (getTemporaryBooster(BoosterKind::TimeTravel) ? 1.0 : 0.0); }, 0, 1},
    {"BoosterPrice", [] { setBoosterPrize(6, 7); }, "Booster6Prize", StoreType::Double,
     [] { return getBoosterPrize(6); }, 0, 7},
    {"BoosterLevel", [] { setBoosterLevel(6, 7); }, "Booster6Level", StoreType::Integer,
     [] { return double(getBoosterLevel(6)); }, 0, 7},
    {"BoosterTag", [] { setBoosterTag(6, 6); }, "Booster6Tag", StoreType::Integer,
     [] { return double(getBoosterTag(6)); }, 0, 6},
    {"FameCounter", [] { setCounterIncreaseOneFame(7); }, "setCounterIncreaseOneFame", StoreType::Integer,
     [] { return engine::store().getInteger("setCounterIncreaseOneFame") * 1.0; }, 0, 7},
    {"ContestEntries", [] { setContestEntryCounter(7); }, "ContestEntryCounter", StoreType::Integer,
     [] { return double(getContestEntryCounter()); }, 0, 7},
    {"ContestRound", [] { setCurrentContestRound(7); }, "CurrentContestRound", StoreType::Integer,
     [] { return double(getCurrentContestRound()); }, 0, 7},
    {"ContestReward", [] { setContestRewadValue(CurrencyKind::Coupons, 7); }, "RewardFor2",
     StoreType::Double, [] { return getContestRewadValue(CurrencyKind::Coupons); }, 0, 7},
    {"ContractsSigned", [] { setContractSignNumber(1); }, "HowManyTimesContractSigned", StoreType::Integer,
     [] { return double(getContractSignNumber()); }, 0, 1},
    {"RightAnswers", [] { setCommentRightANS(7); }, "setCommentRightANS", StoreType::Integer,
     [] { return double(getCommentRightANS()); }, 0, 7},
    {"CommentRow", [] { setCommentLayerPosiY(4, 7); }, "setCommentLayerPosiY4", StoreType::Float,
     [] { return double{getCommentLayerPosiY(4)}; }, 0, 7},
    {"CommentRound", [] { WhichCommentShow(3); }, "WhichCommentShow", StoreType::Integer,
     [] { return double(GetWhichCommentShow()); }, 0, 3},
    {"AchievementProgress", [] { addAchivementProgress(43, 7); }, "addAchivementProgress43", StoreType::Float,
     [] { return double{getAchivementProgress(43)}; }, 0, 7},
    {"MissionNumber", [] { setMissionCurrent(7); }, "setMissionCurrent", StoreType::Integer,
     [] { return double(getMissionCurrent()); }, 0, 7},
    {"MissionLastCoins", [] { setMissionLastMonearn(7); }, "MissionLastMonearn", StoreType::Double,
     getMissionLastMonearn, 0, 7},
    {"MissionLastLevel", [] { setMissionLastFloorUpgradeValue(7); }, "MissionLastFloorUpgradeValue",
     StoreType::Double, getMissionLastFloorUpgradeValue, 0, 7},
};

// The spending rows make two calls joined by a comma: 10 is credited, then 7 is spent, which
// leaves 3. Rows for limited values use samples inside their range, since 7 would be wrapped for
// the buy mode or pulled back for the factory index. The row positions use -50 to show that a
// negative position is kept as it is. Enum arguments become numbers in the key: Coupons gives
// RewardFor2 and TimeTravel gives setTemporaryBooster3.
INSTANTIATE_TEST_SUITE_P(Keys, CatalogueKeyTest, testing::ValuesIn(kKeyCases),
                         testing_support::rowName);

using CatalogueRuleTest = state_test::StateTest;

// Shared by the two wrapping suites below: stored goes straight into the save, delta goes through
// the accessor, and expected is what the getter then returns.
struct WrapCase {
  const char* name;
  // May lie outside the valid range, which is how a damaged save is imitated.
  int stored;
  // A step, not a new value: the accessors under test add it to what is stored, whatever their
  // names suggest.
  int delta;
  int expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// The two wrapping suites need separate fixture classes. INSTANTIATE_TEST_SUITE_P feeds its rows
// to each TEST_P of the named class, so a shared class would run buy-mode rows against the comment
// round.
class BuyModeWrapTest : public state_test::StateTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(BuyModeWrapTest, StepsThroughTheFiveModes) {
  // Written directly because the accessor can only add, and it would wrap the 7 of the last row
  // before the test began.
  engine::store().setInteger("setBuyMaxReachNOINC", GetParam().stored);
  setBuyMaxReachNOINC(GetParam().delta);
  EXPECT_EQ(getBuyMaxReachNo(), GetParam().expected);
}

// The sum wraps into 0 to 4. 4 + 1 = 5 becomes 0 and 4 + 2 = 6 becomes 1. 0 - 1 has to become 4,
// whereas the C++ remainder -1 % 5 is -1, so a bare % is not enough. The stored 7 is wrapped and
// not clamped: 7 + 1 = 8 gives 3, while clamping 7 to 4 first would give 0.
INSTANTIATE_TEST_SUITE_P(Modes, BuyModeWrapTest,
                         testing::Values(WrapCase{"MaxToX1", 4, 1, 0}, WrapCase{"X10ToMax", 3, 1, 4},
                                         WrapCase{"X1ToX2", 0, 1, 1}, WrapCase{"BackFromX1", 0, -1, 4},
                                         WrapCase{"TwoSteps", 4, 2, 1}, WrapCase{"CorruptSeven", 7, 1, 3}),
                         testing_support::rowName);

class CommentRoundWrapTest : public state_test::StateTest, public testing::WithParamInterface<WrapCase> {};

// WhichCommentShow with an argument moves the round on; GetWhichCommentShow only reads it.
TEST_P(CommentRoundWrapTest, StepsThroughTheSixRounds) {
  engine::store().setInteger("WhichCommentShow", GetParam().stored);
  WhichCommentShow(GetParam().delta);
  EXPECT_EQ(GetWhichCommentShow(), GetParam().expected);
}

// Here the range is 0 to 5: 5 + 1 = 6 becomes 0, 5 + 2 = 7 becomes 1, and 0 - 1 becomes 5. The
// step from 4 to 5 guards against wrapping one round too early.
INSTANTIATE_TEST_SUITE_P(Rounds, CommentRoundWrapTest,
                         testing::Values(WrapCase{"LastToFirst", 5, 1, 0}, WrapCase{"FourToFive", 4, 1, 5},
                                         WrapCase{"TwoSteps", 5, 2, 1}, WrapCase{"Back", 0, -1, 5}),
                         testing_support::rowName);

// Both setters change one shared count: right answers add to it and wrong answers subtract from
// it.
TEST_F(CatalogueRuleTest, WrongAnswersNeverLeaveRightAnswersBelowZero) {
  setCommentRightANS(1);
  setCommentWrongANS(3);
  // 1 - 3 would be -2, and the getter gives 0.
  EXPECT_EQ(getCommentRightANS(), 0);
  setCommentRightANS(5);
  setCommentWrongANS(2);
  // The debt is forgotten: 0 + 5 - 2 = 3. Had -2 been carried along, the result would be 1.
  EXPECT_EQ(getCommentRightANS(), 3);
  ResetCommentRightAns();
  EXPECT_EQ(getCommentRightANS(), 0);
}

// setLiftSpeed adds its argument. 1.0 - 10.0 = -9.0 reads as 0.25, and the next step of 0.5 starts
// from that floor and gives 0.75. Starting from -9.0 it would still read as 0.25. All these values
// are exact in float, so equality is a fair check.
TEST_F(CatalogueRuleTest, LiftSpeedNeverFallsBelowAQuarterSecond) {
  setLiftSpeed(1.0f);
  setLiftSpeed(-10.0f);
  EXPECT_EQ(getLiftSpeed(), 0.25f);
  setLiftSpeed(0.5f);
  EXPECT_EQ(getLiftSpeed(), 0.75f);
}

struct LiftSpeedCase {
  const char* name;
  // False leaves the key absent, which is not the same as storing 0; the stored field is then
  // ignored.
  bool set;
  float stored;
  float read;
  // Whether the first read should log a warning about the stored value.
  bool warned;
};

void PrintTo(const LiftSpeedCase& c, std::ostream* os) { *os << c.name; }

class LiftSpeedTest : public state_test::StateTest, public testing::WithParamInterface<LiftSpeedCase> {};

// The add starts from what the read gives: setting the speed to 1.0 from whatever is stored lands on 1.0.
TEST_P(LiftSpeedTest, TheAddStartsFromTheRead) {
  const LiftSpeedCase& c = GetParam();
  if (c.set) engine::store().setFloat("setLiftSpeed", c.stored);
  EXPECT_EQ(getLiftSpeed(), c.read);
  // Has to come before the add, while exactly one read has taken place, so the count belongs to
  // that read alone.
  EXPECT_EQ(logCount("setLiftSpeed holds"), c.warned ? 1 : 0);
  // The argument is worked out from the corrected read. With 0.1 stored the read gives 0.25 and
  // the step is 0.75; adding that to the raw 0.1 would end at 0.85, and adding anything to a
  // stored NaN would leave NaN.
  setLiftSpeed(1.0f - getLiftSpeed());
  // Looks at the raw value as well, because the getter could hide a wrong sum behind its floor.
  EXPECT_EQ(engine::store().getFloat("setLiftSpeed"), 1.0f);
  EXPECT_EQ(getLiftSpeed(), 1.0f);
}

// An unset key reads 0, which is below the floor, and gives no warning: a missing value is not
// treated as a damaged one. 0.25 itself belongs to the valid range. NaN needs its own row because
// it compares false with everything, so a simple "less than 0.25" test would let it through.
INSTANTIATE_TEST_SUITE_P(Stored, LiftSpeedTest,
                         testing::Values(LiftSpeedCase{"Unset", false, 0, 0, false},
                                         LiftSpeedCase{"BelowTheSlowest", true, 0.1f, 0.25f, true},
                                         LiftSpeedCase{"Slowest", true, 0.25f, 0.25f, false},
                                         LiftSpeedCase{"One", true, 1.0f, 1.0f, false},
                                         LiftSpeedCase{"NaN", true, std::numeric_limits<float>::quiet_NaN(), 0.25f,
                                                       true},
                                         LiftSpeedCase{"Negative", true, -3.0f, 0.25f, true}),
                         testing_support::rowName);

// 0.5 and -4 both read as 2.0, while 3.5 is above the floor and comes back unchanged. The last
// check reads the store directly to show that the setter kept the 0.5.
TEST_F(CatalogueRuleTest, CycleTimeReadsAtLeastTwoSeconds) {
  setDurationToMakeOneItem(0, 0.5);
  setDurationToMakeOneItem(1, 3.5);
  setDurationToMakeOneItem(2, -4);
  EXPECT_EQ(getDurationToMakeOneItem(0), 2.0);
  EXPECT_EQ(getDurationToMakeOneItem(1), 3.5);
  EXPECT_EQ(getDurationToMakeOneItem(2), 2.0);
  EXPECT_EQ(engine::store().getDouble("setDurationToMakeOneItem0"), 0.5) << "the rule applies on reading only";
}

// Both 0 and -3 read as 1, so callers of the getter do not have to handle a count of zero levels;
// 12 is passed through.
TEST_F(CatalogueRuleTest, MaxLevelsReadAtLeastOne) {
  setMaxMultiplyValue(0, 0);
  setMaxMultiplyValue(1, -3);
  setMaxMultiplyValue(2, 12);
  EXPECT_EQ(getMaxMultiplyValue(0), 1);
  EXPECT_EQ(getMaxMultiplyValue(1), 1);
  EXPECT_EQ(getMaxMultiplyValue(2), 12);
}

// The call with -2 has to leave the total alone, so it goes from 1.5 straight to 1.5 + 2.5 = 4.0.
// If the negative amount were added, the middle check would no longer read 1.5.
TEST_F(CatalogueRuleTest, ProfitAddsOnlyPositiveAmounts) {
  setProfit(1.5);
  setProfit(-2);
  EXPECT_EQ(getProfit(), 1.5f);
  setProfit(2.5);
  EXPECT_EQ(getProfit(), 4.0f);
}

// The balance may go below zero in the save; it reads as 0, and the next credit starts from there.
TEST_F(CatalogueRuleTest, SpendingMayLeaveANegativeBalanceThatReadsAsNothing) {
  INCTotalCoin(10);
  DECTotalCoin(25);
  // Read directly from the store, since the getter would show 0: 10 - 25 = -15 is what the save
  // holds.
  EXPECT_EQ(engine::store().getDouble("GameTotalCoin"), -15);
  EXPECT_EQ(getTotalCoin(), 0);
  INCTotalCoin(5);
  // 0 + 5, not -15 + 5 = -10, which would again read as 0 and swallow the credit.
  EXPECT_EQ(getTotalCoin(), 5);
  // The negative balance is met both by the getter and by the credit that follows, yet it is
  // reported just once.
  EXPECT_EQ(warnings().size(), 1u);
}

// The amount given to the level setter is multiplied by the current buy mode. A fresh save is in
// mode 0, so the first call selects mode 2, and 1 x 5 = 5 levels are added.
TEST_F(CatalogueRuleTest, FloorLevelGrowsByTheBuyAmount) {
  setBuyMaxReachNOINC(2);  // x5
  setHowManyTimeUpgrade_Floor(3, 1);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(3), 5);
  // The same argument as before, but it is added to the current mode: 2 + 2 = 4.
  setBuyMaxReachNOINC(2);  // MAX
  // In this mode the floor's own maximum takes the place of a fixed factor, so it has to be set
  // before the next upgrade: 5 + 1 x 17 = 22.
  setMaxMultiplyValue(3, 17);
  setHowManyTimeUpgrade_Floor(3, 1);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(3), 22);
}

// The key has type Double although it counts whole levels. 3.75 reads as 3, and adding 2 stores
// exactly 5.0; starting from the raw value would store 5.75.
TEST_F(CatalogueRuleTest, LiftLevelIsKeptWholeInADouble) {
  engine::store().setDouble("set_TotalTransportation_LiftCapacity_HowManyTimes", 3.75);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 3);
  set_TotalTransportation_LiftCapacity_HowManyTimes(2);
  EXPECT_EQ(engine::store().getDouble("set_TotalTransportation_LiftCapacity_HowManyTimes"), 5.0);
}

// Nothing is written between the second call and the reopen. A later accessor would flush the
// store and hide a setter that had failed to do so itself. The two calls add up to 2, which also
// shows that the setter counts and does not assign.
TEST_F(CatalogueRuleTest, ContractCountIsDurableWithoutAnotherWrite) {
  setContractSignNumber(1);
  setContractSignNumber(1);
  reopen();
  EXPECT_EQ(getContractSignNumber(), 2);
}

// Counters saturate instead of overflowing.
TEST_F(CatalogueRuleTest, IntegerAddersStopAtTheLimit) {
  // 2147483000 + 1000 = 2147484000 is 353 above the largest 32-bit value, 2147483647. Signed
  // overflow is undefined behaviour in C++, so the limit has to be applied without first computing
  // the sum in 32 bits.
  engine::store().setInteger("setProfiteMuliValue0", 2147483000);
  setProfiteMuliValue(0, 1000);
  EXPECT_EQ(getProfiteMuliValue(0), 2147483647);
}

// Like KeyCase, but it starts from a bad value placed in the store, so only the getter is
// exercised.
struct IndexCase {
  const char* name;
  const char* key;
  // Outside the valid range in every row; the test demands a warning, so a valid index would fail
  // here.
  int stored;
  std::function<int()> read;
  int expected;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class StoredIndexTest : public state_test::StateTest, public testing::WithParamInterface<IndexCase> {};

// A corrupt index in the save is pulled to the nearest valid one, with one warning however often it is read.
TEST_P(StoredIndexTest, OutOfRangeReadsAsNearestBoundAndWarnsOnce) {
  // Goes around the accessors to put the value in the save exactly as given.
  engine::store().setInteger(GetParam().key, GetParam().stored);
  EXPECT_EQ(GetParam().read(), GetParam().expected);
  // The second read is what tests the "once": a getter that warned on each read would leave two
  // lines.
  EXPECT_EQ(GetParam().read(), GetParam().expected);
  const auto lines = warnings();
  // Fatal, because the next line indexes lines[0], which does not exist when nothing was logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(GetParam().key), std::string::npos) << lines[0];
}

// Together the rows mark out the ranges: the factory index ends at 4, floors and the manager,
// machine and mentor slots and tags at 10, booster tags at 6 and comment rounds at 5. Most indices
// start at 0, but the mission floor starts at 1, so a stored 0 is already too low there and reads
// as 1. The tag rows use one factory and slot, and the key carries both numbers, as in
// Factory1Product3Tag.
INSTANTIATE_TEST_SUITE_P(
    Indices, StoredIndexTest,
    testing::Values(IndexCase{"FactoryTooHigh", "setWhichFactory", 9, getWhichFactory, 4},
                    IndexCase{"FactoryNegative", "setWhichFactory", -2, getWhichFactory, 0},
                    IndexCase{"UnlockedFloorsTooMany", "setHowManyUnlockFactoryShuttor", 14,
                              getHowManyUnlockFactoryShuttor, 10},
                    IndexCase{"TopManager", "factory2TopManager", 11, [] { return getTopManager(2); }, 10},
                    IndexCase{"BottomMachine", "factory0BottomMachine", -1, [] { return getBottomMachine(0); }, 0},
                    IndexCase{"MachineTag", "Factory1Product3Tag", 40, [] { return getMachineTag(1, 3); }, 10},
                    IndexCase{"MentorTag", "Factory1Mentor3Tag", -7, [] { return getMentorTag(1, 3); }, 0},
                    IndexCase{"ManagerTag", "factory1Manager3Tag", 12, [] { return getManagerTag(1, 3); }, 10},
                    IndexCase{"BoosterTag", "Booster3Tag", 8, [] { return getBoosterTag(3); }, 6},
                    IndexCase{"CommentRound", "WhichCommentShow", 6, GetWhichCommentShow, 5},
                    IndexCase{"MissionFloor", "setMission_Detail_FLOORNO", 0, getMission_Detail_FLOORNO, 1},
                    IndexCase{"ManagerMissionFloor", "setMission_Detail_MANAGER_ALLOT", 11,
                              getMission_Detail_MANAGER_ALLOT, 10}),
    testing_support::rowName);

// Selects the setter that plants the value, so that the key gets the same type its own accessor
// would give it.
enum class Stored { Double, Float, Integer };

// The wider counterpart of IndexCase: it covers amounts, times and levels as well, and it also
// holds valid rows, which must pass through without a warning.
struct TamperedCase {
  const char* name;
  const char* key;
  Stored type;
  // Held as double whatever the key's type and converted when it is stored, so Float and Integer
  // rows need values that survive the conversion.
  double stored;
  std::function<double()> read;
  // Also decides the kind of row: when it equals stored the value counts as valid and no warning
  // may appear.
  double expected;
};

void PrintTo(const TamperedCase& c, std::ostream* os) { *os << c.name; }

class TamperedValueTest : public state_test::StateTest, public testing::WithParamInterface<TamperedCase> {
 protected:
  // Plants the row's value without using the catalogue. Inside this class a plain store means this
  // method, so the engine's store has to be written as engine::store().
  void store(const TamperedCase& c) {
    switch (c.type) {
      case Stored::Double:
        engine::store().setDouble(c.key, c.stored);
        break;
      case Stored::Float:
        // The Float rows hold only NaN and 0.25. NaN stays NaN in the conversion and 0.25 is
        // exact, so nothing is lost.
        engine::store().setFloat(c.key, static_cast<float>(c.stored));
        break;
      case Stored::Integer:
        engine::store().setInteger(c.key, static_cast<std::int32_t>(c.stored));
        break;
    }
  }
};

// A value no game could have written reads as the nearest valid one, with one warning naming its key
// however often it is read; a valid value, boundaries included, reads as stored without a warning.
TEST_P(TamperedValueTest, ReadsAsTheNearestValidValueAndWarnsOnce) {
  const TamperedCase& c = GetParam();
  store(c);
  EXPECT_EQ(c.read(), c.expected);
  // Repeats the read so that the count below can tell one warning per value from one warning per
  // read.
  EXPECT_EQ(c.read(), c.expected);
  // NaN is unequal to everything, itself included, so NaN rows come out as invalid without a
  // special case.
  const bool valid = c.stored == c.expected;
  const auto lines = warnings();
  ASSERT_EQ(lines.size(), valid ? 0u : 1u);
  // For a valid row the list is empty, so lines[0] may be touched only on this branch.
  if (!valid) {
    // The " holds " after the key matters because some keys are the beginning of others: a warning
    // about set_TotalTransportation_LiftCapacity_INC_Value must not count as one about
    // set_TotalTransportation_LiftCapacity.
    EXPECT_NE(lines[0].find(std::string(c.key) + " holds "), std::string::npos) << lines[0];
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest finite double, used as the upper boundary: it has to be accepted where infinity is
// refused.
constexpr double kMaxDouble = std::numeric_limits<double>::max();

// Rows with Null in their name store NaN. Bad values mostly read as 0; the cycle time falls back
// to 2 and the lift speed to 0.25, their own floors. Infinity reads as 0 for the coin, price and
// capacity rows but as the largest finite double for the cycle time. There is no tolerance around
// zero: even -1e-300 counts as negative and is reported.
const TamperedCase kTamperedCases[] = {
    // Currencies
    {"CoinsNull", "GameTotalCoin", Stored::Double, kNaN, getTotalCoin, 0},
    {"CoinsNegative", "GameTotalCoin", Stored::Double, -1, getTotalCoin, 0},
    {"CoinsJustBelowZero", "GameTotalCoin", Stored::Double, -1e-300, getTotalCoin, 0},
    {"CoinsZero", "GameTotalCoin", Stored::Double, 0, getTotalCoin, 0},
    {"CoinsValid", "GameTotalCoin", Stored::Double, 59, getTotalCoin, 59},
    {"CoinsLargest", "GameTotalCoin", Stored::Double, kMaxDouble, getTotalCoin, kMaxDouble},
    {"CoinsInfinite", "GameTotalCoin", Stored::Double, kInf, getTotalCoin, 0},
    {"DiamondsNegative", "GameTotalDiamond", Stored::Double, -40, getTotalDiamond, 0},
    {"CouponsMinusInfinity", "GameTotalCupan", Stored::Double, -kInf, getTotalCupan, 0},
    {"HeldPrestigeNull", "GameTotalCurrentPrestige", Stored::Double, kNaN, getTotalCurrentPrestige, 0},
    {"ReceivedPrestigeNegative", "GameTotalReceivePrestige", Stored::Double, -3, getTotalReceivePrestige, 0},
    {"ProfitNull", "setProfit", Stored::Float, kNaN, [] { return double{getProfit()}; }, 0},
    {"GameTimeNegative", "setTotalGameTime", Stored::Double, -60, getTotalGameTime, 0},
    // Prices
    {"UnlockPriceNegative", "setLockShuttorPrize3", Stored::Double, -5, [] { return getLockShuttorPrize(3); },
     0},
    {"UpgradePriceNegative", "setHowManyCoinToUpgrade_Store0", Stored::Double, -100,
     [] { return getHowManyCoinToUpgrade_Floor(0, true); }, 0},
    {"MaxPriceNull", "setMaxMultiplyCoin2", Stored::Double, kNaN, [] { return getMaxMultiplyCoin(2); }, 0},
    {"ManagerPriceNegative", "factory0Manager1Prize", Stored::Double, -750,
     [] { return getManagerPrize(0, 1); }, 0},
    {"MachinePriceInfinite", "Factory1Product2Prize", Stored::Double, kInf,
     [] { return getMachinePrize(1, 2); }, 0},
    {"MentorPriceNull", "Factory0Mentor4Prize", Stored::Double, kNaN, [] { return getMentorPrize(0, 4); }, 0},
    {"BoosterPriceNegative", "Booster2Prize", Stored::Double, -188, [] { return getBoosterPrize(2); }, 0},
    {"FactoryPriceNegative", "Factory2Prize", Stored::Double, -1, [] { return getfactoryPrize(2); }, 0},
    {"LiftPriceNegative", "set_TotalTransportation_LiftUpgradePrice", Stored::Double, -30,
     get_TotalTransportation_LiftUpgradePrice, 0},
    {"StoragePriceNull", "set_TotalTransportation_StorageExpandPrice", Stored::Double, kNaN,
     get_TotalTransportation_StorageExpandPrice, 0},
    // Rewards
    {"RewardNegative", "setPerItemFloorRewardPrize0", Stored::Double, -3,
     [] { return getPerItemFloorRewardPrize(0); }, 0},
    {"RewardIncrementNull", "setPerFloorRewardINCVALUE1", Stored::Double, kNaN,
     [] { return getPerItemRewardINCVALUE(1); }, 0},
    {"ContestRewardNegative", "RewardFor1", Stored::Double, -2,
     [] { return getContestRewadValue(CurrencyKind::Diamonds); }, 0},
    // Capacities
    {"LiftCapacityNull", "set_TotalTransportation_LiftCapacity", Stored::Double, kNaN,
     get_TotalTransportation_LiftCapacity, 0},
    {"LiftCapacityNegative", "set_TotalTransportation_LiftCapacity", Stored::Double, -50,
     get_TotalTransportation_LiftCapacity, 0},
    {"LiftCapacityGainNegative", "set_TotalTransportation_LiftCapacity_INC_Value", Stored::Double, -1,
     get_TotalTransportation_LiftCapacity_INC_Value, 0},
    {"StorageCapacityInfinite", "set_TotalTransportation_StorageCapacity", Stored::Double, kInf,
     get_TotalTransportation_StorageCapacity, 0},
    {"StorageCapacityLargest", "set_TotalTransportation_StorageCapacity", Stored::Double, kMaxDouble,
     get_TotalTransportation_StorageCapacity, kMaxDouble},
    {"CycleInfinite", "setDurationToMakeOneItem1", Stored::Double, kInf, [] { return getDurationToMakeOneItem(1); },
     kMaxDouble},
    {"StorageCapacityGainNull", "set_TotalTransportation_StorageCapacity_INC_Value", Stored::Double, kNaN,
     get_TotalTransportation_StorageCapacity_INC_Value, 0},
    // Times
    {"CycleNull", "setDurationToMakeOneItem0", Stored::Double, kNaN,
     [] { return getDurationToMakeOneItem(0); }, 2},
    {"CycleShortest", "setDurationToMakeOneItem0", Stored::Double, 2,
     [] { return getDurationToMakeOneItem(0); }, 2},
    {"SpeedUpNegative", "setTimeDecreaseBooster4", Stored::Double, -1,
     [] { return getTimeDecreaseBooster(4); }, 0},
    {"DiscountNull", "setDiscountOffer4", Stored::Double, kNaN, [] { return getDiscountOffer(4); }, 0},
    {"LiftSpeedNull", "setLiftSpeed", Stored::Float, kNaN, [] { return double{getLiftSpeed()}; }, 0.25},
    {"LiftSpeedSlowest", "setLiftSpeed", Stored::Float, 0.25, [] { return double{getLiftSpeed()}; }, 0.25},
    // Counts and levels
    {"FloorLevelNegative", "setHowManyTimeUpgrade_Store0", Stored::Integer, -4,
     [] { return double(getHowManyTimeUpgrade_Floor(0)); }, 0},
    {"FloorLevelZero", "setHowManyTimeUpgrade_Store0", Stored::Integer, 0,
     [] { return double(getHowManyTimeUpgrade_Floor(0)); }, 0},
    {"FloorMultiplierNegative", "setProfiteMuliValue0", Stored::Integer, -2,
     [] { return double(getProfiteMuliValue(0)); }, 0},
    {"UnlockedFloorsNegative", "setHowManyUnlockFactoryShuttor", Stored::Integer, -3,
     [] { return double(getHowManyUnlockFactoryShuttor()); }, 0},
    {"ManagerLevelNegative", "factory0Manager0Level", Stored::Integer, -1,
     [] { return double(getManagerLevel(0, 0)); }, 0},
    {"MachineLevelNegative", "Factory0Product0Level", Stored::Integer, -9,
     [] { return double(getMachineLevel(0, 0)); }, 0},
    {"MentorLevelNegative", "Factory0Mentor0Level", Stored::Integer, -9,
     [] { return double(getMentorLevel(0, 0)); }, 0},
    {"BoosterLevelNegative", "Booster0Level", Stored::Integer, -1, [] { return double(getBoosterLevel(0)); },
     0},
    {"LiftLevelNegative", "set_TotalTransportation_LiftCapacity_HowManyTimes", Stored::Double, -3,
     [] { return double(get_TotalTransportation_LiftCapacity_HowManyTimes()); }, 0},
    {"StorageLevelNegative", "set_TotalTransportation_StorageCapacity_HowManyTimes", Stored::Integer, -1,
     [] { return double(get_TotalTransportation_StorageCapacity_HowManyTimes()); }, 0},
    {"ContestEntriesNegative", "ContestEntryCounter", Stored::Integer, -2,
     [] { return double(getContestEntryCounter()); }, 0},
    {"ContestRoundNegative", "CurrentContestRound", Stored::Integer, -1,
     [] { return double(getCurrentContestRound()); }, 0},
    {"ContractsNegative", "HowManyTimesContractSigned", Stored::Integer, -5,
     [] { return double(getContractSignNumber()); }, 0},
};

// Rows such as CoinsZero, CoinsLargest, CycleShortest and LiftSpeedSlowest sit exactly on a
// boundary and take the branch without a warning, so a limit that is too strict fails as surely as
// one that is too loose.
INSTANTIATE_TEST_SUITE_P(Values, TamperedValueTest, testing::ValuesIn(kTamperedCases),
                         testing_support::rowName);

TEST_F(CatalogueRuleTest, AdditionsStartFromTheNearestValidValue) {
  // NaN + 5 is NaN, so one bad value would spoil every later balance if the adder used it as it
  // is; the stored 5 shows that it began at 0.
  engine::store().setDouble("GameTotalCoin", std::numeric_limits<double>::quiet_NaN());
  INCTotalCoin(5);
  EXPECT_EQ(engine::store().getDouble("GameTotalCoin"), 5);
  engine::store().setInteger("setHowManyTimeUpgrade_Store2", -40);
  // A fresh save buys one level at a time, so this adds 1 to the corrected 0. From the raw -40 the
  // sum would be -39, and the getter would show 0.
  setHowManyTimeUpgrade_Floor(2, 1);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(2), 1);
}

struct PayCase {
  const char* name;
  double balance;
  double price;
  bool payable;
};

// Needs no saved state: canPayPrice gets both numbers as arguments, so the plain GoogleTest base
// is enough.
class PayPriceTest : public testing::TestWithParam<PayCase> {};

TEST_P(PayPriceTest, OnlyARealPriceTheBalanceCoversIsPaid) {
  EXPECT_EQ(canPayPrice(GetParam().balance, GetParam().price), GetParam().payable);
}

// The price must be finite, above zero and no greater than the balance. 100.00000000000001 is the
// next double after 100, and 5e-324 is the smallest positive one, so both edges are tested as
// closely as possible. The price of -3.4e6 shows why comparing with the balance is not enough: it
// is below 59 and would pass. An infinite price is refused even for the largest balance, while a
// price equal to that balance is paid.
INSTANTIATE_TEST_SUITE_P(
    Prices, PayPriceTest,
    testing::Values(PayCase{"Covered", 100, 50, true}, PayCase{"Exactly", 100, 100, true},
                    PayCase{"JustOver", 100, 100.00000000000001, false}, PayCase{"Smallest", 1, 5e-324, true},
                    PayCase{"Free", 100, 0, false}, PayCase{"Negative", 59, -3.4e6, false},
                    PayCase{"NotANumber", 100, kNaN, false}, PayCase{"Infinite", kMaxDouble, kInf, false},
                    PayCase{"LargestCovered", kMaxDouble, kMaxDouble, true},
                    PayCase{"NoBalance", kNaN, 10, false}),
    testing_support::rowName);

// 4 and 10 are the very values to which StoredIndexTest expects too-high indices to be pulled.
// Reading them must leave the log empty, which catches a limit that is off by one or a warning
// given at the boundary itself.
TEST_F(CatalogueRuleTest, InRangeIndicesReadAsStoredWithoutWarning) {
  setWhichFactory(4);
  setTopManager(0, 10);
  EXPECT_EQ(getWhichFactory(), 4);
  EXPECT_EQ(getTopManager(0), 10);
  EXPECT_TRUE(warnings().empty());
}

}  // namespace
