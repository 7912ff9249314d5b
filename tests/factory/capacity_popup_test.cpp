// The lift and storage capacity popups on the play screen: the upgrade and its saved values, the bar
// and its bonus every 20 upgrades, affordability, entry and exit timings and the calls made on close.
#include "factory/lift_capacity_popup.h"
#include "factory/storage_capacity_popup.h"
#include "capacity_popup_probe.h"
#include "factory_fixture.h"
#include "state/currency.h"
#include "state/transport.h"
#include "support/row_name.h"

namespace factory_test {
namespace {

constexpr const char* kActivePicture = "LiftCapacityPopup_ButtonUpgrade.png";
constexpr const char* kGreyedPicture = "LiftCapacityPopup_ButtonUpgrade1.png";

// The saved transport values of one popup.
struct Transport {
  double capacity;
  double increment;
  double price;
  int count;
};

Transport liftValues() {
  return {get_TotalTransportation_LiftCapacity(), get_TotalTransportation_LiftCapacity_INC_Value(),
          get_TotalTransportation_LiftUpgradePrice(), get_TotalTransportation_LiftCapacity_HowManyTimes()};
}
Transport storageValues() {
  return {get_TotalTransportation_StorageCapacity(), get_TotalTransportation_StorageCapacity_INC_Value(),
          get_TotalTransportation_StorageExpandPrice(), get_TotalTransportation_StorageCapacity_HowManyTimes()};
}

class CapacityPopupTest : public FactoryTest {
 protected:
  // Opens the popup as its play-screen button does and waits out its 0.3 s entry.
  CapacityPopup* openCapacity(bool lift) {
    if (playarea_ == nullptr) buildPlayarea();
    engine::Node* button = findTagged(*playarea_, lift ? Playarea::kLiftButtonTag : Playarea::kStorageButtonTag);
    if (button == nullptr) return nullptr;
    tapNode(*button);
    auto* popup = openPopup<CapacityPopup>();
    if (popup != nullptr) stepFrames(framesOf(0.3));
    return popup;
  }
  static void setCoins(double coins) { DECTotalCoin(getTotalCoin() - coins); }
  static void setLiftCount(double count) {
    engine::store().setDouble("set_TotalTransportation_LiftCapacity_HowManyTimes", count);
  }
  static void setStorageCount(int count) {
    engine::store().setInteger("set_TotalTransportation_StorageCapacity_HowManyTimes", count);
  }
};

// ---------------------------------------------------------------- Upgrades

struct UpgradeRow {
  const char* name;
  bool lift;
  // The count before the upgrade.
  int count;
  double coinsBefore;
  Transport after;
  double coinsAfter;
  double diamondsAfter;
  float barBefore;
  float barAfter;
};

class CapacityUpgradeTest : public CapacityPopupTest, public testing::WithParamInterface<UpgradeRow> {};

TEST_P(CapacityUpgradeTest, OneTapChargesRaisesAndPaysTheBonusAtTheTwentieth) {
  const UpgradeRow& row = GetParam();
  if (row.lift) {
    setLiftCount(row.count);
  } else {
    setStorageCount(row.count);
  }
  setCoins(row.coinsBefore);
  CapacityPopup* popup = openCapacity(row.lift);
  ASSERT_NE(popup, nullptr);
  const CapacityPopupProbe probe(*popup);
  EXPECT_EQ(popup->className(), row.lift ? "LiftCapacityPopup" : "StorageCapacityPopup");
  EXPECT_EQ(probe.bar()->getPercentage(), row.barBefore);

  tapNode(*probe.upgradeButton());
  const Transport after = row.lift ? liftValues() : storageValues();
  EXPECT_DOUBLE_EQ(after.capacity, row.after.capacity);
  EXPECT_DOUBLE_EQ(after.increment, row.after.increment);
  EXPECT_DOUBLE_EQ(after.price, row.after.price);
  EXPECT_EQ(after.count, row.after.count);
  EXPECT_DOUBLE_EQ(getTotalCoin(), row.coinsAfter);
  // The bonus is in the save with the upgrade, before the bar or the icons have moved.
  EXPECT_EQ(getTotalDiamond(), row.diamondsAfter);

  stepFrames(framesOf(0.15) + 1);
  EXPECT_EQ(probe.bar()->getPercentage(), row.barAfter);
  // The icons land without paying a second time.
  stepFrames(framesOf(2));
  EXPECT_EQ(getTotalDiamond(), row.diamondsAfter);
}

// Starting lift: capacity 10, increment 20, price 30; storage: 18, 36, 48. Each upgrade adds the
// increment and multiplies increment and price by 2.1 (20 x 2.1 = 42, 30 x 2.1 = 63, 36 x 2.1 = 75.6,
// 48 x 2.1 = 100.8). The fresh install holds 20 diamonds.
INSTANTIATE_TEST_SUITE_P(
    Rows, CapacityUpgradeTest,
    testing::Values(UpgradeRow{"LiftFirst", true, 1, 150, {30, 42, 63, 2}, 120, 20, 5, 10},
                    UpgradeRow{"StorageFirst", false, 1, 150, {54, 75.6, 100.8, 2}, 102, 20, 5, 10},
                    UpgradeRow{"LiftExactCoins", true, 1, 30, {30, 42, 63, 2}, 0, 20, 5, 10},
                    UpgradeRow{"LiftEighteenthToNineteenth", true, 18, 150, {30, 42, 63, 19}, 120, 20, 90, 95},
                    UpgradeRow{"LiftTwentieth", true, 19, 150, {30, 42, 63, 20}, 120, 40, 95, 0},
                    UpgradeRow{"StorageTwentieth", false, 19, 150, {54, 75.6, 100.8, 20}, 102, 40, 95, 0},
                    UpgradeRow{"LiftTwentyFirst", true, 20, 150, {30, 42, 63, 21}, 120, 20, 0, 5},
                    UpgradeRow{"StorageFortieth", false, 39, 150, {54, 75.6, 100.8, 40}, 102, 40, 95, 0}),
    testing_support::rowName);

// Closing right after the twentieth upgrade, during the bar and long before the diamonds would land,
// keeps the bonus; it is paid exactly once.
TEST_F(CapacityPopupTest, ClosingRightAfterTheTwentiethKeepsTheBonus) {
  setLiftCount(19);
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  tapNode(*CapacityPopupProbe(*popup).upgradeButton());
  tapNode(*CapacityPopupProbe(*popup).closeButton());
  EXPECT_EQ(getTotalDiamond(), 40);
  stepFrames(framesOf(0.3));
  EXPECT_EQ(openPopup<CapacityPopup>(), nullptr);
  stepFrames(framesOf(3));
  EXPECT_EQ(getTotalDiamond(), 40);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 20);
}

// A process killed right after the twentieth upgrade, long before the diamonds' icons land, has saved
// the upgrade and its bonus together; one killed between the count and the bonus has saved neither.
TEST_F(CapacityPopupTest, AProcessKilledRightAfterTheTwentiethKeepsTheBonus) {
  setStorageCount(19);
  CapacityPopup* popup = openCapacity(false);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(runKilledChild("capacity:counted", [&] { tapNode(*CapacityPopupProbe(*popup).upgradeButton()); }));
  EXPECT_EQ(getTotalDiamond(), 20);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity_HowManyTimes(), 19);
  EXPECT_EQ(getTotalCoin(), 150);
  ASSERT_TRUE(runKilledChild(nullptr, [&] { tapNode(*CapacityPopupProbe(*popup).upgradeButton()); }));
  EXPECT_EQ(getTotalDiamond(), 40);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity_HowManyTimes(), 20);
  EXPECT_EQ(getTotalCoin(), 102);
}

