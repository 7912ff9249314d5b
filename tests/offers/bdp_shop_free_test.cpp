// The shop's free rows: the video question, what a granted, failed or late video pays, and the
// cooldown the two rows share.
#include <optional>
#include <string>

#include "bridge/stand_in_java_part.h"
#include "shop_fixture.h"
#include "state/timer_slots.h"
#include "support/row_name.h"

namespace {

using shop_test::ShopTest;
using FreeRowKind = BDP_Shop::FreeRowKind;

constexpr double kVideoSeconds = 1.0;

class ShopFreeTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    standIn_ = bridge::installStandInJavaPart({.answerDelaySeconds = kVideoSeconds});
  }
  // Free row kind, its question and "Watch Ad To Collect": the video is asked for when this returns.
  void watchVideo(BDP_Shop& shop, FreeRowKind kind) {
    BDP_ShopProbe(shop).ResetUpperTab(BDP_ShopProbe::tabOf(kind));
    tapNode(*BDP_ShopProbe(shop).freeButton(kind));
    advance(0.55);
    ASSERT_TRUE(BDP_ShopProbe(shop).isVideoPopupShown());
    tapNode(*BDP_ShopProbe(shop).watchButton());
    advance(0.45);
    ASSERT_FALSE(BDP_ShopProbe(shop).isVideoPopupShown());
  }
  // The shop video timer as a free reward secondsAgo would have left it.
  void stampVideoTimer(int secondsAgo) {
    clock_->advanceSeconds(-secondsAgo);
    SaveTimeForBooster(BDP_Shop::kVideoTimerSlot);
    clock_->advanceSeconds(secondsAgo);
  }
  bool cooldownShows(BDP_Shop& shop, const std::string& text) const {
    bool all = true;
    for (const FreeRowKind kind : BDP_Shop::kAllFreeRows) {
      all = all && !BDP_ShopProbe(shop).freeButton(kind)->isEnabled() && !BDP_ShopProbe(shop).freeLabel(kind)->isVisible() &&
            BDP_ShopProbe(shop).countdownLabel(kind)->isVisible() && textOf(BDP_ShopProbe(shop).countdownLabel(kind)) == text;
    }
    return all;
  }
  static bool rowsReady(BDP_Shop& shop) {
    bool all = true;
    for (const FreeRowKind kind : BDP_Shop::kAllFreeRows) {
      all = all && BDP_ShopProbe(shop).freeButton(kind)->isEnabled() && BDP_ShopProbe(shop).freeLabel(kind)->isVisible() &&
            !BDP_ShopProbe(shop).countdownLabel(kind)->isVisible();
    }
    return all;
  }

  std::shared_ptr<bridge::StandInJavaPart> standIn_;
};

TEST_F(ShopFreeTest, QuestionNamesItsRowAndNotNowAsksForNothing) {
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  const BDP_ShopProbe probe(*shop);
  EXPECT_EQ(probe.shownTab(), BDP_Shop::Tab::Diamond);
  probe.ResetUpperTab(BDP_Shop::Tab::SuperCard);
  tapNode(*probe.freeButton(FreeRowKind::SuperCard));
  advance(0.45);
  EXPECT_FALSE(probe.isVideoPopupShown());
  advance(0.1);
  ASSERT_TRUE(probe.isVideoPopupShown());
  EXPECT_NE(findContent(shop, "Free Super Card"), nullptr);
  // Tabs are dead while the question shows.
  tapNode(*probe.tab(BDP_Shop::Tab::Booster));
  EXPECT_EQ(probe.shownTab(), BDP_Shop::Tab::SuperCard);
  tapNode(*probe.notNowButton());
  advance(0.35);
  EXPECT_TRUE(probe.isVideoPopupShown());
  advance(0.1);
  EXPECT_FALSE(probe.isVideoPopupShown());
  EXPECT_EQ(probe.pendingFreeReward(), std::nullopt);
  EXPECT_EQ(javaCallCount("showVideoAd"), 0);
}

// Which row asked, what the video answered and which page shows when the reward arrives.
struct VideoRow {
  const char* name;
  FreeRowKind kind;
  bridge::VideoAnswer answer;
  // The page shown right after the request.
  BDP_Shop::Tab pageMeanwhile;
  double diamonds;
  double coupons;
};

