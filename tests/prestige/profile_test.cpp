// The profile screen as a player meets it on the sixth thumb: the contract gate, the progress bar, the
// figures and their refresh, the tabs, the info bubbles, the walk-through and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "prestige_fixture.h"
#include "support/row_name.h"
#include "ui/screen_parts.h"
#include "ui/walk_through_hint_probe.h"

namespace {

using prestige_test::PrestigeTest;

class ProfileTest : public PrestigeTest {};

struct GateRow {
  const char* name;
  double received;
  double held;
  bool opens;
};

class ContractGateTest : public PrestigeTest, public testing::WithParamInterface<GateRow> {};

// F = R / 2H + 1 must be at least 2; the step runs 0.4 s after the tap.
TEST_P(ContractGateTest, OpensTheApprovalPopupOnlyFromAFactorOfTwo) {
  const GateRow& row = GetParam();
  prepare(row.received, row.held);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const ProfileProbe probe(*profile);
  tapNode(*probe.riseButton());
  // Stops one frame (1/60 s) short of the 0.4 s step, when neither popup nor bubble may show yet,
  // whatever the row expects. The single frame stepped after these checks crosses the mark, so a
  // delay that is off by a few frames either way fails the test.
  advanceToJustBefore(0.4);
  EXPECT_EQ(find<AgreementPopup>(*playarea_), nullptr);
  EXPECT_EQ(findContent(*profile, "ContractPopup.png"), nullptr);
  stepFrames(1);
  AgreementPopup* agreement = find<AgreementPopup>(*playarea_);
  if (row.opens) {
    ASSERT_NE(agreement, nullptr);
    // The popup hangs on the play screen, not on the profile, which is why searches for it start
    // at playarea_. With the popup open, no refusal bubble may exist.
    EXPECT_EQ(agreement->getParent(), playarea_);
    EXPECT_EQ(agreement->getLocalZOrder(), 100000);
    EXPECT_EQ(agreement->getGlobalZOrder(), 10);
    EXPECT_EQ(findContent(*profile, "ContractPopup.png"), nullptr);
  } else {
    EXPECT_EQ(agreement, nullptr);
    engine::Node* bubble = findContent(*probe.prestigePage(), "ContractPopup.png");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getGlobalZOrder(), 11);
  }
}

// With 420 held, 840 received gives 840 / 840 + 1 = 2, which opens; 839.16 gives 0.999 + 1 =
// 1.999, which does not. With nothing held the divisor 2H is 0, and the row pins that case to a
// refusal.
INSTANTIATE_TEST_SUITE_P(Factors, ContractGateTest,
                         testing::Values(GateRow{"ExactlyTwo", 840, 420, true},
                                         GateRow{"JustBelowTwo", 839.16, 420, false},
                                         GateRow{"CappedAtFour", 1e9, 420, true},
                                         GateRow{"NothingReceived", 0, 420, false},
                                         GateRow{"NoPrestigeHeld", 5000, 0, false}),
                         testing_support::rowName);

// The bubble locks the button for 3.5 s and is gone 3.4 s after it appears.
TEST_F(ProfileTest, NotTheRightTimeLocksTheButtonUntilItsDelayHasRun) {
  // F is 100 / 840 + 1, about 1.12, so a tap the button accepts ends in the bubble.
  prepare(100);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const ProfileProbe probe(*profile);
  tapNode(*probe.riseButton());
  advance(0.4);
  ASSERT_NE(findContent(*profile, "ContractPopup.png"), nullptr);
  advance(1.0);
  // This tap lands 1.0 s into the lock. Had it been accepted, a second bubble would follow 0.4 s
  // later, within the 0.5 s waited. Bubbles are counted because findContent stops at the first
  // match and could not tell one from two.
  tapNode(*probe.riseButton());
  advance(0.5);
  EXPECT_EQ(countContent(*profile, "ContractPopup.png"), 1);
  // Brings the time since the bubble appeared to about 1.0 + 0.5 + 2.0 = 3.5 s, past the bubble's
  // end and up to the end of the lock. With no action left on the button, the next tap is accepted
  // and shows a new bubble.
  advance(2.0);
  EXPECT_EQ(findContent(*profile, "ContractPopup.png"), nullptr);
  EXPECT_EQ(probe.riseButton()->getNumberOfRunningActions(), 0u);
  tapNode(*probe.riseButton());
  advance(0.45);
  EXPECT_NE(findContent(*profile, "ContractPopup.png"), nullptr);
}

