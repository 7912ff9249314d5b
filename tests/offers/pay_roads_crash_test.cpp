// Every pay road of the offers, stopped at each of its write steps or right after it: the next start
// finds all of the payment or none of it, and a payment is one commit through its named write steps.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bdp_shop_probe.h"
#include "flying_reward_probe.h"
#include "offers/atm_popup.h"
#include "offers/bdp_shop.h"
#include "offers/flying_reward.h"
#include "offers/spin_wheel_popup.h"
#include "offers/welcome_back.h"
#include "offers_fixture.h"
#include "spin_wheel_popup_probe.h"
#include "state/boosters.h"
#include "state/floors.h"
#include "state/missions.h"
#include "state/pay_road.h"
#include "state/timer_slots.h"
#include "support/row_name.h"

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
  Reading (*read)(PayRoadTest&);
  // The reading after the whole payment, worked by hand from the reading before it (and from what the
  // popup showed, where the offer drew its amount).
  Reading (*whole)(PayRoadTest&, const Reading&);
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
  using OffersTest::addPopup;
  using OffersTest::setIncome;
  using OffersTest::stampSecondsAgo;
  using OffersTest::probe;
  Playarea* playarea() const { return playarea_; }

  using OffersTest::seedForWheelDraw;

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
  // The saved values before the payment and after the whole of it, for the check after the road.
  Reading before_;
  Reading whole_;
  bool quietPlayScreen_ = false;
};

double watchVideoMission() { return getMissionProgress(MissionCategory::WatchVideos); }

// ---------------------------------------------------------------- Shop

BDP_Shop& shopOf(PayRoadTest& t) { return *dynamic_cast<BDP_Shop*>(t.popup_); }

void openShop(PayRoadTest& t, BDP_Shop::Tab tab) {
  t.tapContent(*t.playarea(), "BP_Thumb_4.png");
  t.advance(0.4);
  t.popup_ = t.popupOf("BDP_Shop");
  ASSERT_NE(t.popup_, nullptr);
  BDP_ShopProbe(shopOf(t)).ResetUpperTab(tab);
}

// Speed Up for 200 of 1000 diamonds, floor 0 making an item in 10 s.
const Road kShopBooster{
    [](PayRoadTest& t) {
      t.startWorld();
      setBoosterPrize(0, 200);
      PayRoadTest::setDiamonds(1000);
      setDurationToMakeOneItem(0, 10);
      openShop(t, BDP_Shop::Tab::Booster);
    },
    [](PayRoadTest& t) { t.tapNode(*BDP_ShopProbe(shopOf(t)).boosterButton(PermanentBooster::SpeedUp)); },
    [](PayRoadTest&) {
      const double price = getBoosterPrize(0);
      return Reading{getTotalDiamond(), static_cast<double>(getBoosterLevel(0)), price >= 220 && price <= 250 ? 1.0 : 0.0,
                     static_cast<double>(engine::store().getInteger("AchivmentAddBuyPermanentPowerUp")),
                     getStoredDurationToMakeOneItem(0)};
    },
    [](PayRoadTest&, const Reading& r) { return Reading{r[0] - 200, r[1] + 1, 1, r[3] + 1, 9}; }};

// The Diamond tab's free row: 20 diamonds for a video, and the shared cooldown.
const Road kShopFreeRow{
    [](PayRoadTest& t) {
      t.startWorld();
      t.holdVideos();
      openShop(t, BDP_Shop::Tab::Diamond);
      t.tapNode(*BDP_ShopProbe(shopOf(t)).freeButton(BDP_Shop::FreeRowKind::Diamond));
      t.advance(0.55);
      t.tapNode(*BDP_ShopProbe(shopOf(t)).watchButton());
      t.advance(0.45);
      PayRoadTest::grantVideo("item1");
    },
    [](PayRoadTest& t) { t.payOnNextPoll("item1"); },
    [](PayRoadTest&) {
      return Reading{getTotalDiamond(), PayRoadTest::flag("isTimerShow_216210") ? 1.0 : 0.0,
                     PayRoadTest::flag("item1") ? 1.0 : 0.0, watchVideoMission()};
    },
    [](PayRoadTest&, const Reading& r) { return Reading{r[0] + 20, 1, 0, 50}; }};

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
    [](PayRoadTest&) { return Reading{getTotalDiamond(), getTotalCupan()}; },
    [](PayRoadTest&, const Reading& r) { return Reading{r[0] - 6, r[1] + 1}; }};

