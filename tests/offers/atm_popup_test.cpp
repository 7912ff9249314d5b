// The ATM cash offer: its amount, the video protocol, the cooldown and the first-time hint.
#include "offers/atm_popup.h"

#include <cmath>
#include <optional>
#include <set>

#include "offers_fixture.h"
#include "state/boosters.h"
#include "state/missions.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"
#include "ui/santa_hint_probe.h"

namespace offers_test {
namespace {

// Gives the tests a built play area with the cooldown over, the hint already seen and a known
// income. A test that needs another state changes the store before it calls open(), as the hint
// test does.
class AtmPopupTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    freshInstallPastWalkThrough();
    // A fresh install starts the ATM's 300 s cooldown.
    clock_->advanceSeconds(301);
    ASSERT_NE(buildPlayarea(), nullptr);
    // The hint is shown on the first opening only; the protocol tests start past it.
    engine::store().setBool("isFirstTimeATM", true);
    // At 4 coins a second, 15 to 20 whole seconds of income make 60, 64, 68, 72, 76 or 80 coins,
    // so dividing an amount by 4 gives back the seconds drawn.
    setIncome(4);
  }

  // Opens the popup with a player's tap on the ATM button and lets its opening end.
  ATMPopup* open() {
    // Returns null when the button is missing or no ATMPopup came up, so callers assert on the
    // result before using it. The half second matters: a tap made while the popup is still opening
    // is ignored.
    engine::Node* button = findTag(*playarea_, Playarea::kAtmButtonTag);
    if (button == nullptr) return nullptr;
    tapNode(*button);
    advance(0.5);
    return dynamic_cast<ATMPopup*>(popupOf("ATMPopup"));
  }
  void tap(ATMPopup& popup, std::string_view picture) { tapContent(popup, picture); }
  // Static so that the captureless lambdas given to framesUntil can call it.
  static bool cooldownRunning() { return flag("isTimerShow_10020"); }
};

TEST_F(AtmPopupTest, AmountIsFifteenToTwentySecondsOfIncomeShownWithoutSign) {
  // The close button starts no cooldown, so the popup can be opened again half a second later,
  // with a fresh draw each round.
  for (int opening = 0; opening < 12; ++opening) {
    ATMPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_GE(popup->amount(), 60);
    EXPECT_LE(popup->amount(), 80);
    // The range alone would let 61 pass; the remainder check allows whole seconds of income only.
    EXPECT_EQ(std::fmod(popup->amount(), 4), 0);
    EXPECT_NE(findLabel(*popup, valueConverter(popup->amount(), false)), nullptr);
    EXPECT_EQ(popup->getTag(), TAGPopup);
    EXPECT_EQ(popup->getLocalZOrder(), Playarea::kPopupDepth);
    tap(*popup, "PopupCloseBTN.png");
    advance(0.5);
  }
  EXPECT_EQ(javaCallCount("showVideoAd"), 0);
}

// Over many openings the draw takes each of the six whole seconds from 15 to 20, and no other.
TEST_F(AtmPopupTest, OpeningsDrawEachWholeSecondFromFifteenToTwenty) {
  // The set drops repeats. If the six values are equally likely, the chance that 120 draws miss
  // one of them is about 2 in a billion.
  std::set<double> seconds;
  for (int opening = 0; opening < 120; ++opening) {
    // Added directly, without the button or the opening time, and removed in the same round, so no
    // frames have to run.
    auto* popup = dynamic_cast<ATMPopup*>(addPopup(PlayareaPopup::ATMPopup, Playarea::kPopupDepth, TAGPopup));
    ASSERT_NE(popup, nullptr);
    seconds.insert(popup->amount() / 4);
    popup->removeFromParent();
  }
  EXPECT_EQ(seconds, (std::set<double>{15, 16, 17, 18, 19, 20}));
}

// One row per booster state; an empty booster leaves the temporary boosters alone.
struct RewardCase {
  const char* name;
  std::optional<BoosterKind> booster;  // temporary booster switched on
};

class AtmRewardTest : public AtmPopupTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(AtmRewardTest, GrantedVideoPaysTheShownAmountOnceStartsTheCooldownAndCloses) {
  // Switched on before the popup opens, so the shown amount is drawn with the booster active. A
  // payment that applied the booster a second time would differ from that amount.
  if (GetParam().booster) setTemporaryBooster(*GetParam().booster, true);
  engine::store().setInteger("setMissionCurrent_Category", 4);
  // With a goal of 4, the single collection below reads as 25 percent progress.
  engine::store().setInteger("setMission_Detail_ATM_MONEY_COLLECT", 4);
  ATMPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  // Copied now because the popup is gone by the time the last checks run.
  const double amount = popup->amount();
  const double before = coins();
  tap(*popup, "ATMPopup_ButtonGreen.png");
  EXPECT_EQ(engine::store().getString("TempItem"), "ATMDoubleRewards");
  // Stops at the first frame with the cooldown running, within 120 frames. The checks that follow
  // look at that same frame, so a payment that came later than the cooldown would fail.
  const int paidAfter = framesUntil([] { return cooldownRunning(); }, 120);
  ASSERT_GT(paidAfter, 0);
  // The coins come with the cooldown, the mission step and the flag's consumption, not with the icons.
  EXPECT_EQ(coins() - before, amount);
  EXPECT_FALSE(flag("ATMDoubleRewards"));
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::CollectFromAtm), 25);
  // Open 1.7 s after the reward (1.5 s, then 0.2 s of removal).
  advance(1.65);
  // At 1.65 s the popup must still stand, and 0.1 s later, at 1.75 s, it must be gone; the two
  // samples bracket the 1.7 s closing time.
  EXPECT_EQ(coins() - before, amount);
  EXPECT_EQ(popupOf("ATMPopup"), popup);
  advance(0.1);
  EXPECT_EQ(popupOf("ATMPopup"), nullptr);
  // Leaves time for anything still in flight to land, which must not pay a second time.
  advance(5);
  EXPECT_EQ(coins() - before, amount);
}