struct BarRow {
  const char* name;
  std::vector<int> unlocked;
  float percent;
};

class ProgressBarTest : public PrestigeTest, public testing::WithParamInterface<BarRow> {};

TEST_P(ProgressBarTest, StandsAtTheHighestOpenFactory) {
  prepare(0);
  for (int f : GetParam().unlocked) setFactoryStatus(f, true);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(ProfileProbe(*profile).progressFill()->getPercentage(), GetParam().percent);
}

// The highest open factory decides, and gaps below it do not matter. Numbers 0 to 3 stand at 10 +
// 22 * number, so {1, 3} gives 10 + 66 = 76 and {2} alone gives 54. Number 4 leaves that pattern
// and fills the bar at 100, not 98.
INSTANTIATE_TEST_SUITE_P(Factories, ProgressBarTest,
                         testing::Values(BarRow{"OnlyTheFirst", {}, 10}, BarRow{"SecondOpen", {1}, 32},
                                         BarRow{"ThirdButNotSecond", {2}, 54},
                                         BarRow{"SecondAndFourth", {1, 3}, 76},
                                         BarRow{"FifthAlone", {4}, 100}, BarRow{"All", {1, 2, 3, 4}, 100}),
                         testing_support::rowName);

TEST_F(ProfileTest, BarShowsEachFactoryPriceUnderItsBuildingTheLastOneEndingTheBar) {
  prepare(0);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  for (const char* price : {"$200.0Mi", "$690.0Tri"})
    EXPECT_NE(findContent(*profile, price), nullptr) << price;
  engine::Node* last = findContent(*profile, "RV_Bilding_4.png");
  ASSERT_NE(last, nullptr);
  // An anchor of 1 at the parent's full width puts the picture's right edge flush with the
  // parent's, where a centred picture would stick out by half its width.
  EXPECT_EQ(last->getAnchorPoint().x, 1.0f);
  EXPECT_EQ(last->getPositionX(), last->getParent()->getContentSize().width);
  EXPECT_EQ(findContent(*profile, "RV_Bilding_0.png")->getAnchorPoint().x, 0.5f);
}

struct TimeRow {
  const char* name;
  double seconds;
  const char* shown;
};

class GameTimeTest : public PrestigeTest, public testing::WithParamInterface<TimeRow> {};

TEST_P(GameTimeTest, ShowsHoursMinutesSeconds) {
  prepare(0);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const ProfileProbe probe(*profile);
  // The play screen counts play time itself; the value is set just before the refresh reads it.
  engine::store().setDouble("setTotalGameTime", GetParam().seconds);
  probe.CheckValue();
  EXPECT_EQ(probe.statisticValue(9)->getString(), GetParam().shown);
}

// 3725 s is 1 * 3600 + 2 * 60 + 5. Fractions are cut, not rounded, so 59.9 shows 59 seconds and
// not a full minute. Hours do not roll over into days: 360000 / 3600 = 100. A negative total shows
// as zero.
INSTANTIATE_TEST_SUITE_P(Times, GameTimeTest,
                         testing::Values(TimeRow{"Zero", 0, "00:00:00"},
                                         TimeRow{"HourMinuteSeconds", 3725, "01:02:05"},
                                         TimeRow{"JustUnderAMinute", 59.9, "00:00:59"},
                                         TimeRow{"HoursNotWrapped", 360000, "100:00:00"},
                                         TimeRow{"Negative", -20, "00:00:00"}),
                         testing_support::rowName);