// A lift level kept as a Double slightly below a whole number counts as the nearest level.
TEST_F(CapacityPopupTest, TheLiftLevelIsRoundedForTheBar) {
  setLiftCount(18.9999);
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(CapacityPopupProbe(*popup).bar()->getPercentage(), 95);
}

struct ReopenRow {
  const char* name;
  int count;
  float bar;
};

class CapacityReopenTest : public CapacityPopupTest, public testing::WithParamInterface<ReopenRow> {};

TEST_P(CapacityReopenTest, TheBarStartsAtFivePercentPerUpgradeSinceTheLastBonus) {
  setStorageCount(GetParam().count);
  CapacityPopup* popup = openCapacity(false);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(CapacityPopupProbe(*popup).bar()->getPercentage(), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Counts, CapacityReopenTest,
                         testing::Values(ReopenRow{"One", 1, 5}, ReopenRow{"Nineteen", 19, 95}, ReopenRow{"Twenty", 20, 0},
                                         ReopenRow{"TwentyOne", 21, 5}, ReopenRow{"Zero", 0, 0}),
                         testing_support::rowName);

TEST_F(CapacityPopupTest, ShowsTheSavedValuesInShortForm) {
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  const CapacityPopupProbe probe(*popup);
  EXPECT_EQ(probe.capacityLabel()->getString(), "10.00");
  EXPECT_EQ(probe.incrementLabel()->getString(), "+20.00");
  EXPECT_EQ(probe.priceLabel()->getString(), "30.00");
  EXPECT_EQ(probe.bonusLabel()->getString(), "+20");
  tapNode(*probe.upgradeButton());
  EXPECT_EQ(probe.capacityLabel()->getString(), "30.00");
  EXPECT_EQ(probe.incrementLabel()->getString(), "+42.00");
  EXPECT_EQ(probe.priceLabel()->getString(), "63.00");
}

// While the bar moves (0.15 s) a second upgrade tap is ignored.
TEST_F(CapacityPopupTest, ASecondTapWhileTheBarMovesBuysNothing) {
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  const CapacityPopupProbe probe(*popup);
  tapNode(*probe.upgradeButton());
  stepFrames(framesOf(0.15) - 2);
  tapNode(*probe.upgradeButton());
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 2);
  stepFrames(2);
  tapNode(*probe.upgradeButton());
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 3);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 150 - 30 - 63);
}

