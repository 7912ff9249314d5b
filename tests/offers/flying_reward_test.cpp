// The flying reward: its amounts, the doubling video and the road from the flying object's "2X" pass.
#include "offers/flying_reward.h"

#include <cmath>
#include <string>

#include "engine/button.h"
#include "flying_reward_probe.h"
#include "offers_fixture.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"

namespace offers_test {
namespace {

// Opens the flying reward on a built play screen and checks what it offers, what it pays and when
// it leaves. The fixture's open() asks the popup registry for a popup of a given type; the tests
// then read its private amount and kind through the probe and press buttons found by picture name.
// Amounts are random, so they are checked over repeated openings against a range. Payment is
// checked as a change in balance while time is advanced in measured steps. The last test reaches
// the popup by tapping the flying object instead of calling open().
class FlyingRewardTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    ASSERT_NE(buildWorld(), nullptr);
    // Marks the first-time hint as already shown, so popups open without it; the hint test sets
    // the flag back to false for itself.
    engine::store().setBool("isFirstTimeFlyingRewardHint", true);
  }
  // The cast gives null both when no popup was made and when one of another class came back, so
  // callers assert the result before using it.
  FlyingReward* open(int type) {
    return dynamic_cast<FlyingReward*>(
        addPopup(PlayareaPopup::FlyingReward, Playarea::kPopupDepth, TAGPopup, type));
  }
  // Coins and diamonds wear different button art, and buttons are found by picture, so the name
  // has to be chosen from the kind of the popup at hand.
  static const char* videoPicture(const FlyingReward& popup) {
    return FlyingRewardProbe(popup).paysCoins() ? "WelcomeBackPopup_Button2X.png" : "FlyingReward_ButtonGreen.png";
  }
  static const char* noThanksPicture(const FlyingReward& popup) {
    return FlyingRewardProbe(popup).paysCoins() ? "WelcomeBackPopup_Button3X.png" : "FlyingReward_ButtonYellow.png";
  }
};

// An income and a reward type, with the range the offer must fall in. Both ends belong to the
// range: a diamond offer may be 3 or 5.
struct AmountCase {
  const char* name;
  int type;
  double pps;
  double lowest;
  double highest;
  double step;  // every amount is a multiple of it
};

class FlyingRewardAmountTest : public FlyingRewardTest, public testing::WithParamInterface<AmountCase> {};

TEST_P(FlyingRewardAmountTest, AmountIsDrawnPerOpeningWithinItsRange) {
  const AmountCase& c = GetParam();
  setIncome(c.pps);
  // One opening shows one draw, so the range is sampled fifteen times.
  for (int opening = 0; opening < 15; ++opening) {
    FlyingReward* popup = open(c.type);
    ASSERT_NE(popup, nullptr);
    const FlyingRewardProbe probe(*popup);
    EXPECT_GE(probe.amount(), c.lowest);
    EXPECT_LE(probe.amount(), c.highest);
    EXPECT_EQ(std::fmod(probe.amount(), c.step), 0) << probe.amount();
    // The label must carry the same amount in the game's own number format, so the text cannot
    // drift from what will be paid.
    EXPECT_NE(findLabel(*popup, valueConverter(probe.amount(), false)), nullptr);
    // Taken off at once, so the next opening starts without an older popup on the screen.
    popup->removeFromParent();
  }
}

// At 4 coins a second, 10 to 20 seconds of income make 40 to 80, which is under 1000, so 500 to
// 700 is expected instead. At 100 a second the same seconds make 1000 to 2000 in steps of 100. The
// diamond rows have that same income and still expect 3 to 5.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FlyingRewardAmountTest,
    testing::Values(AmountCase{"SmallIncomeCoinsAreReplacedBy500To700", 1, 4, 500, 700, 1},
                    AmountCase{"CoinsOfAtLeast1000StayAsTheyAre", 1, 100, 1000, 2000, 100},
                    AmountCase{"DiamondsThreeToFive", 2, 100, 3, 5, 1},
                    AmountCase{"AnyTypeButOneIsDiamonds", 0, 100, 3, 5, 1}),
    testing_support::rowName);

// The type arrives as a number through the popup registry: 1 coins, 2 diamonds; any other number still
// offers diamonds, and says once that it named no type.
struct TypeCase {
  const char* name;
  int type;
  bool coins;
  bool logged;
};

