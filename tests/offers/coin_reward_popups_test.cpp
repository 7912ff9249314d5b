// Offline earnings and time travel: the rewards, and one payment per popup whichever road pays it.
#include "offers/insufficient_popup.h"
#include "offers/time_travel.h"
#include "offers/welcome_back.h"

#include <cmath>

#include "engine/text.h"
#include "insufficient_popup_probe.h"
#include "offers_fixture.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"
#include "welcome_back_probe.h"

namespace offers_test {
namespace {

// Checks that the offline earnings and time travel popups credit a reward exactly once, whichever
// way they are left: close button, doubling video, tripling for diamonds, the shop or a killed
// process. The single reward reaches the balance as soon as the popup opens, so closing adds
// nothing, and a video or a tripling credits just the difference. The fixture therefore notes the
// coins before each opening, and gained() measures from there. Income and time away must be set
// before the popup is added, because the reward is worked out at that point.
class CoinRewardTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    ASSERT_NE(buildWorld(), nullptr);
  }
  // Both record the coins before the popup, which credits its reward as soon as it is worked out.
  WelcomeBack* openWelcomeBack(int awaySeconds, double pps) {
    stampSecondsAgo(WelcomeBack::kAwayTimerSlot, awaySeconds);
    setIncome(pps);
    before_ = coins();
    auto* popup = dynamic_cast<WelcomeBack*>(
        addPopup(PlayareaPopup::WelcomeBack, Playarea::kPopupDepth, Playarea::kWelcomeBackTag));
    // Lets the opening finish, since taps during it are ignored.
    advance(0.35);
    return popup;
  }
  // Takes the minutes as an argument to the popup, where the offline earnings read a stored time
  // stamp instead.
  TimeTravel* openTimeTravel(int minutes, double pps) {
    setIncome(pps);
    before_ = coins();
    auto* popup = dynamic_cast<TimeTravel*>(
        addPopup(PlayareaPopup::TimeTravel, Playarea::kTimeTravelDepth, engine::Node::kNoTag, minutes));
    advance(0.6);
    return popup;
  }
  // The popup on the play screen, or null once it has gone.
  engine::Node* open(std::string_view className) const { return popupOf(className); }
  // Coins credited since the last popup was opened.
  double gained() const { return coins() - before_; }

  // Coin balance just before the latest popup was added; gained() means nothing until one of the
  // openers has set it.
  double before_ = 0;
};

// ---------------------------------------------------------------- Offline earnings

struct AwayCase {
  const char* name;
  int awaySeconds;
  double pps;
  // Lower and upper bound of the reward. They are equal where the amount is fixed and 500 to 1000
  // where it is drawn at random.
  double lowest;
  double highest;
};

class WelcomeBackAwayTest : public CoinRewardTest, public testing::WithParamInterface<AwayCase> {};

// Time away counts in full up to 600 s, and anything longer pays a flat 720 s. A result under 1000
// coins is replaced by a random one from 500 to 1000, which is why the check is a range.
TEST_P(WelcomeBackAwayTest, RewardIsTheTimeAwayCappedWithAFloor) {
  const AwayCase& c = GetParam();
  WelcomeBack* popup = openWelcomeBack(c.awaySeconds, c.pps);
  ASSERT_NE(popup, nullptr);
  EXPECT_GE(popup->reward(), c.lowest);
  EXPECT_LE(popup->reward(), c.highest);
  // The label must show the very reward the popup holds, which matters for the random amounts.
  EXPECT_NE(findLabel(*popup, valueConverter(popup->reward(), false)), nullptr);
}

// At an income of 10, 600 s give 6000, while 601 s and a whole day both give 720 * 10 = 7200. At 6
// per second, 50 s give 300, which is below 1000 and so turns random. A stamp in the future counts
// as zero time and ends in the random range as well.
INSTANTIATE_TEST_SUITE_P(
    Absences, WelcomeBackAwayTest,
    testing::Values(AwayCase{"FiftySecondsAtSixIsBelow1000SoRandom", 50, 6, 500, 1000},
                    AwayCase{"SixHundredSecondsPaysThem", 600, 10, 6000, 6000},
                    AwayCase{"SixHundredAndOnePaysSevenHundredTwenty", 601, 10, 7200, 7200},
                    AwayCase{"ADayPaysSevenHundredTwenty", 86400, 10, 7200, 7200},
                    AwayCase{"ClockMovedBackCountsNoTimeSoRandom", -3600, 100, 500, 1000}),
    testing_support::rowName);

