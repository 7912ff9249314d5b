// The factory list on the play screen: selecting thumbs, buying the next factory in order, switching
// to an unlocked one and the new play screen both lead to, and closing.
#include "factories_info_probe.h"
#include "factory/factories_info.h"
#include "factory_fixture.h"
#include "state/achievements.h"
#include "state/currency.h"
#include "state/factories.h"
#include "state/floors.h"
#include "state/transport.h"
#include "support/row_name.h"
#include "ui/santa_hint_probe.h"

namespace factory_test {
namespace {

constexpr int kNoTag = engine::Node::kNoTag;

class FactoriesInfoTest : public FactoryTest {
 protected:
  void SetUp() override {
    FactoryTest::SetUp();
    // The first-time Santa hint would take the first taps; its own test turns it back on.
    engine::store().setBool("isFirstTimeFatoryinfoHint", true);
  }

  FactoriesInfo* openList() {
    if (playarea_ == nullptr) buildPlayarea();
    return tapBottomThumb<FactoriesInfo>(0);
  }

  static void setCoins(double coins) { engine::store().setDouble("GameTotalCoin", coins); }

  // With coins covering factory f exactly: the list open, f selected and its sure popup standing.
  FactoriesInfo* openSureFor(int f) {
    setCoins(getfactoryPrize(f));
    FactoriesInfo* list = openList();
    if (list == nullptr) return nullptr;
    tapNode(*FactoriesInfoProbe(*list).thumb(f));
    stepFrames(framesOf(0.5));
    openSurePopup(*list);
    return FactoriesInfoProbe(*list).surePopup() != nullptr ? list : nullptr;
  }