// ---------------------------------------------------------------- Rewarded-video offers

// Adds kind to the play screen as its opener does and, once it takes taps, asks for its video.
void requestVideoOn(PayRoadTest& t, PlayareaPopup kind, int depth, int argument, std::string_view button,
                    std::string_view flagKey) {
  t.holdVideos();
  t.popup_ = t.addPopup(kind, depth, TAGPopup, argument);
  ASSERT_NE(t.popup_, nullptr);
  t.advance(0.5);
  t.tapOn(button);
  PayRoadTest::grantVideo(flagKey);
}

double on(bool value) { return value ? 1 : 0; }

// The ATM's cash at 4 coins a second; its cooldown is not running before.
const Road kAtm{
    [](PayRoadTest& t) {
      t.startWorld();
      PayRoadTest::setIncome(4);
      engine::store().setBool("isFirstTimeATM", true);
      setTimerShow(10020, false);
      requestVideoOn(t, PlayareaPopup::ATMPopup, Playarea::kPopupDepth, 0, "ATMPopup_ButtonGreen.png",
                     "ATMDoubleRewards");
    },
    [](PayRoadTest&) { PayRoadTest::payOnNextPoll("ATMDoubleRewards"); },
    [](PayRoadTest&) {
      return Reading{getTotalCoin(), on(PayRoadTest::flag("isTimerShow_10020")), on(PayRoadTest::flag("ATMDoubleRewards")),
                     watchVideoMission()};
    },
    // Exactly the amount it shows.
    [](PayRoadTest& t, const Reading& r) {
      return Reading{r[0] + dynamic_cast<ATMPopup&>(*t.popup_).amount(), 1, 0, 50};
    }};

const Road kTripleProfit{
    [](PayRoadTest& t) {
      t.startWorld();
      requestVideoOn(t, PlayareaPopup::MultiplyProfitePopup, Playarea::kTripleProfitOfferDepth, 0, "MPP_Button.png",
                     "MultiplyProfitePopup");
    },
    [](PayRoadTest&) { PayRoadTest::payOnNextPoll("MultiplyProfitePopup"); },
    [](PayRoadTest&) {
      return Reading{on(PayRoadTest::flag("isTimerShow_5659")),
                     on(getTemporaryBooster(BoosterKind::TripleProfit)),
                     on(PayRoadTest::flag("MultiplyProfitePopup")), watchVideoMission()};
    },
    [](PayRoadTest&, const Reading&) { return Reading{1, 1, 0, 50}; }};

// Speed Up for a video: its slot is stamped with the reward.
const Road kTempBooster{
    [](PayRoadTest& t) {
      t.startWorld();
      requestVideoOn(t, PlayareaPopup::TempBoosterVideo, Playarea::kPopupDepth, 0, "TBV_VideoBTN.png", "TempBooster");
    },
    [](PayRoadTest&) { PayRoadTest::payOnNextPoll("TempBooster"); },
    [](PayRoadTest&) {
      return Reading{on(PayRoadTest::flag("isTimerShow_0")), on(PayRoadTest::flag("TempBooster")), watchVideoMission()};
    },
    [](PayRoadTest&, const Reading&) { return Reading{1, 0, 50}; }};

// The diamond offer of the flying object: twice what it shows.
const Road kFlyingReward{
    [](PayRoadTest& t) {
      t.startWorld();
      engine::store().setBool("isFirstTimeFlyingRewardHint", true);
      requestVideoOn(t, PlayareaPopup::FlyingReward, Playarea::kPopupDepth, 2, "FlyingReward_ButtonGreen.png",
                     "DoubleCoinVideo");
    },
    [](PayRoadTest&) { PayRoadTest::payOnNextPoll("DoubleCoinVideo"); },
    [](PayRoadTest&) {
      return Reading{getTotalDiamond(), on(PayRoadTest::flag("DoubleCoinVideo")), watchVideoMission()};
    },
    [](PayRoadTest& t, const Reading& r) {
      return Reading{r[0] + 2 * FlyingRewardProbe(dynamic_cast<FlyingReward&>(*t.popup_)).amount(), 0, 50};
    }};