// Tests the sum alone, before the random replacement: 50 * 6 stays 300 here. The step to 720 s
// comes right after 600, as 600.5 already pays 7200, and a negative or NaN time gives 0.
TEST_F(CoinRewardTest, OfflineCoinsBeforeTheFloor) {
  EXPECT_EQ(WelcomeBackProbe::OfflineCoins(50, 6), 300);
  EXPECT_EQ(WelcomeBackProbe::OfflineCoins(600, 10), 6000);
  EXPECT_EQ(WelcomeBackProbe::OfflineCoins(600.5, 10), 7200);
  EXPECT_EQ(WelcomeBackProbe::OfflineCoins(-5, 10), 0);
  EXPECT_EQ(WelcomeBackProbe::OfflineCoins(std::nan(""), 10), 0);
}

TEST_F(CoinRewardTest, ComingBackAfterTenMinutesOpensTheOfflineEarnings) {
  setIncome(10);
  // Plays out an absence: the time is stamped while paused and the clock then moves 601 s, one
  // second past the limit, so the reward must be the flat 7200.
  director().pause();
  SaveTimeForBooster(WelcomeBack::kAwayTimerSlot);
  clock_->advanceSeconds(601);
  director().resume();
  isIdelEarnCoinAvailable = true;
  stepFrames(1);
  auto* popup = dynamic_cast<WelcomeBack*>(open("WelcomeBack"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTag(), Playarea::kWelcomeBackTag);
  EXPECT_EQ(popup->reward(), 7200);
}

TEST_F(CoinRewardTest, CloseButtonPaysTheSingleRewardOnceAndRemovesThePopupTwoSecondsLater) {
  WelcomeBack* popup = openWelcomeBack(600, 10);
  ASSERT_NE(popup, nullptr);
  // Credited before any tap; the checks after the close make sure that this amount does not grow.
  EXPECT_EQ(gained(), 6000);
  tapContent(*popup, "PopupCloseBTN.png");
  advance(1.7);
  EXPECT_EQ(gained(), 6000);
  // Now 1.95 s after the tap, just short of the two seconds, so the popup must still be there.
  advance(0.25);
  EXPECT_EQ(open("WelcomeBack"), popup);
  // Taps while it pays do nothing.
  tapContent(*popup, "PopupCloseBTN.png");
  // At 2.05 s it has to be gone, which also shows that the second tap did not start the wait
  // again.
  advance(0.1);
  EXPECT_EQ(open("WelcomeBack"), nullptr);
  advance(3);
  EXPECT_EQ(gained(), 6000);
}

struct VideoCase {
  const char* name;
  bool timeTravel;
};

class CoinRewardVideoTest : public CoinRewardTest, public testing::WithParamInterface<VideoCase> {
 protected:
  // Returns the shared base type, so the same test body runs on both popups. The single rewards
  // are 5 * 60 * 100 = 30000 for time travel and 600 * 10 = 6000 for the offline earnings.
  CoinRewardPopup* openEither() {
    if (GetParam().timeTravel) return openTimeTravel(5, 100);
    return openWelcomeBack(600, 10);
  }
  std::string_view name() const { return GetParam().timeTravel ? "TimeTravel" : "WelcomeBack"; }
};

TEST_P(CoinRewardVideoTest, GrantedVideoDoublesAndPaysOnTheNextFrame) {
  CoinRewardPopup* popup = openEither();
  ASSERT_NE(popup, nullptr);
  const double single = popup->reward();
  tapContent(*popup, "WelcomeBackPopup_Button2X.png");
  // Stepping by frames stops right where the reward doubles, which makes the short gap before the
  // payment visible. A fixed wait could run past it.
  ASSERT_GT(framesUntil([&] { return popup->reward() == 2 * single; }, 120), 0);
  EXPECT_FALSE(popup->hasPaid());
  EXPECT_FALSE(flag("WelcomeBackVideo2X"));
  // The extra is credited with the flag's consumption, and saved with it.
  EXPECT_EQ(gained(), 2 * single);
  // Reads the balance and the flag again from the reopened save. Coins without the cleared flag
  // could be paid a second time, and a cleared flag without the coins would lose them.
  reopenSave();
  EXPECT_EQ(gained(), 2 * single);
  EXPECT_FALSE(flag("WelcomeBackVideo2X"));
  stepFrames(1);
  EXPECT_TRUE(popup->hasPaid());
  advance(1.7);
  EXPECT_EQ(gained(), 2 * single);
  advance(3);
  EXPECT_EQ(open(name()), nullptr);
}

TEST_P(CoinRewardVideoTest, FailedVideoLeavesTheCloseButtonPayingTheSingleReward) {
  // Has to be set before the tap on the video button, since it decides how that request is
  // answered.
  answerVideos(bridge::VideoAnswer::Fail);
  CoinRewardPopup* popup = openEither();
  ASSERT_NE(popup, nullptr);
  const double single = popup->reward();
  tapContent(*popup, "WelcomeBackPopup_Button2X.png");
  advance(3);
  // Three seconds after the failure the popup is still open, so the failed video has not started
  // the payment.
  EXPECT_EQ(open(name()), popup);
  tapContent(*popup, "PopupCloseBTN.png");
  advance(4);
  EXPECT_EQ(gained(), single);
}

TEST_P(CoinRewardVideoTest, VideoArrivingAfterTheCloseDoesNotPayAgain) {
  // The grant comes 1.5 s after the video tap and the close 0.5 s after it, so the answer meets a
  // popup about one second into its two seconds of paying.
  answerVideos(bridge::VideoAnswer::Grant, 1.5);
  CoinRewardPopup* popup = openEither();
  ASSERT_NE(popup, nullptr);
  const double single = popup->reward();
  tapContent(*popup, "WelcomeBackPopup_Button2X.png");
  advance(0.5);
  tapContent(*popup, "PopupCloseBTN.png");
  // The reward lands during the 2 s of paying, then again after the popup has gone.
  advance(1.5);
  advance(4);
  EXPECT_EQ(gained(), single);
  // Also rules out coins that are still on their way to the panel and would arrive after the check
  // above.
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Popups, CoinRewardVideoTest,
                         testing::Values(VideoCase{"WelcomeBack", false}, VideoCase{"TimeTravel", true}),
                         testing_support::rowName);

// ---------------------------------------------------------------- Tripling for diamonds

class TripleTest : public CoinRewardTest {
 protected:
  // Fixes the reward at 600 * 10 = 6000, so a tripled one is 18000. The balance is written before
  // the popup opens.
  WelcomeBack* openWithDiamonds(double diamondCount) {
    engine::store().setDouble("GameTotalDiamond", diamondCount);
    return openWelcomeBack(600, 10);
  }
  // The confirm layer and the not-enough popup share this tag, so a result that is not null does
  // not tell which of the two is open.
  static engine::Node* confirmLayer(const WelcomeBack& popup) { return popup.getChildByTag(TAGPopup); }
};

TEST_F(TripleTest, TwentyDiamondsBuyThreeTimesTheRewardChargedWhenThePaymentStarts) {
  WelcomeBack* popup = openWithDiamonds(20);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "WelcomeBackPopup_Button3X.png");
  // The confirm layer does not open at once: three frames after the tap it is still missing, and
  // 0.1 s later it is there.
  stepFrames(3);
  EXPECT_EQ(confirmLayer(*popup), nullptr);
  advance(0.1);
  ASSERT_NE(confirmLayer(*popup), nullptr);
  EXPECT_NE(findLabel(*popup, "Use 20 Diamonds to get 18.0K"), nullptr);
  advance(0.3);
  tapContent(*confirmLayer(*popup), "WelcomBack2Popup_ButtonGreen.png");
  // The shown reward triples on the tap itself, while diamonds and coins wait for the charge,
  // between 0.25 s and 0.35 s later.
  EXPECT_EQ(popup->reward(), 18000);
  EXPECT_NE(findLabel(*popup, "18.0K"), nullptr);
  advance(0.25);
  EXPECT_EQ(diamonds(), 20);
  EXPECT_EQ(gained(), 6000);
  advance(0.1);
  // Diamonds and the extra coins change together, and are saved together.
  EXPECT_EQ(diamonds(), 0);
  // The 6000 from the opening plus 12000 extra; crediting the full 18000 here would give 24000.
  EXPECT_EQ(gained(), 18000);
  reopenSave();
  EXPECT_EQ(diamonds(), 0);
  EXPECT_EQ(gained(), 18000);
  EXPECT_TRUE(popup->hasPaid());
  advance(4);
  EXPECT_EQ(gained(), 18000);
  EXPECT_EQ(open("WelcomeBack"), nullptr);
}

