// Every pay road of the offers, stopped at each of its write steps or right after it: the next start
// finds all of the payment or none of it, and a payment is one commit.
#include <string>
#include <vector>

#include "offers/bdp_shop.h"
#include "offers_fixture.h"
#include "state/boosters.h"
#include "state/floors.h"
#include "state/killed_child.h"
#include "state/missions.h"

namespace offers_test {
namespace {

// The saved values a road's payment changes, in the road's own order.
using Reading = std::vector<double>;

class PayRoadTest;

struct Road {
  // Builds the world and brings the road to the moment before it pays; everything is flushed after it.
  void (*approach)(PayRoadTest&);
  // The moment that pays: the player's tap, or the frame whose poll sees the video's reward.
  void (*pay)(PayRoadTest&);
  Reading (*read)();
  // The reading after the whole payment, worked by hand from the reading before it.
  Reading (*whole)(const Reading&);
};

class PayRoadTest : public OffersTest {
 public:
  // For the roads' steps, which live outside the fixture.
  using OffersTest::advance;
  using OffersTest::answerVideos;
  using OffersTest::flag;
  using OffersTest::framesUntil;
  using OffersTest::popupOf;
  using OffersTest::stepFrames;
  using OffersTest::tapContent;
  using OffersTest::tapNode;
  Playarea* playarea() const { return playarea_; }

  void startWorld() {
    ASSERT_NE(buildWorld(), nullptr);
    // The shop's walk-through would swallow taps away from its spotlight.
    engine::store().setBool("IsWalkThroughDoneForBDP", true);
    // A watch-video mission of two videos: the poll that sees a reward counts 50 % of it.
    engine::store().setInteger("setMissionCurrent_Category", 3);
    engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 2);
  }
  static void setDiamonds(double count) { engine::store().setDouble("GameTotalDiamond", count); }
  // Taps what shows text below the popup under way.
  void tapOn(std::string_view text) { tapContent(*popup_, text); }
  // Videos are asked for and never answered by the stand-in: the test grants them itself, between frames.
  void holdVideos() { answerVideos(bridge::VideoAnswer::Never); }
  // The Java part reports the video watched: the reward waits in its flag for the next poll.
  static void grantVideo(std::string_view flagKey) {
    ASSERT_EQ(bridge::pendingRewardKey(), flagKey);
    bridge::grantPendingReward();
    ASSERT_TRUE(flag(flagKey));
  }
  static void payOnNextPoll(std::string_view flagKey) {
    stepFrames(1);
    ASSERT_FALSE(flag(flagKey)) << flagKey << " not consumed";
  }