  // Taps the price button and waits the 0.4 s until the sure popup stands.
  static void openSurePopup(FactoriesInfo& list) {
    tapNode(*FactoriesInfoProbe(list).priceButton());
    stepFrames(framesOf(0.4));
  }
};

TEST_F(FactoriesInfoTest, OpensOnTheCurrentFactory) {
  setFactoryStatus(1, true);
  setWhichFactory(1);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  EXPECT_EQ(list->getLocalZOrder(), 19);
  EXPECT_EQ(logCount("FactoriesInfo is not available yet"), 0);
  EXPECT_EQ(probe.selectedIndex(), 1);
  EXPECT_EQ(probe.nameLabel()->getString(), "Santa's Closet");
  EXPECT_TRUE(probe.currentButton()->isVisible());
  EXPECT_FALSE(probe.equipButton()->isVisible());
  EXPECT_FALSE(probe.priceButton()->isVisible());
  EXPECT_EQ(probe.priceButton()->getName(), "RED");
  EXPECT_EQ(probe.thumb(1)->getTag(), 216);
  EXPECT_EQ(probe.thumb(1)->pictureName(), "FIP_SelectedEffect.png");
  EXPECT_EQ(probe.thumb(0)->getTag(), kNoTag);
  EXPECT_EQ(probe.thumb(2)->pictureName(), "FIP_factoryThumbBG_0.png");
  for (int f = 0; f < FactoriesInfo::kFactoryCount; ++f) EXPECT_EQ(probe.bigPicture(f)->isVisible(), f == 1);
  EXPECT_EQ(probe.bigPicture(1)->pictureName(), "FIP_BigBuiling_1_1.png");
}

// A factory index out of range in the save picks the nearest factory, never a row past the tables.
TEST_F(FactoriesInfoTest, ACurrentFactoryOutOfRangeIsTheNearestOne) {
  engine::store().setInteger("setWhichFactory", 9);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(FactoriesInfoProbe(*list).currentIndex(), 4);
  EXPECT_EQ(FactoriesInfoProbe(*list).nameLabel()->getString(), "Santa Toys");
}

TEST_F(FactoriesInfoTest, TheSantaHintShowsOnlyTheFirstTime) {
  engine::store().setBool("isFirstTimeFatoryinfoHint", false);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(engine::store().getBool("isFirstTimeFatoryinfoHint"));
  bool shown = false;
  for (const engine::Ref<engine::Node>& child : list->getChildren()) {
    if (auto* hint = dynamic_cast<SantaHint*>(child.get())) {
      shown = true;
      EXPECT_EQ(hint->getLocalZOrder(), 300);
      EXPECT_EQ(SantaHintProbe(*hint).hintType(), SantaHintType::FactoriesInfo);
    }
  }
  EXPECT_TRUE(shown);
  list->removeFromParent();
  playarea_->PopupCloseCallBack();
  list = openList();
  ASSERT_NE(list, nullptr);
  for (const engine::Ref<engine::Node>& child : list->getChildren()) {
    EXPECT_EQ(dynamic_cast<SantaHint*>(child.get()), nullptr);
  }
}

// ---------------------------------------------------------------- Thumbs

struct ThumbRow {
  const char* name;
  // Factories 1.. unlocked besides 0.
  int unlockedUpTo;
  int tapped;
  // Coins as the tapped factory's price plus this.
  double coinsAbovePrice;
  int selected;
  bool current;
  bool equip;
  bool price;
  const char* priceState;
  const char* bubbleText;
};

class ThumbTest : public FactoriesInfoTest, public testing::WithParamInterface<ThumbRow> {};

TEST_P(ThumbTest, SelectsTheFactoryAndShowsItsButton) {
  const ThumbRow& row = GetParam();
  for (int f = 1; f <= row.unlockedUpTo; ++f) setFactoryStatus(f, true);
  setCoins(getfactoryPrize(row.tapped) + row.coinsAbovePrice);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  tapNode(*probe.thumb(row.tapped));
  EXPECT_EQ(probe.selectedIndex(), row.selected);
  EXPECT_EQ(probe.thumb(row.tapped)->getTag(), 216);
  EXPECT_EQ(probe.thumb(0)->getTag(), row.tapped == 0 ? 216 : 210);
  EXPECT_EQ(probe.currentButton()->isVisible(), row.current);
  EXPECT_EQ(probe.equipButton()->isVisible(), row.equip);
  EXPECT_EQ(probe.priceButton()->isVisible(), row.price);
  EXPECT_EQ(probe.priceButton()->getName(), row.priceState);
  EXPECT_EQ(probe.nameLabel()->getString(), FactoriesInfo::kNames[row.tapped]);
  EXPECT_EQ(probe.bubble()->isVisible(), row.bubbleText[0] != '\0');
  if (row.bubbleText[0] != '\0') {
    EXPECT_EQ(probe.bubbleLabel()->getString(), row.bubbleText);
  }
  for (int f = 0; f < FactoriesInfo::kFactoryCount; ++f) EXPECT_EQ(probe.bigPicture(f)->isVisible(), f == row.tapped);
}

// Prices: factory 1 690000000000000 (15 digits: "690.0Tri"), factory 3 690000000000000 x 1159 x 1259 =
// 1006834890000000000000 (22 digits, shown over 1e20: "10.1Set").
INSTANTIATE_TEST_SUITE_P(
    Rows, ThumbTest,
    testing::Values(
        ThumbRow{"UnlockedOther", 1, 1, 0, 1, false, true, false, "RED", ""},
        ThumbRow{"LockedExactCoins", 0, 1, 0, 1, false, false, true, "GREEN",
                 "Hey! Unlock This Santa's Closet By Using $690.0Tri"},
        ThumbRow{"LockedJustShort", 0, 1, -1, 0, false, false, true, "RED",
                 "Hey! Unlock This Santa's Closet By Using $690.0Tri"},
        ThumbRow{"LockedBehindALockedOne", 1, 3, 5, 3, false, false, true, "GREEN",
                 "Hey! Unlock This Candy Castle By Using $10.1Set"}),
    testing_support::rowName);

TEST_F(FactoriesInfoTest, BackOnTheCurrentThumbShowsCurrentAndHidesTheBubble) {
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  tapNode(*probe.thumb(2));
  stepFrames(framesOf(0.5));
  EXPECT_TRUE(probe.bubble()->isVisible());
  tapNode(*probe.thumb(0));
  EXPECT_FALSE(probe.bubble()->isVisible());
  EXPECT_TRUE(probe.currentButton()->isVisible());
  EXPECT_FALSE(probe.priceButton()->isVisible());
  // The selected thumb again: nothing changes (no tap effect starts on it).
  stepFrames(framesOf(0.5));
  tapNode(*probe.thumb(0));
  EXPECT_EQ(probe.thumb(0)->getNumberOfRunningActions(), 0u);
}

// A green price whose predecessor is still locked, and a red one, open no sure popup.
TEST_F(FactoriesInfoTest, OnlyTheNextLockedFactoryWithCoverOpensTheSurePopup) {
  setCoins(1e30);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  tapNode(*probe.thumb(3));
  stepFrames(framesOf(0.5));
  ASSERT_EQ(probe.priceButton()->getName(), "GREEN");
  openSurePopup(*list);
  EXPECT_EQ(probe.surePopup(), nullptr);
  setCoins(100);
  tapNode(*probe.thumb(1));
  stepFrames(framesOf(0.5));
  ASSERT_EQ(probe.priceButton()->getName(), "RED");
  openSurePopup(*list);
  EXPECT_EQ(probe.surePopup(), nullptr);
  EXPECT_EQ(getTotalCoin(), 100);
}

// ---------------------------------------------------------------- Purchase

TEST_F(FactoriesInfoTest, BuyingWithTheExactPriceLeavesNoCoinsAndRebuildsThePlayScreen) {
  setFactoryStatus(1, true);
  const double price = getfactoryPrize(2);
  setCoins(price);
  setHowManyTimeUpgrade_Floor(0, 37);
  setHowManyUnlockFactoryShuttor(3);
  set_TotalTransportation_LiftCapacity(500);
  setManagerLevel(0, 1, 4);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  tapNode(*probe.thumb(2));
  stepFrames(framesOf(0.5));
  openSurePopup(*list);
  ASSERT_NE(probe.surePopup(), nullptr);
  EXPECT_EQ(probe.surePopup()->getLocalZOrder(), 100);

  tapNode(*probe.sureButton());
  // Nothing changes before the purchase itself, 0.4 s later; the current factory least of all.
  EXPECT_EQ(getWhichFactory(), 0);
  stepFrames(framesOf(0.4) - 1);
  EXPECT_EQ(getTotalCoin(), price);
  EXPECT_FALSE(getFactoryStatus(2));
  stepFrames(1);
  EXPECT_EQ(probe.surePopup(), nullptr);
  EXPECT_EQ(getTotalCoin(), 0);
  EXPECT_TRUE(getFactoryStatus(2));
  EXPECT_FALSE(getFactoryStatus(3));
  EXPECT_EQ(getWhichFactory(), 2);
  EXPECT_EQ(engine::store().getInteger("AchivmentAddUnlockBallFactory"), 1);
  EXPECT_EQ(engine::store().getInteger("AchivmentAddUnlockClothFactory"), 0);
  // The new factory starts from the table's floors, lift and storage; staff stay.
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 0);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity(), 10);
  EXPECT_EQ(getManagerLevel(0, 1), 4);
  EXPECT_EQ(getTotalDiamond(), 20);