TEST_F(TripleTest, NineteenDiamondsOpenTheNotEnoughPopupInsteadOfTheConfirmLayer) {
  WelcomeBack* popup = openWithDiamonds(19);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "WelcomeBackPopup_Button3X.png");
  advance(0.6);
  // Looks for the confirm layer's background, because a lookup by tag would find the not-enough
  // popup.
  EXPECT_EQ(findContent(*popup, "WelcomBack2Popup_BG.png"), nullptr);
  auto* notEnough = dynamic_cast<InsufficientPopup*>(popup->getChildByTag(TAGPopup));
  ASSERT_NE(notEnough, nullptr);
  EXPECT_EQ(notEnough->getLocalZOrder(), 1001);
  EXPECT_EQ(InsufficientPopupProbe(*notEnough).variant(), InsufficientPopup::Variant::Diamond);
  // Its close button leaves the offline earnings as they were.
  tapNode(*InsufficientPopupProbe(*notEnough).closeButton());
  advance(1);
  EXPECT_EQ(popup->getChildByTag(TAGPopup), nullptr);
  EXPECT_EQ(open("WelcomeBack"), popup);
  EXPECT_EQ(diamonds(), 19);
  EXPECT_FALSE(popup->hasPaid());
}

TEST_F(TripleTest, GoingToTheShopFromTheNotEnoughPopupStillPaysTheSingleReward) {
  WelcomeBack* popup = openWithDiamonds(19);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "WelcomeBackPopup_Button3X.png");
  advance(0.6);
  auto* notEnough = dynamic_cast<InsufficientPopup*>(popup->getChildByTag(TAGPopup));
  ASSERT_NE(notEnough, nullptr);
  tapNode(*InsufficientPopupProbe(*notEnough).storeButton());
  advance(0.5);
  EXPECT_EQ(open("WelcomeBack"), nullptr);
  advance(2);
  // The reward was credited at the opening, so leaving for the shop does not lose it, and no
  // diamonds are charged.
  EXPECT_EQ(gained(), 6000);
  EXPECT_EQ(diamonds(), 19);
}