  engine::Node* popup_ = nullptr;
};

double watchVideoMission() { return getMissionProgress(3); }

// ---------------------------------------------------------------- Shop

BDP_Shop& shopOf(PayRoadTest& t) { return *dynamic_cast<BDP_Shop*>(t.popup_); }

void openShop(PayRoadTest& t, int tab) {
  t.tapContent(*t.playarea(), "BP_Thumb_4.png");
  t.advance(0.4);
  t.popup_ = t.popupOf("BDP_Shop");
  ASSERT_NE(t.popup_, nullptr);
  shopOf(t).ResetUpperTab(tab);
}

// Speed Up for 200 of 1000 diamonds, floor 0 making an item in 10 s.
const Road kShopBooster{
    [](PayRoadTest& t) {
      t.startWorld();
      setBoosterPrize(0, 200);
      PayRoadTest::setDiamonds(1000);
      setDurationToMakeOneItem(0, 10);
      openShop(t, BDP_Shop::kBoosterTab);
    },
    [](PayRoadTest& t) { t.tapNode(*shopOf(t).boosterButton(0)); },
    [] {
      const double price = getBoosterPrize(0);
      return Reading{getTotalDiamond(), static_cast<double>(getBoosterLevel(0)), price >= 220 && price <= 250 ? 1.0 : 0.0,
                     static_cast<double>(engine::store().getInteger("AchivmentAddBuyPermanentPowerUp")),
                     getStoredDurationToMakeOneItem(0)};
    },
    [](const Reading& r) { return Reading{r[0] - 200, r[1] + 1, 1, r[3] + 1, 9}; }};

// The Diamond tab's free row: 20 diamonds for a video, and the shared cooldown.
const Road kShopFreeRow{
    [](PayRoadTest& t) {
      t.startWorld();
      t.holdVideos();
      openShop(t, BDP_Shop::kDiamondTab);
      t.tapNode(*shopOf(t).freeButton(BDP_Shop::kFreeDiamond));
      t.advance(0.55);
      t.tapNode(*shopOf(t).watchButton());
      t.advance(0.45);
      PayRoadTest::grantVideo("item1");
    },
    [](PayRoadTest& t) { t.payOnNextPoll("item1"); },
    [] {
      return Reading{getTotalDiamond(), PayRoadTest::flag("isTimerShow_216210") ? 1.0 : 0.0,
                     PayRoadTest::flag("item1") ? 1.0 : 0.0, watchVideoMission()};
    },
    [](const Reading& r) { return Reading{r[0] + 20, 1, 0, 50}; }};

// Six diamonds for one coupon, from the play screen's coupon panel.
const Road kCouponExchange{
    [](PayRoadTest& t) {
      t.startWorld();
      PayRoadTest::setDiamonds(13);
      t.tapContent(*t.playarea(), "TP_CupanPanel.png");
      t.advance(0.5);
      t.popup_ = t.popupOf("CurrencyExchangePopup");
      ASSERT_NE(t.popup_, nullptr);
    },
    [](PayRoadTest& t) { t.tapOn("CE_PopupButtonExchange.png"); },
    [] { return Reading{getTotalDiamond(), getTotalCupan()}; },
    [](const Reading& r) { return Reading{r[0] - 6, r[1] + 1}; }};

// ---------------------------------------------------------------- The table

struct KillRow {
  const char* name;
  const Road* road;
  // The write step at which the process dies; null: right after the payment.
  const char* step;
  bool paid;
};

class PayRoadKillTest : public PayRoadTest, public testing::WithParamInterface<KillRow> {};

TEST_P(PayRoadKillTest, AKilledPaymentIsWholeOrAbsent) {
  const KillRow& row = GetParam();
  row.road->approach(*this);
  ASSERT_FALSE(HasFatalFailure());
  engine::store().flush();
  const Reading before = row.road->read();
  const std::string path = engine::store().path();
  ASSERT_TRUE(state_test::runKilledChild(path, row.step, [&] { row.road->pay(*this); }));
  EXPECT_EQ(row.road->read(), row.paid ? row.road->whole(before) : before);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, PayRoadKillTest,
    testing::Values(KillRow{"ShopBoosterCounted", &kShopBooster, "shop-booster:counted", false},
                    KillRow{"ShopBoosterCharged", &kShopBooster, "shop-booster:charged", false},
                    KillRow{"ShopBoosterRaised", &kShopBooster, "shop-booster:raised", false},
                    KillRow{"ShopBoosterAfter", &kShopBooster, nullptr, true},
                    KillRow{"ShopFreeRowCounted", &kShopFreeRow, "shop-free:counted", false},
                    KillRow{"ShopFreeRowCredited", &kShopFreeRow, "shop-free:credited", false},
                    KillRow{"ShopFreeRowAfter", &kShopFreeRow, nullptr, true},
                    KillRow{"CouponExchangeCharged", &kCouponExchange, "exchange:charged", false},
                    KillRow{"CouponExchangeAfter", &kCouponExchange, nullptr, true}),
    caseName<KillRow>);

struct RoadRow {
  const char* name;
  const Road* road;
};

class PayRoadCommitTest : public PayRoadTest, public testing::WithParamInterface<RoadRow> {};

TEST_P(PayRoadCommitTest, APaymentIsOneCommit) {
  const Road& road = *GetParam().road;
  road.approach(*this);
  ASSERT_FALSE(HasFatalFailure());
  // The play screen's own once-a-second commit (fame and play time) is not the payment's.
  playarea()->unschedule("UpdateValue");
  const Reading before = road.read();
  const std::uint64_t commits = engine::store().commitCount();
  road.pay(*this);
  EXPECT_EQ(engine::store().commitCount() - commits, 1u);
  EXPECT_EQ(road.read(), road.whole(before));
}

INSTANTIATE_TEST_SUITE_P(Offers, PayRoadCommitTest,
                         testing::Values(RoadRow{"ShopBooster", &kShopBooster}, RoadRow{"ShopFreeRow", &kShopFreeRow},
                                         RoadRow{"CouponExchange", &kCouponExchange}),
                         caseName<RoadRow>);

}  // namespace
}  // namespace offers_test