class FlyingRewardTypeTest : public FlyingRewardTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(FlyingRewardTypeTest, OnlyTypeOnePaysCoinsAndANumberNamingNoTypeLogsOnce) {
  const TypeCase& c = GetParam();
  FlyingReward* popup = open(c.type);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(FlyingRewardProbe(*popup).paysCoins(), c.coins);
  // Picture 0 belongs to coins and picture 1 to diamonds. The right one must be there and the
  // other absent, so a popup showing both would fail.
  EXPECT_NE(findContent(*popup, c.coins ? "InsufficientPopup_Item_0_Grp.png" : "InsufficientPopup_Item_1_Grp.png"),
            nullptr);
  EXPECT_EQ(findContent(*popup, c.coins ? "InsufficientPopup_Item_1_Grp.png" : "InsufficientPopup_Item_0_Grp.png"),
            nullptr);
  // The short text counts complaints about any number, the full text below counts those naming
  // this one. Both being 1 means a single line was logged and it names the right type.
  EXPECT_EQ(logCount("names no kind"), c.logged ? 1 : 0);
  EXPECT_EQ(logCount("offers: FlyingReward: reward type " + std::to_string(c.type) + " names no kind"),
            c.logged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Types, FlyingRewardTypeTest,
                         testing::Values(TypeCase{"Zero", 0, false, true}, TypeCase{"One", 1, true, false},
                                         TypeCase{"Two", 2, false, false}, TypeCase{"Three", 3, false, true},
                                         TypeCase{"Negative", -1, false, true}),
                         testing_support::rowName);

// The coin draw is 10 to 20 seconds of income; only a draw below 1000 is replaced by 500 to 700. At 100
// coins a second the lowest draw is 1000 itself and stays; at 99 it is 990 and never shows.
struct FloorCase {
  const char* name;
  double pps;
  bool lowestDrawReplaced;
};

class FlyingRewardFloorTest : public FlyingRewardTest, public testing::WithParamInterface<FloorCase> {};

TEST_P(FlyingRewardFloorTest, OnlyADrawBelowAThousandIsReplaced) {
  const FloorCase& c = GetParam();
  setIncome(c.pps);
  const double lowestDraw = c.pps * 10;
  bool sawLowestDraw = false;
  bool sawReplacement = false;
  // The two checks after the loop need the lowest draw to come up at least once, hence so many
  // openings: were the eleven whole seconds from 10 to 20 equally likely, missing one of them 80
  // times running would happen about once in 2000.
  for (int opening = 0; opening < 80; ++opening) {
    FlyingReward* popup = open(1);
    ASSERT_NE(popup, nullptr);
    const double amount = FlyingRewardProbe(*popup).amount();
    // The amount alone tells the two outcomes apart, because no kept draw can land in 500 to 700:
    // kept draws start at 1000 for an income of 100, and at 11 * 99 = 1089 for 99.
    if (amount >= 500 && amount <= 700) {
      sawReplacement = true;
    } else {
      EXPECT_EQ(std::fmod(amount, c.pps), 0) << amount;
      EXPECT_GE(amount, lowestDraw);
      EXPECT_LE(amount, c.pps * 20);
      // At 99 a second an unreplaced 990 would pass the range checks above, so it is remembered
      // here and caught by the last expectation.
      sawLowestDraw = sawLowestDraw || amount == lowestDraw;
    }
    popup->removeFromParent();
  }
  EXPECT_EQ(sawReplacement, c.lowestDrawReplaced);
  EXPECT_EQ(sawLowestDraw, !c.lowestDrawReplaced);
}

INSTANTIATE_TEST_SUITE_P(Floor, FlyingRewardFloorTest,
                         testing::Values(FloorCase{"AThousandStays", 100, false},
                                         FloorCase{"NineHundredNinetyIsReplaced", 99, true}),
                         testing_support::rowName);

struct PayCase {
  const char* name;
  int type;
};

class FlyingRewardPayTest : public FlyingRewardTest, public testing::WithParamInterface<PayCase> {};

TEST_P(FlyingRewardPayTest, GrantedVideoPaysTheDoubledAmountOnceAndCloses) {
  setIncome(100);
  FlyingReward* popup = open(GetParam().type);
  ASSERT_NE(popup, nullptr);
  const FlyingRewardProbe probe(*popup);
  const double offered = probe.amount();
  // Payment is measured as a difference from these balances, so the test does not depend on what
  // the player starts with.
  const double coinsBefore = coins();
  const double diamondsBefore = diamonds();
  advance(0.5);
  tapContent(*popup, videoPicture(*popup));
  // The offered amount changes when the reward arrives, which makes it the signal to wait for.
  ASSERT_GT(framesUntil([&] { return probe.amount() != offered; }, 120), 0);
  EXPECT_EQ(probe.amount(), 2 * offered);
  EXPECT_NE(findLabel(*popup, valueConverter(2 * offered, false)), nullptr);
  EXPECT_FALSE(flag("DoubleCoinVideo"));
  // Credited with the reward, and saved with the flag's consumption: a kill now keeps it; the icons
  // that fly from 0.1 s after move nothing more. The popup goes 3.6 s after the reward.
  const bool paysCoins = probe.paysCoins();
  // Reads the balance anew on each call, so the same check also works on the reopened save below.
  const auto paid = [&] { return paysCoins ? coins() - coinsBefore : diamonds() - diamondsBefore; };
  EXPECT_EQ(paid(), 2 * offered);
  reopenSave();
  EXPECT_EQ(paid(), 2 * offered);
  EXPECT_FALSE(flag("DoubleCoinVideo"));
  // From here the steps add up to 1.8, 3.55 and 3.65 s after the reward: the popup is still there
  // just before 3.6 s and gone just after. The final 3 s would reveal a second, late payment.
  advance(1.8);
  EXPECT_EQ(paid(), 2 * offered);
  advance(1.75);
  EXPECT_EQ(popupOf("FlyingReward"), popup);
  advance(0.1);
  EXPECT_EQ(popupOf("FlyingReward"), nullptr);
  advance(3);
  EXPECT_EQ(paid(), 2 * offered);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlyingRewardPayTest, testing::Values(PayCase{"Coins", 1}, PayCase{"Diamonds", 2}),
                         testing_support::rowName);

TEST_F(FlyingRewardTest, FailedVideoPaysNothingAndTheOfferStays) {
  answerVideos(bridge::VideoAnswer::Fail);
  FlyingReward* popup = open(2);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, videoPicture(*popup));
  advance(6);
  // 20 is the balance before the tap, so nothing was paid.
  EXPECT_EQ(diamonds(), 20);
  EXPECT_EQ(popupOf("FlyingReward"), popup);
}