// The free spin of a first opening, with the draw that stops 45 x 3 degrees on: segment 5, 35 diamonds.
const Road kSpinWheel{
    [](PayRoadTest& t) {
      t.startWorld();
      setTimerShow(4, false);
      t.popup_ = t.addPopup(PlayareaPopup::SpinWheelPopup, Playarea::kPopupDepth, TAGPopup);
      ASSERT_NE(t.popup_, nullptr);
      t.stepFrames(1);
      PayRoadTest::seedForWheelDraw(3);
    },
    [](PayRoadTest& t) {
      t.tapNode(*SpinWheelPopupProbe(dynamic_cast<SpinWheelPopup&>(*t.popup_)).spinButton());
    },
    [](PayRoadTest&) { return Reading{getTotalDiamond(), on(PayRoadTest::flag("isTimerShow_4"))}; },
    [](PayRoadTest&, const Reading& r) { return Reading{r[0] + 35, 1}; }};

// ---------------------------------------------------------------- Offline earnings and time travel

// Ten minutes away at 10 coins a second: 6,000 coins, credited as the popup opens.
void openWelcomeBack(PayRoadTest& t) {
  t.stampSecondsAgo(WelcomeBack::kAwayTimerSlot, 600);
  PayRoadTest::setIncome(10);
  t.popup_ = t.addPopup(PlayareaPopup::WelcomeBack, Playarea::kPopupDepth, Playarea::kWelcomeBackTag);
  ASSERT_NE(t.popup_, nullptr);
  t.advance(0.35);
}

const Road kWelcomeBackOpen{
    [](PayRoadTest& t) {
      t.startWorld();
      t.stampSecondsAgo(WelcomeBack::kAwayTimerSlot, 600);
      PayRoadTest::setIncome(10);
    },
    [](PayRoadTest& t) {
      t.popup_ = t.addPopup(PlayareaPopup::WelcomeBack, Playarea::kPopupDepth, Playarea::kWelcomeBackTag);
    },
    [](PayRoadTest&) { return Reading{getTotalCoin()}; },
    [](PayRoadTest&, const Reading& r) { return Reading{r[0] + 6000}; }};

// Offline earnings and time travel share the doubling video: its poll pays the 6,000 coins once more.
void payDoublingVideo(PayRoadTest&) { PayRoadTest::payOnNextPoll("WelcomeBackVideo2X"); }
Reading readDoublingVideo(PayRoadTest&) {
  return Reading{getTotalCoin(), on(PayRoadTest::flag("WelcomeBackVideo2X")), watchVideoMission()};
}
Reading doublingVideoPaid(PayRoadTest&, const Reading& r) { return Reading{r[0] + 6000, 0, 50}; }

const Road kWelcomeBackVideo{
    [](PayRoadTest& t) {
      t.startWorld();
      openWelcomeBack(t);
      t.holdVideos();
      t.tapOn("WelcomeBackPopup_Button2X.png");
      PayRoadTest::grantVideo("WelcomeBackVideo2X");
    },
    payDoublingVideo, readDoublingVideo, doublingVideoPaid};

// Sure in the 3X confirm layer: 20 diamonds for twice the 6,000 coins once more.
const Road kWelcomeBackTriple{
    [](PayRoadTest& t) {
      t.startWorld();
      PayRoadTest::setDiamonds(20);
      openWelcomeBack(t);
      t.tapOn("WelcomeBackPopup_Button3X.png");
      t.advance(0.4);
      t.tapOn("WelcomBack2Popup_ButtonGreen.png");
    },
    [](PayRoadTest&) {
      ASSERT_GT(PayRoadTest::framesUntil([] { return getTotalDiamond() < 20; }, 30), 0) << "never charged";
    },
    [](PayRoadTest&) { return Reading{getTotalCoin(), getTotalDiamond()}; },
    [](PayRoadTest&, const Reading& r) { return Reading{r[0] + 12000, r[1] - 20}; }};

