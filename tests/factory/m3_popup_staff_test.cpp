// Managers and machines: purchases, the queue of rows, take-all runs and their locks, and what a
// purchase does on the play screen.
#include <gtest/gtest.h>

#include <cmath>

#include "m3_popup_fixture.h"
#include "support/row_name.h"

namespace m3_test {
namespace {

// Follows manager and machine purchases from the tap to the saved state, the row pictures and the
// play screen. Both tabs obey the same rules with different balances, so a kind value chooses
// between coins with managers and prestige with machines, and many tests run for either. Charge,
// level and queue are saved at the press; the row pictures follow 0.2 s later. Single purchases
// and take-all runs lock each other out for set times, so the tests step exact numbers of frames.
// A bought row moves to the bottom of the list, and the top slot passes to the next row in the
// queue.
constexpr int kManagers = M3PopupProbe::kManagers;
constexpr int kMachines = M3PopupProbe::kMachines;

// The first manager's price in a new game.
constexpr double kFirstManagerPrice = 750;

class M3StaffTest : public M3PopupTest {
 protected:
  static double balance(int kind) { return kind == kManagers ? getTotalCoin() : getTotalCurrentPrestige(); }
  static void setBalance(int kind, double v) { kind == kManagers ? setCoins(v) : setPrestige(v); }
  static double priceOf(int kind, int s) { return kind == kManagers ? getManagerPrize(0, s) : getMachinePrize(0, s); }
  static void setPriceOf(int kind, int s, double price) {
    kind == kManagers ? setManagerPrize(0, s, price) : setMachinePrize(0, s, price);
  }
  static int levelOf(int kind, int s) { return kind == kManagers ? getManagerLevel(0, s) : getMachineLevel(0, s); }
  static float rowY(int kind, int s) { return kind == kManagers ? getManagerPosY(0, s) : getMachinePosY(0, s); }
  static int top(int kind) { return kind == kManagers ? getTopManager(0) : getTopMachine(0); }
  static int bottom(int kind) { return kind == kManagers ? getBottomManager(0) : getBottomMachine(0); }
  // Purchases made so far on a tab: every level above the first.
  static int purchases(int kind) {
    int n = 0;
    for (int s = 0; s < 10; ++s) n += levelOf(kind, s) - 1;
    return n;
  }
  // A single purchase and the 0.2 s its pictures take.
  void buy(int kind, int slot) {
    probe().pressRow(kind, slot);
    advance(0.25);
  }
  void tapTakeAll(int kind) { tapNode(probe().takeAllButton(kind)); }
  void showTab(M3Popup::Tab t) { tapNode(probe().tab(t)); }
};

// The growth limits are factors on the price of the bottom row, not on the bought row's own old
// price.
struct BuyCase {
  const char* name;
  int kind;
  int levelBefore;
  int multiplierAdded;
  const char* descriptionAfter;
  double growthLow, growthHigh;
};

class M3StaffBuyTest : public M3StaffTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(M3StaffBuyTest, TopRowPurchaseChargesAndSavesAtTheTapAndShowsAfter02Seconds) {
  const BuyCase& c = GetParam();
  if (c.kind == kManagers) {
    setManagerLevel(0, 0, c.levelBefore);
  } else {
    setMachineLevel(0, 0, c.levelBefore);
  }
  setHowManyUnlockFactoryShuttor(1);
  setBalance(c.kind, 1e12);
  ASSERT_NE(open(), nullptr);
  if (c.kind == kMachines) showTab(M3Popup::Tab::Prestige);
  const double price = priceOf(c.kind, 0);
  const double bottomPrice = priceOf(c.kind, 9);
  const int multiplier = getProfiteMuliValue(0);
  const std::string descriptionBefore = probe().description(c.kind, 0).getString();