TEST_F(TripleTest, SorryChangesNothingAndKeepsThePopupOpen) {
  WelcomeBack* popup = openWithDiamonds(25);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "WelcomeBackPopup_Button3X.png");
  advance(0.5);
  ASSERT_NE(confirmLayer(*popup), nullptr);
  tapContent(*confirmLayer(*popup), "WelcomBack2Popup_ButtonRed.png");
  advance(0.4);
  EXPECT_EQ(confirmLayer(*popup), nullptr);
  // The reward must not have tripled, as that happens only on the green button.
  EXPECT_EQ(popup->reward(), 6000);
  EXPECT_EQ(diamonds(), 25);
  EXPECT_EQ(gained(), 6000);
  EXPECT_EQ(open("WelcomeBack"), popup);
}

TEST_F(TripleTest, AVideoArrivingAfterSurePaysNothingMore) {
  // The grant falls about 0.2 s after the tap on the green button, when the reward is already
  // tripled but the diamonds are not yet charged. A doubling on top would show as more than 18000.
  answerVideos(bridge::VideoAnswer::Grant, 0.7);
  WelcomeBack* popup = openWithDiamonds(20);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "WelcomeBackPopup_Button2X.png");
  stepFrames(1);
  tapContent(*popup, "WelcomeBackPopup_Button3X.png");
  advance(0.5);
  ASSERT_NE(confirmLayer(*popup), nullptr);
  tapContent(*confirmLayer(*popup), "WelcomBack2Popup_ButtonGreen.png");
  advance(5);
  EXPECT_EQ(gained(), 18000);
  EXPECT_EQ(diamonds(), 0);
}