  // 1.4 s after "Sure" the scene is replaced with a 1 s fade (the new one runs from the next frame).
  stepFrames(framesOf(1));
  EXPECT_EQ(director().getRunningScene(), scene_.get());
  stepFrames(1);
  engine::Scene* next = director().getRunningScene();
  ASSERT_NE(next, scene_.get());
  EXPECT_TRUE(director().isInTransition());
  ASSERT_EQ(next->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<Playarea*>(next->getChildren().front().get()), nullptr);
  EXPECT_EQ(whichFactory, 2);
  stepFrames(framesOf(1));
  EXPECT_FALSE(director().isInTransition());
}

// The list removed during the 0.4 s after "Sure" buys nothing.
TEST_F(FactoriesInfoTest, ARemovalBeforeThePurchaseLeavesEverythingAsItWas) {
  FactoriesInfo* list = openSureFor(1);
  ASSERT_NE(list, nullptr);
  tapNode(*FactoriesInfoProbe(*list).sureButton());
  stepFrames(framesOf(0.2));
  list->removeFromParent();
  stepFrames(framesOf(2));
  EXPECT_EQ(getWhichFactory(), 0);
  EXPECT_FALSE(getFactoryStatus(1));
  EXPECT_EQ(getTotalCoin(), getfactoryPrize(1));
  EXPECT_EQ(director().getRunningScene(), scene_.get());
}

