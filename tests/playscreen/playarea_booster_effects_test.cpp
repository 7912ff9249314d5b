// What Speed Up and Discount change and give back, with buys, milestones, rebuilds and a prestige reset
// in between, and the one-shot effects of the shop's permanent boosters.
#include "playarea_booster_fixture.h"
#include "support/row_name.h"

namespace playarea_test {
namespace {

class BoosterEffectsTest : public BoosterTest {
 protected:
  void SetUp() override {
    BoosterTest::SetUp();
    buildPlayarea();
  }
  // The kept duration as it is, even below 2 s. getDurationToMakeOneItem answers with at least 2
  // s, so the two differ for a floor stored at 1.6.
  static double storedCycle(int f) { return getStoredDurationToMakeOneItem(f); }
  static double price(int f) { return getHowManyCoinToUpgrade_Floor(f, true); }
};

// stored is written before the booster starts; during is what the floor reads while it runs: three
// quarters of stored, but at least 2 s. 12 gives 9, while 2.5 gives 1.875 and so reads 2.
struct SpeedCase {
  const char* name;
  double stored;
  double during;
};

class SpeedUpRestoreTest : public BoosterEffectsTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedUpRestoreTest, GivesBackExactlyTheTimeItReplaced) {
  const SpeedCase& c = GetParam();
  setDurationToMakeOneItem(3, c.stored);
  probe().BoosterStartCallBack(BoosterKind::SpeedUp);
  EXPECT_DOUBLE_EQ(getDurationToMakeOneItem(3), c.during);
  // The cut is a quarter of the time as read, not as stored: 12 s loses 3, and 1.6 s counts as 2
  // and loses 0.5.
  EXPECT_DOUBLE_EQ(getTimeDecreaseBooster(3), std::max(c.stored, 2.0) / 4);
  probe().BoosterEndCallBack(BoosterKind::SpeedUp);
  // Exact equality on the stored value: 1.6 must return as 1.6, not as the 2 s the other getter
  // would show, and 7.3 with no rounding left over.
  EXPECT_EQ(storedCycle(3), c.stored);
  EXPECT_EQ(getTimeDecreaseBooster(3), 0);
  EXPECT_EQ(getTimeDecreaseBoosterBase(3), 0);
  // The starting table's other floors are back too.
  EXPECT_EQ(storedCycle(9), 600);
}

// Below 2.67 s the cut time is read as 2 s: adding the cut back to that would give 2.5 s for a floor at
// the 2 s minimum and 2.625 s for one at 2.5 s.
INSTANTIATE_TEST_SUITE_P(
    Times, SpeedUpRestoreTest,
    testing::Values(SpeedCase{"AtTheTwoSecondMinimum", 2.0, 2.0}, SpeedCase{"TwoAndAHalfSeconds", 2.5, 2.0},
                    SpeedCase{"StoredBelowTheMinimum", 1.6, 2.0}, SpeedCase{"JustAboveTheLimit", 2.7, 2.025},
                    SpeedCase{"TwelveSeconds", 12.0, 9.0}, SpeedCase{"NotARoundNumber", 7.3, 5.475}),
    testing_support::rowName);

// Floor 0 starts at 4 s. A second cut would make it 2.25 instead of 3, and a second end that added
// 1 s again would leave 5 instead of 4.
TEST_F(BoosterEffectsTest, StartingTwiceCutsOnceAndEndingTwiceRestoresOnce) {
  probe().BoosterStartCallBack(BoosterKind::SpeedUp);
  probe().BoosterStartCallBack(BoosterKind::SpeedUp);
  EXPECT_EQ(getDurationToMakeOneItem(0), 3);
  probe().BoosterEndCallBack(BoosterKind::SpeedUp);
  probe().BoosterEndCallBack(BoosterKind::SpeedUp);
  EXPECT_EQ(getDurationToMakeOneItem(0), 4);
}

struct MilestoneCase {
  const char* name;
  int floor;
  double stored;
  double after;
};

class MilestoneDuringSpeedUpTest : public BoosterEffectsTest, public testing::WithParamInterface<MilestoneCase> {};

// The milestone falls inside the effect, so the end can neither write the old time back nor add
// the cut. For 10 s on floor 0 the booster leaves 7.5 and a 20 % milestone 6; adding 2.5 would
// give 8.5, and the right answer is 8.
TEST_P(MilestoneDuringSpeedUpTest, KeepsTheMilestonesCut) {
  const MilestoneCase& c = GetParam();
  setDurationToMakeOneItem(c.floor, c.stored);
  probe().BoosterStartCallBack(BoosterKind::SpeedUp);
  probe().MileStoneAchivedMessagePopup(c.floor);
  probe().BoosterEndCallBack(BoosterKind::SpeedUp);
  EXPECT_DOUBLE_EQ(storedCycle(c.floor), c.after);
}

// Floors 0..3 lose 20 % at a milestone, floors 4..9 25 %: what the milestone alone would have left.
INSTANTIATE_TEST_SUITE_P(Floors, MilestoneDuringSpeedUpTest,
                         testing::Values(MilestoneCase{"TenSecondsOnFloor0", 0, 10, 8},
                                         MilestoneCase{"TwentySecondsOnFloor6", 6, 20, 15},
                                         MilestoneCase{"NearTheMinimum", 1, 2.5, 2}),
                         testing_support::rowName);

TEST_F(BoosterEffectsTest, DiscountCutsEveryPriceAndGivesItBack) {
  setHowManyCoinToUpgrade_Floor(2, 1000);
  // 921.485 - 276.4455 + 276.4455 is 921.4850000000001: adding the 30 % back would not restore it.
  setHowManyCoinToUpgrade_Floor(3, 921.485);
  probe().BoosterStartCallBack(BoosterKind::Discount);
  EXPECT_EQ(price(2), 700);
  EXPECT_EQ(getDiscountOffer(2), 300);
  EXPECT_EQ(probe().floorUpgrades()[2].priceLabel->getString(), "$700.00");
  probe().BoosterEndCallBack(BoosterKind::Discount);
  EXPECT_EQ(price(2), 1000);
  EXPECT_EQ(price(3), 921.485);
  EXPECT_EQ(price(1), 74.74999845027924);
  EXPECT_EQ(getDiscountOffer(2), 0);
  EXPECT_EQ(probe().floorUpgrades()[2].priceLabel->getString(), "$1.0K");
}

// During the discount price(2) answers 700, so the rise stores 1050. The end has to undo the 30 %
// on the risen price, not put the earlier 1000 back.
TEST_F(BoosterEffectsTest, ABuyDuringDiscountKeepsItsPriceRise) {
  setHowManyCoinToUpgrade_Floor(2, 1000);
  setMultiplyValue(2, 1.5f);
  probe().BoosterStartCallBack(BoosterKind::Discount);
  // A single-level buy pays 700 and the one-level price becomes 700 x 1.5.
  setHowManyCoinToUpgrade_Floor(2, price(2) * 1.5);
  probe().BoosterEndCallBack(BoosterKind::Discount);
  // As if bought without the discount: 1000 x 1.5 (adding the 300 back would give 1350).
  EXPECT_DOUBLE_EQ(price(2), 1500);
}

TEST_F(BoosterEffectsTest, DiscountRecountsTheMaxAmountsAtItsStartAndEnd) {
  setBuyMaxReachNOINC(4);
  setHowManyCoinToUpgrade_Floor(0, 100);
  setMultiplyValue(0, 1.5f);
  DECTotalCoin(getTotalCoin() - 1000);
  playarea_->BuyNextValueChange();
  // 100 + 150 + 225 + 337.5 fit into 1000 coins.
  EXPECT_EQ(getMaxMultiplyValue(0), 4);
  // The fifth level would cost 506.25 and bring the sum to 1318.75, so counting stops at four.
  EXPECT_EQ(getMaxMultiplyCoin(0), 812.5);
  probe().BoosterStartCallBack(BoosterKind::Discount);
  // 70 + 105 + 157.5 + 236.25 + 354.375 do.
  EXPECT_EQ(getMaxMultiplyValue(0), 5);
  EXPECT_EQ(getMaxMultiplyCoin(0), 923.125);
  // Only the start of the label is compared, because 923.125 lies halfway between two cents and
  // the last digit depends on the rounding.
  EXPECT_EQ(probe().floorUpgrades()[0].priceLabel->getString().rfind("$923.1", 0), 0u);
  probe().BoosterEndCallBack(BoosterKind::Discount);
  EXPECT_EQ(getMaxMultiplyValue(0), 4);
  EXPECT_EQ(getMaxMultiplyCoin(0), 812.5);
  EXPECT_EQ(probe().floorUpgrades()[0].priceLabel->getString(), "$812.50");
}

// The reset comes 10 s into the effect and has to drop the recorded cut along with the old table.
// A leftover cut of 6.5 could otherwise be added to a floor that already reads 26.
TEST_F(BoosterEffectsTest, APrestigeResetDuringSpeedUpLeavesTheNewTableExact) {
  alignClock();
  SaveTimeForBooster(0);
  playarea_->BoosterUpdateTimer(BoosterKind::SpeedUp);
  EXPECT_EQ(getDurationToMakeOneItem(4), 19.5);
  advance(10);
  ResetAllData();
  EXPECT_EQ(getTimeDecreaseBooster(4), 0);
  EXPECT_EQ(getDurationToMakeOneItem(4), 26);
  // The reset replaces the scene; the booster still has 50 s and applies to the new table.
  buildPlayarea();
  EXPECT_EQ(getDurationToMakeOneItem(4), 19.5);
  // 10 s ran before the reset, so 50 of the 60 are left; the extra tenth carries the count past
  // the end.
  advance(50.1);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::SpeedUp));
  EXPECT_EQ(getDurationToMakeOneItem(4), 26);
}