TEST_F(ProfileTest, FiguresShowTheSaveAndOnlyCashTimeAndReceivedPrestigeRefresh) {
  prepare(300, 420);
  engine::store().setDouble("GameTotalDiamond", 1500);
  engine::store().setInteger("HowManyTimesContractSigned", 3);
  engine::store().setFloat("setProfit", 2.5f);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const ProfileProbe probe(*profile);
  EXPECT_EQ(probe.statisticValue(2)->getString(), "1.5K");
  EXPECT_EQ(probe.statisticValue(4)->getString(), "3");
  EXPECT_EQ(probe.statisticValue(5)->getString(), "2.50");
  EXPECT_EQ(probe.statisticValue(6)->getString(), "420");
  EXPECT_EQ(probe.advantageValue()->getString(), "840");
  EXPECT_EQ(probe.receiveValue()->getString(), "300");

  // All four saved values change, but after one refresh just the cash and received-prestige labels
  // follow: 300 + 200 shows as 500. Diamonds now stand at 2500 and held prestige at 500, while
  // their labels keep the 1.5K and 420 read at opening.
  INCTotalReceivePrestige(200);
  INCTotalDiamond(1000);
  engine::store().setDouble("GameTotalCoin", 12345);
  engine::store().setDouble("GameTotalCurrentPrestige", 500);
  advance(1.0);
  EXPECT_EQ(probe.receiveValue()->getString(), "500");
  EXPECT_EQ(probe.statisticValue(7)->getString(), "500");
  EXPECT_EQ(probe.statisticValue(1)->getString(), "12.3K");
  EXPECT_EQ(probe.statisticValue(2)->getString(), "1.5K");
  EXPECT_EQ(probe.statisticValue(6)->getString(), "420");
  EXPECT_EQ(probe.heldValue()->getString(), "420");
}