INSTANTIATE_TEST_SUITE_P(Boosters, AtmRewardTest,
                         testing::Values(RewardCase{"NoBooster", std::nullopt},
                                         RewardCase{"TripleProfit", BoosterKind::TripleProfit},
                                         RewardCase{"Doubling", BoosterKind::Doubling}),
                         testing_support::rowName);

TEST_F(AtmPopupTest, FailedVideoPaysNothingStartsNoCooldownAndKeepsTheOffer) {
  answerVideos(bridge::VideoAnswer::Fail);
  ATMPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const double before = coins();
  tap(*popup, "ATMPopup_ButtonGreen.png");
  advance(5);
  EXPECT_EQ(coins(), before);
  EXPECT_FALSE(cooldownRunning());
  EXPECT_EQ(popupOf("ATMPopup"), popup);
  // The player may try again, and a video that now arrives pays.
  answerVideos(bridge::VideoAnswer::Grant);
  // The failed attempt left the balance at its starting value, so the difference checked below is
  // the second video's payment alone.
  const double amount = popup->amount();
  tap(*popup, "ATMPopup_ButtonGreen.png");
  advance(3);
  EXPECT_EQ(coins() - before, amount);
}

TEST_F(AtmPopupTest, RewardArrivingAfterTheCloseButtonPaysNothingAndStartsNoCooldown) {
  // The answer takes 2 s while the popup is closed after 1 s, so the reward arrives when no popup
  // is left to take it.
  answerVideos(bridge::VideoAnswer::Grant, 2);
  ATMPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const double before = coins();
  tap(*popup, "ATMPopup_ButtonGreen.png");
  advance(1);
  tap(*popup, "PopupCloseBTN.png");
  advance(0.3);
  EXPECT_EQ(popupOf("ATMPopup"), nullptr);
  advance(5);
  EXPECT_EQ(coins(), before);
  EXPECT_FALSE(cooldownRunning());
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

TEST_F(AtmPopupTest, NoThanksStartsTheCooldownAfterAWaitAndPaysNothingEvenForAPendingVideo) {
  answerVideos(bridge::VideoAnswer::Grant, 2);
  ATMPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const double before = coins();
  tap(*popup, "ATMPopup_ButtonGreen.png");
  // Refuses while the video asked for just before is still 2 s from its answer.
  tap(*popup, "ATMPopup_ButtonBlue.png");
  advance(0.25);
  EXPECT_FALSE(cooldownRunning());
  // The cooldown starts between 0.25 s and 0.35 s after the tap, and the popup is gone by 0.65 s.
  // The 5 s wait below then runs past the video's answer.
  advance(0.1);
  EXPECT_TRUE(cooldownRunning());
  advance(0.3);
  EXPECT_EQ(popupOf("ATMPopup"), nullptr);
  advance(5);
  EXPECT_EQ(coins(), before);
}

TEST_F(AtmPopupTest, KilledRightAfterTheRewardKeepsTheCoinsTheCooldownAndTheMissionStep) {
  engine::store().setInteger("setMissionCurrent_Category", 4);
  engine::store().setInteger("setMission_Detail_ATM_MONEY_COLLECT", 4);
  ATMPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const double amount = popup->amount();
  // Puts the state before the tap on disk. The test does not flush again, so the reward has to see
  // to its own saving.
  engine::store().flush();
  const double before = coins();
  tap(*popup, "ATMPopup_ButtonGreen.png");
  ASSERT_GT(framesUntil([] { return cooldownRunning(); }, 120), 0);
  reopenSave();
  EXPECT_TRUE(cooldownRunning());
  EXPECT_FALSE(flag("ATMDoubleRewards"));
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::CollectFromAtm), 25);
  EXPECT_EQ(coins() - before, amount);
}

TEST_F(AtmPopupTest, TapsDuringTheOpeningAreIgnored) {
  engine::Node* button = findTag(*playarea_, Playarea::kAtmButtonTag);
  ASSERT_NE(button, nullptr);
  tapNode(*button);
  // Two frames instead of the half second in open(), so the tap lands while the popup is still
  // opening.
  stepFrames(2);
  auto* popup = dynamic_cast<ATMPopup*>(popupOf("ATMPopup"));
  ASSERT_NE(popup, nullptr);
  tap(*popup, "PopupCloseBTN.png");
  // Long enough for a wrongly accepted close to remove the popup, which takes under half a second
  // elsewhere in these tests.
  advance(1);
  EXPECT_EQ(popupOf("ATMPopup"), popup);
}

TEST_F(AtmPopupTest, TheFirstOpeningShowsTheAtmHintOnce) {
  // Undoes what SetUp stored, so this opening counts as the first.
  engine::store().setBool("isFirstTimeATM", false);
  ATMPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  auto* hint = dynamic_cast<SantaHint*>(findClass(*popup, "SantaHint"));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(SantaHintProbe(*hint).hintType(), SantaHintType::ATM);
  // The flag is already set while the hint shows, not when the popup closes.
  EXPECT_TRUE(flag("isFirstTimeATM"));
  popup->HidePopup();
  advance(0.5);
  popup = open();
  ASSERT_NE(popup, nullptr);
  // This is a newly opened popup, so the missing hint is owed to the stored flag.
  EXPECT_EQ(findClass(*popup, "SantaHint"), nullptr);
}

}  // namespace
}  // namespace offers_test