// A way of leaving, and the seconds from that tap until the popup is gone.
struct LeaveCase {
  const char* name;
  bool noThanks;
  double removedAfter;
};

class FlyingRewardLeaveTest : public FlyingRewardTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(FlyingRewardLeaveTest, LeavingWithAVideoOnItsWayPaysNothing) {
  // The grant is held back long enough for the popup to be left and removed first; the long
  // advance at the end then runs past its arrival.
  answerVideos(bridge::VideoAnswer::Grant, 3);
  FlyingReward* popup = open(2);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, videoPicture(*popup));
  advance(0.5);
  tapContent(*popup, GetParam().noThanks ? noThanksPicture(*popup) : "PopupCloseBTN.png");
  // Stops 0.05 s short of the removal and then steps 0.1 s across it. For the close button that
  // means present at 0.35 s and gone at 0.45 s.
  advance(GetParam().removedAfter - 0.05);
  ASSERT_EQ(popupOf("FlyingReward"), popup);
  if (GetParam().noThanks) {
    EXPECT_EQ(findContent(*popup, noThanksPicture(*popup))->getColor(), engine::colors::kYellow);
  }
  advance(0.1);
  EXPECT_EQ(popupOf("FlyingReward"), nullptr);
  advance(5);
  EXPECT_EQ(diamonds(), 20);
  // An unchanged balance could still hide a credit waiting to be paid, so the waiting ones are
  // counted too.
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, FlyingRewardLeaveTest,
                         testing::Values(LeaveCase{"Close", false, 0.4}, LeaveCase{"NoThanks", true, 0.3}),
                         testing_support::rowName);

TEST_F(FlyingRewardTest, FirstOpeningShowsTheFlyingRewardHintOnce) {
  engine::store().setBool("isFirstTimeFlyingRewardHint", false);
  FlyingReward* popup = open(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(findClass(*popup, "SantaHint"), nullptr);
  // The test does not touch the flag between the two openings, so the first opening has to record
  // the hint as shown.
  popup->removeFromParent();
  popup = open(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(findClass(*popup, "SantaHint"), nullptr);
}

// The play screen's side: the fourth pass carries the banner, and tapping it opens this offer.
TEST_F(FlyingRewardTest, TheFourthPassOfTheFlyingObjectOpensTheOffer) {
  // The world again, with four floors open before the build.
  playarea_->removeFromParent();
  setHowManyUnlockFactoryShuttor(4);
  ASSERT_NE(buildPlayarea(), nullptr);
  engine::Node* banner = findContent(*playarea_, "FlyingDoubleBanner.png");
  ASSERT_NE(banner, nullptr);
  engine::Node* object = banner->getParent();
  // Waits up to 12000 frames for a pass that shows the banner. The position limits keep the tap on
  // an object well inside the screen and not at its edge.
  const int frames = framesUntil(
      [&] { return banner->isVisible() && object->getPositionX() < 500 && object->getPositionX() > 100; }, 60 * 200);
  ASSERT_GT(frames, 0);
  // The tap goes to the moving object, the banner's parent, not to the banner.
  tapNode(*object);
  advance(1);
  auto* popup = dynamic_cast<FlyingReward*>(popupOf("FlyingReward"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTag(), TAGPopup);
  // The test does not choose the kind here, so the expected picture follows whatever the popup
  // says it pays.
  EXPECT_NE(findContent(*popup, FlyingRewardProbe(*popup).paysCoins() ? "InsufficientPopup_Item_0_Grp.png"
                                                   : "InsufficientPopup_Item_1_Grp.png"),
            nullptr);
}

}  // namespace
}  // namespace offers_test