// Coins spent between the price button and "Sure" are tested again: nothing is charged.
TEST_F(FactoriesInfoTest, CoinsGoneByTheSureTapBuyNothing) {
  FactoriesInfo* list = openSureFor(1);
  ASSERT_NE(list, nullptr);
  setCoins(getfactoryPrize(1) - 1);
  tapNode(*FactoriesInfoProbe(*list).sureButton());
  stepFrames(framesOf(0.4));
  EXPECT_EQ(FactoriesInfoProbe(*list).surePopup(), nullptr);
  stepFrames(framesOf(2));
  EXPECT_FALSE(getFactoryStatus(1));
  EXPECT_EQ(getWhichFactory(), 0);
  EXPECT_EQ(getTotalCoin(), getfactoryPrize(1) - 1);
  EXPECT_EQ(director().getRunningScene(), scene_.get());
}

// A stored price that cannot be charged (nothing, or less) leaves the factory locked, logged once.
struct StoredPriceRow {
  const char* name;
  double price;
  bool sells;
};

class StoredPriceTest : public FactoriesInfoTest, public testing::WithParamInterface<StoredPriceRow> {};

TEST_P(StoredPriceTest, OnlyAPriceAboveNothingSells) {
  const StoredPriceRow& row = GetParam();
  setfactoryPrize(1, row.price);
  setCoins(0.5);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  tapNode(*probe.thumb(1));
  stepFrames(framesOf(0.5));
  EXPECT_EQ(probe.priceButton()->getName(), row.sells ? "GREEN" : "RED");
  openSurePopup(*list);
  if (probe.surePopup() != nullptr) tapNode(*probe.sureButton());
  stepFrames(framesOf(1));
  EXPECT_EQ(getFactoryStatus(1), row.sells);
  EXPECT_EQ(getTotalCoin(), row.sells ? 0.5 - row.price : 0.5);
  EXPECT_EQ(logCount("\"Factory1Prize\" cannot be charged"), row.sells ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Prices, StoredPriceTest,
                         testing::Values(StoredPriceRow{"Zero", 0, false}, StoredPriceRow{"Negative", -1, false},
                                         StoredPriceRow{"AQuarter", 0.25, true}),
                         testing_support::rowName);

struct DismissRow {
  const char* name;
  bool close;
};

class SureDismissTest : public FactoriesInfoTest, public testing::WithParamInterface<DismissRow> {};

// "Not Now" or the close button answers the popup: a quick "Sure" after it buys nothing.
TEST_P(SureDismissTest, DismissingBuysNothing) {
  FactoriesInfo* list = openSureFor(1);
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  tapNode(GetParam().close ? *probe.sureCloseButton() : *probe.notNowButton());
  tapNode(*probe.sureButton());
  stepFrames(framesOf(0.4) - 2);
  EXPECT_NE(probe.surePopup(), nullptr);
  stepFrames(1);
  EXPECT_EQ(probe.surePopup(), nullptr);
  stepFrames(framesOf(2));
  EXPECT_FALSE(getFactoryStatus(1));
  EXPECT_EQ(getTotalCoin(), getfactoryPrize(1));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SureDismissTest,
                         testing::Values(DismissRow{"NotNow", false}, DismissRow{"Close", true}),
                         testing_support::rowName);

struct KillRow {
  const char* name;
  // The write step at which the process dies; null: right after the purchase.
  const char* step;
  bool bought;
};

class PurchaseCrashTest : public FactoriesInfoTest, public testing::WithParamInterface<KillRow> {};

// A process killed during the purchase keeps all of it or none: never a charge without the factory,
// nor a switch to a factory that is not bought.
TEST_P(PurchaseCrashTest, AKilledPurchaseIsWholeOrAbsent) {
  setHowManyTimeUpgrade_Floor(0, 37);
  FactoriesInfo* list = openSureFor(1);
  ASSERT_NE(list, nullptr);
  const double price = getfactoryPrize(1);
  ASSERT_TRUE(runKilledChild(GetParam().step, [&] {
    tapNode(*FactoriesInfoProbe(*list).sureButton());
    stepFrames(framesOf(0.5));
  }));
  const bool bought = GetParam().bought;
  EXPECT_EQ(getFactoryStatus(1), bought);
  EXPECT_EQ(getWhichFactory(), bought ? 1 : 0);
  EXPECT_EQ(getTotalCoin(), bought ? 0 : price);
  EXPECT_EQ(engine::store().getInteger("AchivmentAddUnlockClothFactory"), bought ? 1 : 0);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), bought ? 0 : 37);
}