// ---------------------------------------------------------------- Affordability

struct AffordRow {
  const char* name;
  double coins;
  bool active;
};

class CapacityAffordTest : public CapacityPopupTest, public testing::WithParamInterface<AffordRow> {};

TEST_P(CapacityAffordTest, TheButtonIsGreyedBelowThePriceAndThenIgnoresTaps) {
  setCoins(GetParam().coins);
  CapacityPopup* popup = openCapacity(false);
  ASSERT_NE(popup, nullptr);
  auto* button = CapacityPopupProbe(*popup).upgradeButton();
  EXPECT_EQ(button->getOpacity(), GetParam().active ? 255 : 150);
  EXPECT_EQ(button->pictureName(), GetParam().active ? kActivePicture : kGreyedPicture);
  tapNode(*button);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity_HowManyTimes(), GetParam().active ? 2 : 1);
}

// The storage price is 48.
INSTANTIATE_TEST_SUITE_P(Coins, CapacityAffordTest,
                         testing::Values(AffordRow{"Exact", 48, true}, AffordRow{"JustShort", 47.99, false},
                                         AffordRow{"None", 0, false}),
                         testing_support::rowName);

TEST_F(CapacityPopupTest, CoinsThatDropBelowThePriceGreyTheButtonWithinASecond) {
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  const CapacityPopupProbe probe(*popup);
  // Opened 0.3 s ago: the next look is due 0.7 s from now.
  setCoins(29);
  stepFrames(framesOf(0.7) - 1);
  EXPECT_EQ(probe.upgradeButton()->getOpacity(), 255);
  stepFrames(1);
  EXPECT_EQ(probe.upgradeButton()->getOpacity(), 150);
  // Coins that come back make it active at the next look.
  setCoins(30);
  stepFrames(framesOf(1));
  EXPECT_EQ(probe.upgradeButton()->getOpacity(), 255);
}

// The look lags the coins by up to a second; the tap itself must not spend coins that are gone.
TEST_F(CapacityPopupTest, ATapBeforeTheLookCatchesUpChargesNothing) {
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  setCoins(10);
  tapNode(*CapacityPopupProbe(*popup).upgradeButton());
  EXPECT_EQ(getTotalCoin(), 10);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 1);
  EXPECT_EQ(CapacityPopupProbe(*popup).upgradeButton()->getOpacity(), 150);
}

struct BadPriceRow {
  const char* name;
  double price;
};

class CapacityBadPriceTest : public CapacityPopupTest, public testing::WithParamInterface<BadPriceRow> {};

TEST_P(CapacityBadPriceTest, APriceThatCannotBeChargedKeepsTheButtonOff) {
  set_TotalTransportation_LiftUpgradePrice(GetParam().price);
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(CapacityPopupProbe(*popup).upgradeButton()->getOpacity(), 150);
  tapNode(*CapacityPopupProbe(*popup).upgradeButton());
  stepFrames(framesOf(2));
  EXPECT_EQ(getTotalCoin(), 150);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 1);
  EXPECT_EQ(logCount("LiftCapacityPopup: stored price"), 1);
}

INSTANTIATE_TEST_SUITE_P(Prices, CapacityBadPriceTest,
                         testing::Values(BadPriceRow{"NotANumber", std::nan("")}, BadPriceRow{"Negative", -30},
                                         BadPriceRow{"Zero", 0}, BadPriceRow{"Infinite", HUGE_VAL}),
                         testing_support::rowName);