// The temporary time-travel booster, 2 s after its start: five minutes at the 20 coins a second that an
// income below 10 counts as, and the mark that this activation has opened it.
const Road kTimeTravelOpen{
    [](PayRoadTest& t) {
      t.startWorld();
      engine::store().setBool("isTimeTravelBoosterOpened", false);
      t.probe().BoosterStartCallBack(BoosterKind::TimeTravel);
    },
    [](PayRoadTest& t) {
      ASSERT_GT(PayRoadTest::framesUntil([&t] { return t.popupOf("TimeTravel") != nullptr; }, 150), 0);
    },
    [](PayRoadTest&) { return Reading{getTotalCoin(), on(PayRoadTest::flag("isTimeTravelBoosterOpened"))}; },
    [](PayRoadTest&, const Reading& r) { return Reading{r[0] + 6000, 1}; }};

const Road kTimeTravelVideo{
    [](PayRoadTest& t) {
      t.startWorld();
      t.holdVideos();
      t.popup_ = t.addPopup(PlayareaPopup::TimeTravel, Playarea::kTimeTravelDepth, engine::Node::kNoTag, 5);
      ASSERT_NE(t.popup_, nullptr);
      t.advance(0.6);
      t.tapOn("WelcomeBackPopup_Button2X.png");
      PayRoadTest::grantVideo("WelcomeBackVideo2X");
    },
    payDoublingVideo, readDoublingVideo, doublingVideoPaid};

// ---------------------------------------------------------------- The table

// A road of the harness: the approach, then the readings the check compares with, taken before paying.
state_test::PayRoad<PayRoadTest> payRoad(const char* name, const Road& road, std::vector<std::string> steps) {
  return {name,
          [&road](PayRoadTest& t) -> std::function<void()> {
            road.approach(t);
            if (testing::Test::HasFatalFailure()) return {};
            if (t.quietPlayScreen_) t.playarea()->unschedule("UpdateValue");
            t.before_ = road.read(t);
            t.whole_ = road.whole(t, t.before_);
            return [&t, &road] { road.pay(t); };
          },
          std::move(steps),
          [&road](PayRoadTest& t, bool paid) { EXPECT_EQ(road.read(t), paid ? t.whole_ : t.before_); }};
}

const state_test::PayRoad<PayRoadTest> kRoads[] = {
    payRoad("ShopBooster", kShopBooster, {"shop-booster:counted", "shop-booster:charged", "shop-booster:raised"}),
    payRoad("ShopFreeRow", kShopFreeRow, {"shop-free:counted", "shop-free:credited"}),
    payRoad("CouponExchange", kCouponExchange, {"exchange:charged"}),
    payRoad("Atm", kAtm, {"video:counted", "atm:cooldown", "atm:counted"}),
    payRoad("TripleProfit", kTripleProfit, {"video:counted", "triple-profit:stamped"}),
    payRoad("TempBooster", kTempBooster, {"video:counted"}),
    payRoad("FlyingReward", kFlyingReward, {"video:counted"}),
    payRoad("SpinWheel", kSpinWheel, {"spin-wheel:cooldown"}),
    payRoad("WelcomeBackOpen", kWelcomeBackOpen, {}),
    payRoad("WelcomeBackVideo", kWelcomeBackVideo, {"video:counted"}),
    payRoad("WelcomeBackTriple", kWelcomeBackTriple, {"welcome-back:charged"}),
    payRoad("TimeTravelOpen", kTimeTravelOpen, {"time-travel:credited"}),
    payRoad("TimeTravelVideo", kTimeTravelVideo, {"video:counted"}),
};

class PayRoadKillTest : public PayRoadTest,
                        public testing::WithParamInterface<state_test::PayRoadStep<PayRoadTest>> {};

TEST_P(PayRoadKillTest, AKilledPaymentIsWholeOrAbsent) { state_test::expectKilledWholeOrNone(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Offers, PayRoadKillTest, testing::ValuesIn(state_test::stepsOf(kRoads)),
                         state_test::roadStepName<PayRoadTest>);

class PayRoadCommitTest : public PayRoadTest, public testing::WithParamInterface<state_test::PayRoad<PayRoadTest>> {
 protected:
  // The play screen's own once-a-second commit (fame and play time) is not the payment's.
  PayRoadCommitTest() { quietPlayScreen_ = true; }
};

TEST_P(PayRoadCommitTest, APaymentIsOneCommit) { state_test::expectOneCommitThroughItsSteps(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Offers, PayRoadCommitTest, testing::ValuesIn(kRoads), testing_support::rowName);

}  // namespace
}  // namespace offers_test