TEST_F(ProfileTest, TabsSwitchPagesAndTheSelectedTabIgnoresTaps) {
  prepare(0);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const ProfileProbe probe(*profile);
  EXPECT_EQ(probe.tab(Profile::Tab::Revolution)->getTag(), Profile::kSelectedTabTag);
  EXPECT_EQ(probe.statisticsPage()->getPosition(), screen_parts::kParked);
  // Drops the effects recorded while the profile was being opened, so the empty list below speaks
  // for this one tap.
  engine::audio().clearRecord();
  tapNode(*probe.tab(Profile::Tab::Revolution));
  EXPECT_EQ(probe.walkThroughStep(), 0);
  EXPECT_TRUE(engine::audio().playedEffects().empty());

  tapNode(*probe.tab(Profile::Tab::Profile));
  // The step counter moves with an accepted switch even though this save marks the walk-through as
  // seen, so it also shows whether a tap got through.
  EXPECT_EQ(probe.walkThroughStep(), 1);
  EXPECT_EQ(probe.tab(Profile::Tab::Profile)->getTag(), Profile::kSelectedTabTag);
  EXPECT_EQ(probe.tab(Profile::Tab::Revolution)->getTag(), Profile::kTabTag);
  EXPECT_EQ(probe.statisticsPage()->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(probe.prestigePage()->getPosition(), screen_parts::kParked);
  EXPECT_FALSE(probe.santaQuestionMark()->isVisible());
  EXPECT_FALSE(probe.pageSanta()->isVisible());
}

// While a bubble is open a tap only closes it, 0.05 s later; it switches no tab and presses nothing.
TEST_F(ProfileTest, InfoBubbleTakesTheNextTapWhateverItHits) {
  // 840 received puts the factor at exactly 2, so a tap that reached the rise button would open
  // the approval popup. With a lower figure the last check would pass even if the bubble let the
  // tap through.
  prepare(840);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const ProfileProbe probe(*profile);
  tapNode(*probe.santaQuestionMark());
  advance(0.4);
  ASSERT_TRUE(probe.santaBubble()->isVisible());
  EXPECT_FALSE(probe.santaQuestionMark()->isVisible());
  advance(0.5);
  tapNode(*probe.tab(Profile::Tab::Profile));
  // The bubble outlives the tap itself and is gone three frames later, 3 / 60 = 0.05 s. The
  // unchanged tag and step show that the tab did not act on the tap.
  EXPECT_TRUE(probe.santaBubble()->isVisible());
  stepFrames(3);
  EXPECT_FALSE(probe.santaBubble()->isVisible());
  EXPECT_EQ(probe.tab(Profile::Tab::Revolution)->getTag(), Profile::kSelectedTabTag);
  EXPECT_EQ(probe.walkThroughStep(), 0);
  EXPECT_TRUE(probe.santaQuestionMark()->isVisible());

  // The building question mark is a button: it acts on the release.
  tapNode(*probe.buildingQuestionMark());
  advance(0.2);
  ASSERT_TRUE(probe.buildingBubble()->isVisible());
  tapNode(*probe.riseButton());
  // 0.6 s is longer than the rise button's 0.4 s delay, so a popup set off by this tap would be in
  // the tree by now.
  advance(0.6);
  EXPECT_FALSE(probe.buildingBubble()->isVisible());
  EXPECT_EQ(find<AgreementPopup>(*playarea_), nullptr);
}

TEST_F(ProfileTest, WalkThroughRunsOnceAndFollowsTheTabSwitches) {
  prepare(0, 420, false);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  const ProfileProbe probe(*profile);
  // The flag is already set once the profile has opened, before the steps are followed, so it does
  // not depend on the player finishing them.
  EXPECT_TRUE(engine::store().getBool("IsWalkThroughDoneForProfile"));
  advance(0.2);
  ASSERT_NE(probe.walkThrough(), nullptr);
  EXPECT_EQ(WalkThroughHintProbe(*probe.walkThrough()).textLabel()->getString(),
            "You Can See Your Profile Status Here");
  // The first switch replaces the hint's text; the second, back to the prestige page, ends the
  // walk-through. The end is checked both in the profile's pointer and in the tree, as a hint
  // could be gone from one and linger in the other.
  tapNode(*probe.tab(Profile::Tab::Profile));
  ASSERT_NE(probe.walkThrough(), nullptr);
  EXPECT_EQ(WalkThroughHintProbe(*probe.walkThrough()).textLabel()->getString(),
            "Here, You Can Rise Your Prestige To Boost Up The Profit");
  stepFrames(2);
  tapNode(*probe.tab(Profile::Tab::Revolution));
  EXPECT_EQ(probe.walkThrough(), nullptr);
  EXPECT_EQ(find<WalkThroughHint>(*profile), nullptr);

  // A second opening starts no walk-through.
  tapNode(*probe.closeButton());
  advance(1.0);
  Profile* again = openProfile();
  ASSERT_NE(again, nullptr);
  advance(1.0);
  EXPECT_EQ(ProfileProbe(*again).walkThrough(), nullptr);
}

TEST_F(ProfileTest, CloseGivesTheThumbsBackAndLeaves) {
  prepare(0);
  Profile* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_NE(findContent(*playarea_, "BP_ThumbSelected_6.png"), nullptr);
  tapNode(*ProfileProbe(*profile).closeButton());
  // Closing hands the thumbs back at 0.45 s: one frame earlier the sixth still shows its selected
  // picture, then the normal one at full opacity. The profile must be out of the tree 0.4 s after
  // that.
  advanceToJustBefore(0.45);
  EXPECT_NE(findContent(*playarea_, "BP_ThumbSelected_6.png"), nullptr);
  stepFrames(1);
  engine::Node* thumb = findContent(*playarea_, "BP_Thumb_6.png");
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->getOpacity(), 255);
  advance(0.4);
  EXPECT_EQ(find<Profile>(*playarea_), nullptr);
}

// Hosted one level down (on a layer of the play screen), the close still finds the play screen.
TEST_F(ProfileTest, CloseFromALayerOfThePlayScreenGivesTheThumbsBack) {
  prepare(0);
  Profile* opened = openProfile();
  ASSERT_NE(opened, nullptr);
  // Takes the normally opened profile down before the hosted one is added. The pointer must not be
  // used after this, as the test holds no reference that would keep the node alive.
  opened->removeFromParent();
  const engine::Ref<engine::Layer> host = engine::Layer::create();
  playarea_->addChild(host, 19);
  const engine::Ref<Profile> profile = Profile::create();
  ASSERT_NE(profile, nullptr);
  host->addChild(profile);
  advance(0.35);
  // The thumb still shows as selected with the hosted profile up, so the change to the normal
  // picture below comes from its close. The 0.5 s waited there covers the 0.45 s hand-back.
  EXPECT_NE(findContent(*playarea_, "BP_ThumbSelected_6.png"), nullptr);
  tapNode(*ProfileProbe(*profile).closeButton());
  advance(0.5);
  engine::Node* thumb = findContent(*playarea_, "BP_Thumb_6.png");
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->getOpacity(), 255);
}

}  // namespace