// Diamonds taken away between Sure and the charge: no charge below zero, the single reward stands and
// the not-enough popup opens in place of the payment.
struct RetestCase {
  const char* name;
  // Balance written between the green button and the charge, in place of the 20 diamonds the popup
  // opened with.
  double leftAtTheCharge;
  double diamondsAfter;
  // Expected coins, and also the reward the popup must hold at the end: back to 6000 when the
  // charge is refused.
  double gained;
};

class TripleRetestTest : public TripleTest, public testing::WithParamInterface<RetestCase> {};

TEST_P(TripleRetestTest, TheChargeTestsTheBalanceAgain) {
  const RetestCase& c = GetParam();
  WelcomeBack* popup = openWithDiamonds(20);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "WelcomeBackPopup_Button3X.png");
  advance(0.5);
  ASSERT_NE(confirmLayer(*popup), nullptr);
  tapContent(*confirmLayer(*popup), "WelcomBack2Popup_ButtonGreen.png");
  // Has to follow the tap at once, because the charge comes about 0.3 s later.
  engine::store().setDouble("GameTotalDiamond", c.leftAtTheCharge);
  advance(0.5);
  EXPECT_EQ(diamonds(), c.diamondsAfter);
  EXPECT_EQ(gained(), c.gained);
  EXPECT_EQ(popup->reward(), c.gained);
  // A tripled amount is the sign that the charge went through, so the rows need no extra column.
  // The not-enough popup must be open in exactly the other cases.
  const bool charged = c.gained == 18000;
  EXPECT_EQ(popup->hasPaid(), charged);
  EXPECT_EQ(dynamic_cast<InsufficientPopup*>(popup->getChildByTag(TAGPopup)) != nullptr, !charged);
  advance(4);
  EXPECT_EQ(gained(), c.gained);
}

// 20 is the exact price and 19 the nearest refusal. In the refused rows the balance stays as it
// was, so nothing is taken in part.
INSTANTIATE_TEST_SUITE_P(Balances, TripleRetestTest,
                         testing::Values(RetestCase{"StillTwenty", 20, 0, 18000},
                                         RetestCase{"DownToNineteen", 19, 19, 6000},
                                         RetestCase{"DownToFive", 5, 5, 6000},
                                         RetestCase{"DownToNone", 0, 0, 6000}),
                         testing_support::rowName);

// A process killed while the popup is open (or right after the video) keeps what was decided so far.
struct KillCase {
  const char* name;
  bool timeTravel;
  bool watchVideo;
  double gained;
};

class CoinRewardKillTest : public CoinRewardTest, public testing::WithParamInterface<KillCase> {};

TEST_P(CoinRewardKillTest, AKilledProcessKeepsTheCreditedReward) {
  const KillCase& c = GetParam();
  // The casts are needed because the two branches have different pointer types, and the
  // conditional operator finds no common one by itself.
  CoinRewardPopup* popup = c.timeTravel ? static_cast<CoinRewardPopup*>(openTimeTravel(30, 100))
                                        : static_cast<CoinRewardPopup*>(openWelcomeBack(600, 10));
  ASSERT_NE(popup, nullptr);
  if (c.watchVideo) {
    tapContent(*popup, "WelcomeBackPopup_Button2X.png");
    // Waits until the video's reward is used up on both sides, the stored flag and the bridge's
    // pending key, and stops there, before the popup marks itself as paid.
    ASSERT_GT(framesUntil([] { return !flag("WelcomeBackVideo2X") && bridge::pendingRewardKey().empty(); }, 120), 0);
  } else {
    // Ten seconds without a tap, which shows that the popup does not pay and close by itself.
    advance(10);
  }
  EXPECT_FALSE(popup->hasPaid());
  reopenSave();
  EXPECT_EQ(gained(), c.gained);
  EXPECT_FALSE(flag("WelcomeBackVideo2X"));
}