// A price of nothing must not buy the upgrades, nor the bonus every 20 brings.
TEST_F(CapacityPopupTest, AZeroStoredPriceBuysNothingWithoutCoins) {
  setLiftCount(1);
  setCoins(0);
  set_TotalTransportation_LiftUpgradePrice(0);
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < 19; ++i) {
    tapNode(*CapacityPopupProbe(*popup).upgradeButton());
    stepFrames(framesOf(0.5));
  }
  EXPECT_EQ(liftValues().count, 1);
  EXPECT_EQ(getTotalDiamond(), 20);
}

// The other side of the boundary: the smallest price still sells.
TEST_F(CapacityPopupTest, ASmallPositivePriceStillSells) {
  set_TotalTransportation_LiftUpgradePrice(0.5);
  CapacityPopup* popup = openCapacity(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(CapacityPopupProbe(*popup).upgradeButton()->getOpacity(), 255);
  tapNode(*CapacityPopupProbe(*popup).upgradeButton());
  EXPECT_EQ(getTotalCoin(), 149.5);
  EXPECT_EQ(liftValues().count, 2);
}

// ---------------------------------------------------------------- Entry, exit and the play screen

TEST_F(CapacityPopupTest, TapsWaitForTheEntryAndTheBackKeyDoesNothing) {
  buildPlayarea();
  tapNode(*findTagged(*playarea_, Playarea::kLiftButtonTag));
  auto* popup = openPopup<CapacityPopup>();
  ASSERT_NE(popup, nullptr);
  const CapacityPopupProbe probe(*popup);
  EXPECT_EQ(popup->getLocalZOrder(), 100);
  EXPECT_EQ(probe.panel()->getScale(), 0);
  EXPECT_EQ(javaCallCount("sendScreen"), 2);
  EXPECT_EQ(logCount("LiftCapacityPopup is not available yet"), 0);
  stepFrames(framesOf(0.3) - 1);
  tapNode(*probe.upgradeButton());
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 1);
  stepFrames(1);
  EXPECT_EQ(probe.panel()->getScale(), 1);
  tapNode(*probe.upgradeButton());
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 2);
  stepFrames(framesOf(1));
  engine::TouchDriver::pressBack();
  stepFrames(1);
  EXPECT_EQ(openPopup<CapacityPopup>(), popup);
}

// The close refreshes the play screen's card and leaves 0.3 s later; other taps are swallowed.
TEST_F(CapacityPopupTest, CloseRefreshesThePlayScreensCardAndLeaves) {
  CapacityPopup* popup = openCapacity(false);
  ASSERT_NE(popup, nullptr);
  const CapacityPopupProbe probe(*popup);
  tapNode(*probe.upgradeButton());
  tapAt({60, 60});
  EXPECT_EQ(openPopup<CapacityPopup>(), popup);
  stepFrames(framesOf(0.2));
  tapNode(*probe.closeButton());
  engine::Node* storageButton = findTagged(*playarea_, Playarea::kStorageButtonTag);
  ASSERT_NE(storageButton, nullptr);
  bool showsLevelTwo = false;
  for (const engine::Ref<engine::Node>& child : storageButton->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child.get())) showsLevelTwo |= label->getString() == "2";
  }
  EXPECT_TRUE(showsLevelTwo);
  stepFrames(framesOf(0.3) - 1);
  EXPECT_EQ(openPopup<CapacityPopup>(), popup);
  // A second close while it leaves does nothing more.
  tapNode(*probe.closeButton());
  stepFrames(1);
  EXPECT_EQ(openPopup<CapacityPopup>(), nullptr);
}

// Away from the play screen the close skips the play-screen calls and still leaves.
TEST_F(CapacityPopupTest, WorksOffThePlayScreen) {
  auto scene = engine::Scene::create();
  director().runWithScene(scene);
  auto popup = LiftCapacityPopup::create();
  ASSERT_NE(popup, nullptr);
  scene->addChild(popup, 100, TAGPopup);
  stepFrames(framesOf(0.3) + 1);
  tapNode(*CapacityPopupProbe(*popup).upgradeButton());
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 2);
  tapNode(*CapacityPopupProbe(*popup).closeButton());
  stepFrames(framesOf(0.3));
  EXPECT_EQ(scene->getChildByTag(TAGPopup), nullptr);
}

}  // namespace
}  // namespace factory_test