  probe().pressRow(c.kind, 0);
  // What the save holds: a write not yet flushed is dropped by the reopening.
  reopenSave();
  EXPECT_DOUBLE_EQ(balance(c.kind), 1e12 - price);
  EXPECT_EQ(levelOf(c.kind, 0), c.levelBefore + 1);
  EXPECT_EQ(getProfiteMuliValue(0) - multiplier, c.multiplierAdded);
  EXPECT_GE(priceOf(c.kind, 0), bottomPrice * c.growthLow);
  EXPECT_LE(priceOf(c.kind, 0), bottomPrice * c.growthHigh);
  EXPECT_EQ(bottom(c.kind), 0);
  EXPECT_EQ(top(c.kind), 1);
  // Only the first manager makes the floor collect by itself.
  EXPECT_EQ(isAutoCollectFactory(0), c.kind == kManagers && c.levelBefore == 1);
  // The rows follow when the lock's 0.2 s are over (12 frames from the tap's frame).
  stepFrames(11);
  EXPECT_EQ(probe().description(c.kind, 0).getString(), descriptionBefore);
  stepFrames(1);
  EXPECT_EQ(probe().description(c.kind, 0).getString(), c.descriptionAfter);
  EXPECT_FLOAT_EQ(probe().row(c.kind, 0).getPositionY(), 112);
  EXPECT_EQ(probe().price(c.kind, 0).getString(), valueConverter(priceOf(c.kind, 0), false));
}

INSTANTIATE_TEST_SUITE_P(
    Staff, M3StaffBuyTest,
    testing::Values(BuyCase{"manager_first", kManagers, 1, 0, "1st Floor Earnings x2", 2.0, 2.2},
                    BuyCase{"manager_second", kManagers, 2, 2, "1st Floor Earnings x3", 2.0, 2.2},
                    BuyCase{"manager_fifth", kManagers, 5, 5, "1st Floor Earnings x6", 2.0, 2.2},
                    BuyCase{"machine_first", kMachines, 1, 2, "Family Car Earnings x3", 1.4, 1.6},
                    BuyCase{"machine_second", kMachines, 2, 3, "Family Car Earnings x4", 1.4, 1.6}),
    testing_support::rowName);

struct GrowthCase {
  const char* name;
  int kind;
  // A row bought first, which makes it the bottom row; -1 keeps the starting bottom row, slot 9.
  int boughtFirst;
  int slot;
  // The new price's range: the bottom row's 1,000 times 2.0 to 2.2 (managers) or 1.4 to 1.6 (machines).
  double low, high;
};

class M3StaffGrowthTest : public M3StaffTest, public testing::WithParamInterface<GrowthCase> {};

// The new price follows the bottom row's price as it was before the buy, never the bought row's own
// (100) or that of any other row (1,000,000).
TEST_P(M3StaffGrowthTest, TheNewPriceGrowsFromTheBottomRowsPrice) {
  const GrowthCase& c = GetParam();
  setBalance(c.kind, 1e12);
  ASSERT_NE(open(), nullptr);
  if (c.kind == kMachines) showTab(M3Popup::Tab::Prestige);
  if (c.boughtFirst >= 0) buy(c.kind, c.boughtFirst);
  const int bottomSlot = bottom(c.kind);
  ASSERT_EQ(bottomSlot, c.boughtFirst >= 0 ? c.boughtFirst : 9);
  for (int s = 0; s < 10; ++s) setPriceOf(c.kind, s, 1e6);
  setPriceOf(c.kind, c.slot, 100);
  setPriceOf(c.kind, bottomSlot, 1000);
  buy(c.kind, c.slot);
  EXPECT_GE(priceOf(c.kind, c.slot), c.low);
  EXPECT_LE(priceOf(c.kind, c.slot), c.high);
}

INSTANTIATE_TEST_SUITE_P(
    Staff, M3StaffGrowthTest,
    testing::Values(GrowthCase{"ManagerTopRowFromTheStartingBottomRow", kManagers, -1, 0, 2000, 2200},
                    GrowthCase{"ManagerBottomRowFromItsOwnPrice", kManagers, -1, 9, 2000, 2200},
                    GrowthCase{"ManagerTopRowFromTheRowBoughtLast", kManagers, 4, 0, 2000, 2200},
                    GrowthCase{"MachineTopRowFromTheStartingBottomRow", kMachines, -1, 0, 1400, 1600},
                    GrowthCase{"MachineMiddleRowFromTheRowBoughtLast", kMachines, 7, 3, 1400, 1600}),
    testing_support::rowName);

TEST_F(M3StaffTest, NewGameTexts) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(probe().description(kManagers, 0).getString(), "Auto Collect For 1st Floor");
  EXPECT_EQ(probe().description(kManagers, 9).getString(), "Auto Collect For 10th Floor");
  EXPECT_EQ(probe().description(kMachines, 0).getString(), "Family Car Earnings x2");
  EXPECT_EQ(probe().description(kMachines, 9).getString(), "Bullet Train Earnings x2");
  EXPECT_EQ(probe().price(kManagers, 0).getString(), "750");
  EXPECT_EQ(probe().price(kManagers, 1).getString(), "15.0K");
}

// Rows start at 1570 - 162 s; the list keeps them at 112 + 162 k.
TEST_F(M3StaffTest, BuyingAMiddleRowLiftsTheRowsBelowAndKeepsTheTop) {
  setCoins(1e12);
  ASSERT_NE(open(), nullptr);
  buy(kManagers, 4);
  // Slot 4 leaves 922 for the bottom at 112. The five rows that were below it rise by 162 each,
  // slot 5 from 760 to 922 and slot 9 from 112 to 274, while slots 0 to 3 stay.
  const float expected[10] = {1570, 1408, 1246, 1084, 112, 922, 760, 598, 436, 274};
  for (int s = 0; s < 10; ++s) EXPECT_FLOAT_EQ(getManagerPosY(0, s), expected[s]) << s;
  EXPECT_EQ(getTopManager(0), 0);
  EXPECT_EQ(getBottomManager(0), 4);
  EXPECT_FLOAT_EQ(probe().row(kManagers, 4).getPositionY(), 112);
  EXPECT_FLOAT_EQ(probe().row(kManagers, 5).getPositionY(), 922);
}

TEST_F(M3StaffTest, SecondRowThenTopRowMakesTheThirdRowTheTop) {
  setCoins(1e12);
  ASSERT_NE(open(), nullptr);
  buy(kManagers, 1);
  buy(kManagers, 0);
  // Slot 1 already left for the bottom, so the top passes over it to slot 2, now the highest row.
  EXPECT_EQ(getTopManager(0), 2);
  EXPECT_EQ(getBottomManager(0), 0);
  // Slot 1 first fell to 112 and was lifted by one place when slot 0 went below it: 112 + 162 =
  // 274.
  EXPECT_FLOAT_EQ(getManagerPosY(0, 1), 274);
}

TEST_F(M3StaffTest, TopRowSlot9HandsTheTopToSlot0) {
  setPrestige(1e15);
  ASSERT_NE(open(), nullptr);
  // Buys the top row nine times, which walks the top from slot 0 to slot 9.
  for (int s = 0; s < 9; ++s) buy(kMachines, s);
  ASSERT_EQ(getTopMachine(0), 9);
  buy(kMachines, 9);
  EXPECT_EQ(getTopMachine(0), 0);
  EXPECT_EQ(getBottomMachine(0), 9);
  // A full round restores the starting order. Slot s drops to 112 and is lifted by the 9 - s
  // purchases after it, which gives 1570 - 162 s again.
  for (int s = 0; s < 10; ++s) EXPECT_FLOAT_EQ(getMachinePosY(0, s), static_cast<float>(1570 - 162 * s)) << s;
}

TEST_F(M3StaffTest, TakeAllBuysWhileTheBalanceLastsAndShowsTheTotalOfAffordableRows) {
  setManagerPrize(0, 0, 600);
  setManagerPrize(0, 1, 900);
  // 1000 covers either row alone but not both. The label therefore promises 1500, while the run
  // buys the first for 600 and stops with 400 left, short of 900.
  setCoins(1000);
  ASSERT_NE(open(), nullptr);
  // Each row the balance covers on its own counts: 600 + 900.
  EXPECT_EQ(probe().takeAllLabel(kManagers).getString(), "Use $1.5K To Purchase All Managers In A Single Tap");
  EXPECT_EQ(probe().takeAllButton(kManagers).describeContent(), "M3TakeBTN.png");
  tapTakeAll(kManagers);
  advance(1.0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 400);
  EXPECT_EQ(getManagerLevel(0, 0), 2);
  EXPECT_EQ(getManagerLevel(0, 1), 1);
  EXPECT_EQ(probe().takeAllLabel(kManagers).getString(), "Use $0 To Purchase All Managers In A Single Tap");
  EXPECT_EQ(probe().takeAllButton(kManagers).describeContent(), "M3TakeBTN_1.png");
}

TEST_F(M3StaffTest, TakeAllWithMixedAffordabilityStopsAtTheFirstRowTheRestCannotPay) {
  // Exactly the first two prices plus 50, so the run pays 750 and 15000 and meets the third row
  // with 50 left.
  setCoins(750 + 15000 + 50);
  ASSERT_NE(open(), nullptr);
  tapTakeAll(kManagers);
  advance(1.0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 50);
  EXPECT_EQ(purchases(kManagers), 2);
  EXPECT_EQ(getTopManager(0), 2);
}

TEST_F(M3StaffTest, TakeAllBuysTenPerTapAndASecondTapAfterTheBusyTimeGoesOn) {
  setPrestige(1e15);
  ASSERT_NE(open(), nullptr);
  showTab(M3Popup::Tab::Prestige);
  tapTakeAll(kMachines);
  // Ten steps 0.1 s apart; the button is busy 0.5 s after the last.
  advance(1.2);
  EXPECT_EQ(purchases(kMachines), 10);
  tapTakeAll(kMachines);
  advance(0.2);
  EXPECT_EQ(purchases(kMachines), 10);
  advance(0.2);
  tapTakeAll(kMachines);
  advance(0.05);
  EXPECT_EQ(purchases(kMachines), 11);
  EXPECT_GE(getTotalCurrentPrestige(), 0);
}

TEST_F(M3StaffTest, TakeAllWaitsForASingleBuysPicturesAndASingleBuyWaitsSevenSecondsForTakeAll) {
  setCoins(1e12);
  ASSERT_NE(open(), nullptr);
  probe().pressRow(kManagers, 0);
  // Falls within the 0.2 s of the single purchase and is dropped. The same tap 0.25 s later starts
  // a run of ten, which makes 11 with the first purchase.
  tapTakeAll(kManagers);
  advance(0.15);
  EXPECT_EQ(purchases(kManagers), 1);
  advance(0.1);
  tapTakeAll(kManagers);
  advance(1.2);
  EXPECT_EQ(purchases(kManagers), 11);

  // 7 s from the take-all tap (420 frames), single purchases wait; counted from here: 1.2 s gone.
  const int slot = getTopManager(0);
  // 1.2 s are 72 frames, so this stops at frame 419 after the take-all tap. The press there is
  // refused, and one frame later it is accepted.
  stepFrames(420 - 72 - 1);
  probe().pressRow(kManagers, slot);
  EXPECT_EQ(purchases(kManagers), 11);
  stepFrames(1);
  probe().pressRow(kManagers, slot);
  EXPECT_EQ(purchases(kManagers), 12);
}

// Every 2 s the manager rows are judged again, without their total; the Prestige rows are not.
TEST_F(M3StaffTest, ManagerRowsFollowTheCoinsEveryTwoSecondsWithoutTheTakeAllTotal) {
  setCoins(0);
  setPrestige(0);
  ASSERT_NE(open(), nullptr);
  setCoins(1000);
  setPrestige(1000);
  advance(2.0);
  EXPECT_EQ(probe().row(kManagers, 0).getActionTag(), 0);
  EXPECT_EQ(probe().row(kManagers, 0).describeContent(), "M3ManagerPanel_1.png");
  EXPECT_DOUBLE_EQ(probe().takeAllTotal(kManagers), 0);
  EXPECT_EQ(probe().row(kMachines, 0).getActionTag(), M3Popup::kNotBuyable);
  // The Prestige mark follows all the same.
  EXPECT_TRUE(probe().mark(M3Popup::Tab::Prestige).isVisible());
}

TEST_F(M3StaffTest, AStaleLookChargesNothingTheBalanceCannotPay) {
  setCoins(1e12);
  ASSERT_NE(open(), nullptr);
  ASSERT_NE(probe().row(kManagers, 0).getActionTag(), M3Popup::kNotBuyable);
  // Spent elsewhere since the rows were judged.
  setCoins(700);
  // Both ways of buying are tried while the row still looks affordable from 1e12; each has to
  // compare 750 with the 700 really there. Afterwards the row must also have lost its buyable
  // look.
  tapTakeAll(kManagers);
  probe().pressRow(kManagers, 0);
  advance(1.0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 700);
  EXPECT_EQ(purchases(kManagers), 0);
  EXPECT_EQ(probe().row(kManagers, 0).getActionTag(), M3Popup::kNotBuyable);
}

struct TamperedStaffPriceCase {
  const char* name;
  int kind;
  double storedPrice;
};

class M3TamperedStaffPriceTest : public M3StaffTest, public testing::WithParamInterface<TamperedStaffPriceCase> {};

// A price from a tampered or damaged save buys nothing: not for free, and not as income.
TEST_P(M3TamperedStaffPriceTest, RowCannotBeBought) {
  const TamperedStaffPriceCase& c = GetParam();
  setBalance(c.kind, 59);
  engine::store().setDouble(c.kind == kManagers ? "factory0Manager0Prize" : "Factory0Product0Prize", c.storedPrice);
  ASSERT_NE(open(), nullptr);
  if (c.kind == kMachines) showTab(M3Popup::Tab::Prestige);
  EXPECT_EQ(probe().row(c.kind, 0).getActionTag(), M3Popup::kNotBuyable);
  probe().pressRow(c.kind, 0);
  advance(1.0);
  EXPECT_DOUBLE_EQ(balance(c.kind), 59);
  EXPECT_EQ(purchases(c.kind), 0);
}

INSTANTIATE_TEST_SUITE_P(Prices, M3TamperedStaffPriceTest,
                         testing::Values(TamperedStaffPriceCase{"ManagerNegative", kManagers, -750},
                                         TamperedStaffPriceCase{"ManagerZero", kManagers, 0},
                                         TamperedStaffPriceCase{"MachineNotANumber", kMachines, std::nan("")}),
                         testing_support::rowName);

TEST_F(M3StaffTest, RemovalRightAfterABuyKeepsTheChargeAndThePurchase) {
  setCoins(1000);
  setHowManyUnlockFactoryShuttor(1);
  ASSERT_NE(open(), nullptr);
  probe().pressRow(kManagers, 0);
  // The factory thumb replaces the popup before its pictures followed.
  tapNode(*findContent(*playarea_, "BP_Thumb_1.png"));
  stepFrames(1);
  ASSERT_FALSE(staffPopupOpen());
  // Runs past the moment the row pictures were due. 1000 - 750 = 250 and the new queue must stand,
  // although the popup that sold the manager no longer exists.
  advance(1.0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 250);
  EXPECT_EQ(getManagerLevel(0, 0), 2);
  EXPECT_EQ(getBottomManager(0), 0);
  EXPECT_TRUE(isAutoCollectFactory(0));
}

// Floor 0's manager figure on the play screen (its skeleton "Manager1").
engine::Node* managerFigure(const engine::Node& root) {
  // Searches depth first and returns the first match, or null when there is none. Only the start
  // of the description is compared, because the skin's name can appear in it as well.
  for (const engine::Ref<engine::Node>& child : root.getChildren()) {
    if (child->describeContent().rfind("Manager1.json", 0) == 0) return child.get();
    if (engine::Node* found = managerFigure(*child)) return found;
  }
  return nullptr;
}

TEST_F(M3StaffTest, AManagedFloorCollectsByItselfOnThePlayScreen) {
  setCoins(1e9);
  setHowManyUnlockFactoryShuttor(1);
  ASSERT_NE(open(), nullptr);
  engine::Node* figure = managerFigure(*playarea_);
  ASSERT_NE(figure, nullptr);
  EXPECT_FALSE(figure->isVisible());
  ASSERT_FALSE(PlayareaProbe(*playarea_).isFloorProducing(0));
  buy(kManagers, 0);
  EXPECT_TRUE(PlayareaProbe(*playarea_).isFloorProducing(0));
  EXPECT_TRUE(figure->isVisible());
  // Floor 0's cycle is 4 s: three cycles later it still runs, each restarted without a tap.
  advance(13);
  EXPECT_TRUE(PlayareaProbe(*playarea_).isFloorProducing(0));
  // The second manager of the floor changes the figure's skin.
  buy(kManagers, 0);
  EXPECT_NE(figure->describeContent().find("Skin2"), std::string::npos) << figure->describeContent();
}

TEST_F(M3StaffTest, WithoutThePlayScreenNothingIsBought) {
  setCoins(1e12);
  setPrestige(1e12);
  setCoupons(100);
  // The popup is placed in a scene of its own without a play screen, although the balances would
  // pay for everything tried below.
  engine::Ref<engine::Scene> scene = engine::Scene::create();
  engine::Ref<M3Popup> popup = M3Popup::create();
  ASSERT_NE(popup, nullptr);
  scene->addChild(popup);
  director().runWithScene(scene);
  stepFrames(1);
  M3PopupProbe bare(*popup);
  bare.pressRow(kManagers, 0);
  bare.pressRow(kMachines, 0);
  bare.pressCard(0);
  tapNode(bare.takeAllButton(kManagers));
  advance(1.0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 1e12);
  EXPECT_DOUBLE_EQ(getTotalCurrentPrestige(), 1e12);
  EXPECT_EQ(purchases(kManagers), 0);
  EXPECT_EQ(purchases(kMachines), 0);
  EXPECT_DOUBLE_EQ(getTotalCupan(), 100);
  EXPECT_EQ(getMentorLevel(0, 0), 1);
  // The price must not move either, or a refused press would still make the next one dearer.
  EXPECT_DOUBLE_EQ(getManagerPrize(0, 0), kFirstManagerPrice);
}

// A stored price of nothing or less is not for sale, whatever the balance; a bad key logs once.
struct StoredPriceCase {
  const char* name;
  int kind;
  double price;
  bool sells;
  const char* key;
};

class M3StaffPriceTest : public M3StaffTest, public testing::WithParamInterface<StoredPriceCase> {};

TEST_P(M3StaffPriceTest, OnlyAPriceAboveNothingSells) {
  const StoredPriceCase& c = GetParam();
  setPriceOf(c.kind, 0, c.price);
  setHowManyUnlockFactoryShuttor(1);
  setBalance(c.kind, 1);
  ASSERT_NE(open(), nullptr);
  if (c.kind == kMachines) showTab(M3Popup::Tab::Prestige);
  EXPECT_EQ(probe().row(c.kind, 0).getActionTag() != M3Popup::kNotBuyable, c.sells);
  buy(c.kind, 0);
  advance(3);
  EXPECT_EQ(purchases(c.kind), c.sells ? 1 : 0);
  EXPECT_DOUBLE_EQ(balance(c.kind), c.sells ? 1 - c.price : 1);
  EXPECT_EQ(logCount(engine::strprintf("\"%s\" cannot be charged", c.key)), c.sells ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, M3StaffPriceTest,
    testing::Values(StoredPriceCase{"ManagerZero", kManagers, 0, false, "factory0Manager0Prize"},
                    StoredPriceCase{"ManagerNegative", kManagers, -2, false, "factory0Manager0Prize"},
                    StoredPriceCase{"ManagerHalf", kManagers, 0.5, true, "factory0Manager0Prize"},
                    StoredPriceCase{"MachineZero", kMachines, 0, false, "Factory0Product0Prize"},
                    StoredPriceCase{"MachineHalf", kMachines, 0.5, true, "Factory0Product0Prize"}),
    testing_support::rowName);

// storedTop is what the save holds, readTop the row that must be treated as the top one, and
// logged tells whether the list had to correct the slot.
struct SlotCase {
  const char* name;
  int storedTop;
  int readTop;
  bool logged;
};

class M3StaffSlotTest : public M3StaffTest, public testing::WithParamInterface<SlotCase> {};

// The state layer reads slots within 0..10; the list has rows 0..9.
TEST_P(M3StaffSlotTest, AStoredTopSlotOutsideTheRowsReadsAsTheNearestRow) {
  const SlotCase& c = GetParam();
  setTopManager(0, c.storedTop);
  setManagerPrize(0, c.readTop, 5);
  setCoins(10);
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(probe().mark(M3Popup::Tab::Manager).isVisible());
  EXPECT_EQ(logCount("outside the 10 rows") > 0, c.logged);
}

INSTANTIATE_TEST_SUITE_P(Slots, M3StaffSlotTest,
                         testing::Values(SlotCase{"first", 0, 0, false}, SlotCase{"last", 9, 9, false},
                                         SlotCase{"one_past", 10, 9, true}, SlotCase{"far_past", 57, 9, true},
                                         SlotCase{"negative", -1, 0, false}),
                         testing_support::rowName);

}  // namespace
}  // namespace m3_test