class FreeVideos : public ShopFreeTest, public testing::WithParamInterface<VideoRow> {};

TEST_P(FreeVideos, PayTheRowThatAsked) {
  const VideoRow& row = GetParam();
  standIn_->setVideoAnswer(row.answer);
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  const double diamonds = getTotalDiamond();
  const double coupons = getTotalCupan();
  watchVideo(*shop, row.kind);
  tapNode(*BDP_ShopProbe(*shop).tab(row.pageMeanwhile));
  advance(kVideoSeconds + 0.1);
  EXPECT_EQ(getTotalDiamond(), diamonds + row.diamonds);
  EXPECT_EQ(getTotalCupan(), coupons + row.coupons);
  const bool paid = row.diamonds + row.coupons > 0;
  EXPECT_EQ(isTimerShow(BDP_Shop::kVideoTimerSlot), paid);
  EXPECT_FALSE(engine::store().getBool("item1"));
  if (paid) {
    EXPECT_TRUE(cooldownShows(*shop, "05:00"));
    advance(2);
    EXPECT_EQ(getTotalDiamond(), diamonds + row.diamonds) << "the icons landing pay nothing more";
    EXPECT_EQ(getTotalCupan(), coupons + row.coupons);
  } else {
    EXPECT_TRUE(rowsReady(*shop));
    EXPECT_EQ(BDP_ShopProbe(*shop).pendingFreeReward(), row.kind) << "still waiting for its video";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shop, FreeVideos,
    testing::Values(VideoRow{"DiamondOnItsPage", FreeRowKind::Diamond, bridge::VideoAnswer::Grant, BDP_Shop::Tab::Diamond, 20, 0},
                    VideoRow{"DiamondWhileSuperCardShows", FreeRowKind::Diamond, bridge::VideoAnswer::Grant, BDP_Shop::Tab::SuperCard, 20, 0},
                    VideoRow{"DiamondWhileBoostersShow", FreeRowKind::Diamond, bridge::VideoAnswer::Grant, BDP_Shop::Tab::Booster, 20, 0},
                    VideoRow{"SuperCardOnItsPage", FreeRowKind::SuperCard, bridge::VideoAnswer::Grant, BDP_Shop::Tab::SuperCard, 0, 4},
                    VideoRow{"SuperCardWhileDiamondShows", FreeRowKind::SuperCard, bridge::VideoAnswer::Grant, BDP_Shop::Tab::Diamond, 0, 4},
                    VideoRow{"Failed", FreeRowKind::Diamond, bridge::VideoAnswer::Fail, BDP_Shop::Tab::Diamond, 0, 0},
                    VideoRow{"NeverAnswered", FreeRowKind::SuperCard, bridge::VideoAnswer::Never, BDP_Shop::Tab::SuperCard, 0, 0}),
    testing_support::rowName);

// A reward that arrives after the shop closed pays nothing there, and the next request starts clean.
TEST_F(ShopFreeTest, ALateRewardPaysNothingAndTheNextVideoPaysOnce) {
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  const double diamonds = getTotalDiamond();
  watchVideo(*shop, FreeRowKind::Diamond);
  tapNode(*BDP_ShopProbe(*shop).closeButton());
  advance(kVideoSeconds + 0.5);
  ASSERT_EQ(popupOf("BDP_Shop"), nullptr);
  EXPECT_EQ(getTotalDiamond(), diamonds);
  EXPECT_FALSE(isTimerShow(BDP_Shop::kVideoTimerSlot));

  shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  watchVideo(*shop, FreeRowKind::Diamond);
  advance(kVideoSeconds + 0.1);
  EXPECT_EQ(getTotalDiamond(), diamonds + 20);
}

// After a failed video the player asks again; only the granted one pays.
TEST_F(ShopFreeTest, AFailedVideoThenAGrantedOnePayOnce) {
  standIn_->setVideoAnswer(bridge::VideoAnswer::Fail);
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  const double coupons = getTotalCupan();
  watchVideo(*shop, FreeRowKind::SuperCard);
  advance(kVideoSeconds + 0.1);
  standIn_->setVideoAnswer(bridge::VideoAnswer::Grant);
  watchVideo(*shop, FreeRowKind::SuperCard);
  advance(kVideoSeconds + 0.1);
  advance(kVideoSeconds + 0.1);
  EXPECT_EQ(getTotalCupan(), coupons + 4);
}

// A process that dies right after the reward arrived keeps it, and does not get it again.
TEST_F(ShopFreeTest, RewardIsDurableWithItsCooldown) {
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  const double diamonds = getTotalDiamond();
  watchVideo(*shop, FreeRowKind::Diamond);
  advance(kVideoSeconds + 0.1);
  const std::string path = engine::store().path();
  engine::store().close();
  ASSERT_TRUE(engine::store().open(path));
  EXPECT_EQ(getTotalDiamond(), diamonds + 20);
  EXPECT_FALSE(engine::store().getBool("item1"));
  EXPECT_TRUE(isTimerShow(BDP_Shop::kVideoTimerSlot));
}

struct CooldownRow {
  const char* name;
  int secondsAgo;
  const char* shown;
};

class CooldownOnOpening : public ShopFreeTest, public testing::WithParamInterface<CooldownRow> {};

// The cooldown runs on the wall clock while the shop is closed; every opening shows where it stands.
TEST_P(CooldownOnOpening, BothRowsShowTheSameState) {
  const CooldownRow& row = GetParam();
  stampVideoTimer(row.secondsAgo);
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  if (row.shown == nullptr) {
    EXPECT_TRUE(rowsReady(*shop));
    EXPECT_FALSE(isTimerShow(BDP_Shop::kVideoTimerSlot));
  } else {
    EXPECT_TRUE(cooldownShows(*shop, row.shown));
    EXPECT_TRUE(isTimerShow(BDP_Shop::kVideoTimerSlot));
    EXPECT_NE(findContent(BDP_ShopProbe(*shop).freeButton(FreeRowKind::SuperCard), "BDP_DiamondPrizeBTN_1.png"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Shop, CooldownOnOpening,
                         testing::Values(CooldownRow{"JustStarted", 0, "05:00"},
                                         CooldownRow{"OneMinuteIn", 61, "03:59"},
                                         CooldownRow{"OneSecondLeft", 299, "00:01"},
                                         CooldownRow{"Over", 300, nullptr}, CooldownRow{"LongOver", 5000, nullptr}),
                         testing_support::rowName);

// The label counts down once a second, both rows alike, a tick showing the second before it counts;
// the tick that reaches 00:00 brings the rows back.
TEST_F(ShopFreeTest, CountdownRunsDownToFreeAgain) {
  stampVideoTimer(297);
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(cooldownShows(*shop, "00:03"));
  // The shop was built 0.4 s ago; its first tick comes 1 s after the build.
  advance(0.65);
  EXPECT_TRUE(cooldownShows(*shop, "00:03"));
  advance(1);
  EXPECT_TRUE(cooldownShows(*shop, "00:02"));
  advance(1);
  EXPECT_TRUE(cooldownShows(*shop, "00:01"));
  EXPECT_TRUE(isTimerShow(BDP_Shop::kVideoTimerSlot));
  advance(1);
  EXPECT_TRUE(rowsReady(*shop));
  EXPECT_FALSE(isTimerShow(BDP_Shop::kVideoTimerSlot));
  advance(3);
  EXPECT_TRUE(rowsReady(*shop));
}

// Across a minute both rows go from 01:00 to 00:59; the samples fall between ticks.
TEST_F(ShopFreeTest, CountdownCrossesAMinuteFromOneMinuteToFiftyNineSeconds) {
  stampVideoTimer(239);
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  advance(0.1);
  EXPECT_TRUE(cooldownShows(*shop, "01:01"));
  for (const char* shown : {"01:01", "01:00", "00:59", "00:58"}) {
    advance(1);
    EXPECT_TRUE(cooldownShows(*shop, shown)) << "expected " << shown << ", shows " << textOf(BDP_ShopProbe(*shop).countdownLabel(FreeRowKind::Diamond));
  }
}

// Taking the cooldown up again (a second reward) keeps one tick a second, not two.
TEST_F(ShopFreeTest, ASecondStartKeepsOneTickASecond) {
  stampVideoTimer(100);
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  BDP_ShopProbe(*shop).UpdateTimerBDP();
  ASSERT_TRUE(cooldownShows(*shop, "03:20"));
  advance(3);
  EXPECT_TRUE(cooldownShows(*shop, "03:18"));
}

}  // namespace