INSTANTIATE_TEST_SUITE_P(Steps, PurchaseCrashTest,
                         testing::Values(KillRow{"DuringTheFloors", "new-factory:upgrades", false},
                                         KillRow{"BeforeTheLift", "new-factory:rewards", false},
                                         KillRow{"RightAfter", nullptr, true}),
                         testing_support::rowName);

// ---------------------------------------------------------------- Switch and close

TEST_F(FactoriesInfoTest, EquipeSwitchesAfterPointFourSecondsAndChangesNothingElse) {
  setFactoryStatus(1, true);
  setHowManyTimeUpgrade_Floor(0, 37);
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  tapNode(*FactoriesInfoProbe(*list).thumb(1));
  stepFrames(framesOf(0.5));
  const double coins = getTotalCoin();
  tapNode(*FactoriesInfoProbe(*list).equipButton());
  EXPECT_EQ(getWhichFactory(), 1);
  // From here on touches are swallowed: the play screen's thumbs cannot take the list away.
  tapNode(*findPicture(*playarea_, "BP_Thumb_3.png"));
  EXPECT_EQ(openPopup<FactoriesInfo>(), list);
  stepFrames(framesOf(0.4) - 1);
  EXPECT_EQ(director().getRunningScene(), scene_.get());
  stepFrames(1);
  EXPECT_NE(director().getRunningScene(), scene_.get());
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 37);
  EXPECT_EQ(getTotalCoin(), coins);
}

TEST_F(FactoriesInfoTest, CloseGivesThePlayScreenItsThumbsBackAndSlidesOut) {
  FactoriesInfo* list = openList();
  ASSERT_NE(list, nullptr);
  engine::Sprite* thumb = findPicture(*playarea_, "BP_ThumbSelected_1.png");
  ASSERT_NE(thumb, nullptr);
  tapNode(*FactoriesInfoProbe(*list).closeButton());
  stepFrames(framesOf(0.4) - 1);
  EXPECT_EQ(thumb->pictureName(), "BP_ThumbSelected_1.png");
  stepFrames(1);
  EXPECT_EQ(thumb->pictureName(), "BP_Thumb_1.png");
  EXPECT_EQ(thumb->getOpacity(), 255);
  stepFrames(framesOf(0.3) + 1);
  EXPECT_EQ(openPopup<FactoriesInfo>(), nullptr);
}

// Away from the play screen there is nothing to rebuild: "Sure" charges nothing.
TEST_F(FactoriesInfoTest, OffThePlayScreenNothingIsBought) {
  setCoins(getfactoryPrize(1));
  auto scene = engine::Scene::create();
  director().runWithScene(scene);
  auto list = FactoriesInfo::create();
  ASSERT_NE(list, nullptr);
  const FactoriesInfoProbe probe(*list);
  scene->addChild(list, 19, TAGPopup);
  stepFrames(1);
  tapNode(*probe.thumb(1));
  stepFrames(framesOf(0.5));
  openSurePopup(*list);
  ASSERT_NE(probe.surePopup(), nullptr);
  tapNode(*probe.sureButton());
  stepFrames(framesOf(2));
  EXPECT_FALSE(getFactoryStatus(1));
  EXPECT_EQ(getTotalCoin(), getfactoryPrize(1));
  EXPECT_EQ(getWhichFactory(), 0);
}

}  // namespace
}  // namespace factory_test