// Single rewards are 600 * 10 = 6000 and 30 * 60 * 100 = 180000; the video rows expect twice that,
// although neither popup was closed.
INSTANTIATE_TEST_SUITE_P(Popups, CoinRewardKillTest,
                         testing::Values(KillCase{"OfflineEarningsOpen", false, false, 6000},
                                         KillCase{"OfflineEarningsAfterTheVideo", false, true, 12000},
                                         KillCase{"TimeTravelOpen", true, false, 180000},
                                         KillCase{"TimeTravelAfterTheVideo", true, true, 360000}),
                         testing_support::rowName);

TEST_F(CoinRewardTest, TapsDuringTheOpeningDoNothing) {
  stampSecondsAgo(WelcomeBack::kAwayTimerSlot, 600);
  setIncome(10);
  // Added directly, as openWelcomeBack would already wait out the opening that this test has to
  // interrupt.
  auto* popup = dynamic_cast<WelcomeBack*>(
      addPopup(PlayareaPopup::WelcomeBack, Playarea::kPopupDepth, Playarea::kWelcomeBackTag));
  ASSERT_NE(popup, nullptr);
  stepFrames(2);
  tapContent(*popup, "PopupCloseBTN.png");
  // Longer than the two seconds of paying, so an accepted tap would have removed the popup by now.
  advance(3);
  EXPECT_FALSE(popup->hasPaid());
  EXPECT_EQ(open("WelcomeBack"), popup);
}

// ---------------------------------------------------------------- Time travel

struct TravelCase {
  const char* name;
  int minutes;
  double pps;
  double reward;
  // Text with the minutes as shown to the player, which can differ from the minutes that are paid.
  const char* firstLine;
};

class TimeTravelTest : public CoinRewardTest, public testing::WithParamInterface<TravelCase> {};

TEST_P(TimeTravelTest, PaysTheMinutesOfIncomeAndNamesTheBoostersMinutes) {
  const TravelCase& c = GetParam();
  TimeTravel* popup = openTimeTravel(c.minutes, c.pps);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->reward(), c.reward);
  EXPECT_NE(findLabel(*popup, c.firstLine), nullptr);
  EXPECT_NE(findLabel(*popup, engine::concat({"$", valueConverter(c.reward, false)})), nullptr);
  EXPECT_EQ(gained(), c.reward);
  tapContent(*popup, "PopupCloseBTN.png");
  advance(2);
  // Closing adds nothing to what the opening credited.
  EXPECT_EQ(gained(), c.reward);
}

// The reward is minutes * 60 * income: 7 * 60 * 50 = 21000. For the 5 minute length an income of
// 9.99 pays 6000, while 10 pays the plain 3000. The text names 10 minutes for a length of 5 and 40
// for 30, and other lengths as they are.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TimeTravelTest,
    testing::Values(TravelCase{"TemporaryBoosterSmallIncome", 5, 9.99, 6000, "You Have Travelled In Time For 10 Min"},
                    TravelCase{"TemporaryBoosterIncomeOfTen", 5, 10, 3000, "You Have Travelled In Time For 10 Min"},
                    TravelCase{"ShopBooster", 30, 100, 180000, "You Have Travelled In Time For 40 Min"},
                    TravelCase{"OtherLength", 7, 50, 21000, "You Have Travelled In Time For 7 Min"}),
    testing_support::rowName);

TEST_F(CoinRewardTest, TheShopsTimeTravelBoosterOpensThirtyMinutes) {
  setIncome(100);
  // Enters through the play screen's booster callback, so the 30 minutes come from there and not
  // from the test: 30 * 60 * 100 = 180000.
  playarea_->PermenantBoosterStartCallBack(PermanentBooster::TomorrowCash);
  advance(0.6);
  auto* popup = dynamic_cast<TimeTravel*>(open("TimeTravel"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), Playarea::kTimeTravelDepth);
  EXPECT_EQ(popup->reward(), 180000);
}

}  // namespace
}  // namespace offers_test