TEST_F(BoosterEffectsTest, AProcessEndedDuringSpeedUpRestoresAtTheNextBuild) {
  stampSecondsAgo(0, 0);
  playarea_->BoosterUpdateTimer(BoosterKind::SpeedUp);
  EXPECT_EQ(getDurationToMakeOneItem(5), 66);
  // Moves the clock without running a frame, so the first screen gets no chance to end the
  // booster. An hour also outlasts the slot's five minutes, which is why no cooldown shows
  // afterwards.
  clock_->advanceSeconds(3600);
  buildPlayarea();
  EXPECT_EQ(getDurationToMakeOneItem(5), 88);
  EXPECT_FALSE(inCooldown(0));
}

struct PermanentCase {
  const char* name;
  PermanentBooster type;
};

class PermanentBoosterTest : public BoosterEffectsTest, public testing::WithParamInterface<PermanentCase> {};

// Each row checks all the effects, so a booster that also changed a neighbour's value fails. The
// changes are a tenth (12 to 10.8 s, 1000 to 900, lift 1.25 to 1.125, reward 4320 to 4752), except
// for the coins, which double, and the time travel popup.
TEST_P(PermanentBoosterTest, AppliesOnce) {
  const PermanentBooster type = GetParam().type;
  setHowManyCoinToUpgrade_Floor(3, 1000);
  const double coins = getTotalCoin();
  playarea_->PermenantBoosterStartCallBack(type);
  EXPECT_DOUBLE_EQ(getDurationToMakeOneItem(3), type == PermanentBooster::SpeedUp ? 10.8 : 12);
  EXPECT_EQ(price(3), type == PermanentBooster::DiscountOn ? 900 : 1000);
  EXPECT_EQ(getLiftSpeed(), type == PermanentBooster::LiftUp ? 1.125f : 1.25f);
  EXPECT_EQ(getTotalCoin(), type == PermanentBooster::MoneyMultiplier ? 2 * coins : coins);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(3), type == PermanentBooster::ProfitPlus ? 4752 : 4320);
  EXPECT_EQ(made(PlayareaPopup::TimeTravel), type == PermanentBooster::TomorrowCash ? 1 : 0);
  if (type == PermanentBooster::DiscountOn) {
    EXPECT_EQ(probe().floorUpgrades()[3].priceLabel->getString(), "$900.00");
  }
  if (type == PermanentBooster::ProfitPlus) {
    EXPECT_EQ(probe().floors()[3].rewardLabel->getString(), "$4.8K");
  }
}

INSTANTIATE_TEST_SUITE_P(Shop, PermanentBoosterTest,
                         testing::Values(PermanentCase{"SpeedUp", PermanentBooster::SpeedUp},
                                         PermanentCase{"DiscountOn", PermanentBooster::DiscountOn},
                                         PermanentCase{"LiftUp", PermanentBooster::LiftUp},
                                         PermanentCase{"MoneyMultiplier", PermanentBooster::MoneyMultiplier},
                                         PermanentCase{"ProfitPlus", PermanentBooster::ProfitPlus},
                                         PermanentCase{"TomorrowCash", PermanentBooster::TomorrowCash}),
                         testing_support::rowName);

// The shop booster credits the current total once more, and that credit goes through the running
// doubling: coins plus 2 x coins makes 3 x coins.
TEST_F(BoosterEffectsTest, TheMoneyMultiplierPaysThroughTheCoinMultiplier) {
  setTemporaryBooster(BoosterKind::Doubling, true);
  const double coins = getTotalCoin();
  playarea_->PermenantBoosterStartCallBack(PermanentBooster::MoneyMultiplier);
  EXPECT_EQ(getTotalCoin(), 3 * coins);
}

TEST_F(BoosterEffectsTest, TomorrowCashOpensThirtyMinutesOfTimeTravel) {
  playarea_->PermenantBoosterStartCallBack(PermanentBooster::TomorrowCash);
  engine::Node* travel = popupOf("TimeTravel");
  ASSERT_NE(travel, nullptr);
  EXPECT_EQ(travel->getLocalZOrder(), 1000);
  EXPECT_EQ(travel->getTag(), engine::Node::kNoTag);
  // One entry means the popup was configured once, with 30. The cast holds because the fixture
  // registered a FakePopup for this kind.
  EXPECT_EQ(static_cast<FakePopup*>(travel)->configuredWith, std::vector<int>{30});
}

// 20 s reads 15 under the booster, and the shop then takes a tenth. Adding the 5 s cut back to
// 13.5 would leave 18.5; the end must give 18, the stored 20 less a tenth.
TEST_F(BoosterEffectsTest, AShopSpeedUpDuringTheTemporaryOneIsKept) {
  setDurationToMakeOneItem(3, 20);
  probe().BoosterStartCallBack(BoosterKind::SpeedUp);
  playarea_->PermenantBoosterStartCallBack(PermanentBooster::SpeedUp);
  probe().BoosterEndCallBack(BoosterKind::SpeedUp);
  EXPECT_DOUBLE_EQ(storedCycle(3), 18);
}

}  // namespace
}  // namespace playarea_test
