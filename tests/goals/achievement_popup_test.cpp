// The achievements list: the rows and their coin descriptions, the looks by progress and claim flag,
// the claim that pays at once (and once), the busy wait, and the way out.
#include <gtest/gtest.h>

#include "achievement_popup_probe.h"
#include "menu_fixture.h"
#include "state/currency.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"

#include <algorithm>

namespace menu_test {
namespace {

// Drives the achievements list through taps and stepped time, then reads its widgets back through
// AchievementPopupProbe. Tests that depend on progress store it with setAchievement before open(),
// so the popup is built from that state. After that, pressClaim scrolls and taps, advance() runs
// the waits, and the assertions compare the row's look, its claim flag and the diamond balance.
// The last tests skip the popup and call ClaimAchievement directly to pin the rule that the taps
// depend on.
class AchievementTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    build();
  }
  // Returns what achievements() finds after one frame, not the created pointer, so a null result
  // means that no popup is on the screen.
  AchievementPopup* open() {
    playarea_->addChild(AchievementPopup::create(), AchievementPopup::kDepth, TAGPopup);
    stepFrames(1);
    return achievements();
  }
  // Scrolls the list so row i sits in the middle of the view, where a finger can reach it.
  void showRow(int i) {
    const AchievementPopupProbe probe(*achievements());
    engine::ScrollView* list = probe.list();
    // Row 0 is at the top, so its centre has the largest y. With 44 rows of 186, row 0 gives 44 *
    // 186 - 96 = 8088 and row 43 gives 186 - 96 = 90.
    const float rowY = static_cast<float>(probe.rowCount() - i) * AchievementPopup::kRowHeight - 96;
    // The inner container moves down by negative y. Rows near either end can't be centred, so the
    // clamp stops at minInnerY() for the top rows and at 0 for the bottom ones.
    const float y = std::clamp(list->getContentSize().height / 2 - rowY, list->minInnerY(), 0.0f);
    list->setInnerContainerPosition({0, y});
  }
  // Scrolls first because the tap goes through real touch handling and must land inside the
  // visible part of the list. The popup is looked up afresh, so it has to be open when this is
  // called.
  void pressClaim(int i) {
    showRow(i);
    tap(AchievementPopupProbe(*achievements()).claimButton(i));
  }
};

TEST_F(AchievementTest, ListsTheFixedRowsThenOneRowPerCoinGoal) {
  const std::vector<AchievementPopup::Entry> entries = AchievementPopupProbe::Entries();
  // Of the 44 entries, 0 to 22 are fixed and 23 to 43 are the 21 coin goals. This is an ASSERT
  // because the lines below index up to 43.
  ASSERT_EQ(entries.size(), 44u);
  EXPECT_EQ(entries[0].name, "Cloth Factory");
  EXPECT_EQ(entries[18].name, "Auto Tap");
  EXPECT_EQ(entries[18].diamonds, 10);
  EXPECT_EQ(entries[22].description, "Gain 1B Prestige Points");
  EXPECT_EQ(entries[22].diamonds, 14);
  EXPECT_EQ(entries[23].name, "Let's Start");
  EXPECT_EQ(entries[43].name, "Money Crush");
  EXPECT_EQ(entries[43].diamonds, 17);
  // Drops the calls recorded during setup, so that front() below is the first one made by opening
  // the popup.
  bridge::clearJavaCalls();
  AchievementPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const AchievementPopupProbe probe(*popup);
  EXPECT_EQ(probe.rowCount(), 44);
  EXPECT_EQ(probe.list()->getInnerContainerSize().height, 44 * 186.0f);
  EXPECT_EQ(probe.rewardLabel(43)->getString(), "X17");
  ASSERT_FALSE(bridge::javaCalls().empty());
  EXPECT_EQ(bridge::javaCalls().front(), (bridge::JavaCall{"sendScreen", {"Lumenfrost : AchievementPopup"}}));
}

// step counts coin goals from 0, and the matching list row is 23 + step: step 20 is row 43, the
// last one.
struct CoinTextCase {
  const char* name;
  int step;
  const char* description;
};

class CoinTextTest : public AchievementTest, public testing::WithParamInterface<CoinTextCase> {};

// The blanks differ by row; a goal of 1000 shows in its short form.
TEST_P(CoinTextTest, DescribesTheGoalWithTheRowsBlanks) {
  // The goal is stored before Entries() and open() run, because both build their text from it.
  engine::store().setDouble(engine::strprintf("setAchieventCoinProgressValue%d", GetParam().step), 1000);
  engine::store().flush();
  EXPECT_EQ(AchievementPopupProbe::Entries()[static_cast<std::size_t>(23 + GetParam().step)].description,
            GetParam().description);
  AchievementPopup* popup = open();
  // The label carries one more space than the entry's description, so a text that already ends in
  // a blank ends in two on screen.
  EXPECT_EQ(AchievementPopupProbe(*popup).descriptionLabel(23 + GetParam().step)->getString(),
            std::string(GetParam().description) + " ");
}

// The cases sit on the edges of each spacing group: step 0 is plain, 1 to 9 end in a blank, 10 and
// 11 also have two blanks after "Make", 12 keeps only the double blank, and 13 to 20 are plain
// again. Changing a format string for one group must not move these edges.
INSTANTIATE_TEST_SUITE_P(Steps, CoinTextTest,
                         testing::Values(CoinTextCase{"First", 0, "Make 1.0K Money"},
                                         CoinTextCase{"TrailingFrom1", 1, "Make 1.0K Money "},
                                         CoinTextCase{"TrailingTo9", 9, "Make 1.0K Money "},
                                         CoinTextCase{"WideTrailing10", 10, "Make  1.0K Money "},
                                         CoinTextCase{"WideTrailing11", 11, "Make  1.0K Money "},
                                         CoinTextCase{"Wide12", 12, "Make  1.0K Money"},
                                         CoinTextCase{"PlainFrom13", 13, "Make 1.0K Money"},
                                         CoinTextCase{"PlainTo20", 20, "Make 1.0K Money"}),
                         testing_support::rowName);

// ring and percent are separate expectations because only the ring is capped: progress 250 fills
// it to 100 while the text still reads "250.00%".
struct LookCase {
  const char* name;
  int row;
  float progress;
  bool claimed;
  float ring;
  const char* percent;
  // Expected look: 0 built, 1 ready to claim, 2 claimed.
  int look;
};

class RowLookTest : public AchievementTest, public testing::WithParamInterface<LookCase> {};

TEST_P(RowLookTest, ShowsTheRowByProgressAndClaim) {
  const LookCase& c = GetParam();
  setAchievement(c.row, c.progress, c.claimed);
  AchievementPopup* popup = open();
  const AchievementPopupProbe probe(*popup);
  const int i = c.row;
  EXPECT_FLOAT_EQ(probe.ring(i)->getPercentage(), c.ring);
  EXPECT_EQ(probe.percentLabel(i)->getString(), c.percent);
  // Widgets that a look doesn't need are moved to (100000, 100000) instead of being removed, so
  // the probe can still read them in each state.
  const bool parked = probe.ringBack(i)->getPosition() == engine::Vec2(100000, 100000);
  switch (c.look) {
    case 0:
      EXPECT_FALSE(parked);
      // An incomplete row keeps its claim button in the tree at opacity 0, which is why a separate
      // test checks that pressing it claims nothing.
      EXPECT_EQ(probe.claimButton(i)->getOpacity(), 0);
      EXPECT_EQ(probe.tick(i)->getScaleX(), 0);
      EXPECT_EQ(probe.diamondPicture(i)->pictureName(), "AchivementDiamondDeSelected.png");
      EXPECT_EQ(probe.rewardLabel(i)->getString(), engine::strprintf("X%d", probe.entry(i).diamonds));
      break;
    case 1:
      EXPECT_TRUE(parked);
      EXPECT_EQ(probe.claimButton(i)->getOpacity(), 255);
      EXPECT_EQ(probe.diamondPicture(i)->pictureName(), "AchivementDiamondSelected.png");
      EXPECT_EQ(probe.diamondPicture(i)->getOpacity(), 255);
      EXPECT_EQ(probe.tick(i)->getScaleX(), 0);
      break;
    // A claimed row parks its button, shows the tick at full scale, hides the diamond and replaces
    // the "X10" style reward text.
    case 2:
      EXPECT_TRUE(parked);
      EXPECT_EQ(probe.claimButton(i)->getPosition(), engine::Vec2(100000, 100000));
      EXPECT_EQ(probe.tick(i)->getScaleX(), 1);
      EXPECT_EQ(probe.diamondPicture(i)->getOpacity(), 0);
      EXPECT_EQ(probe.rewardLabel(i)->getString(), "Claimed");
      EXPECT_EQ(probe.rowBackground(i)->pictureName(), "Achievement_Tab2.png");
      break;
  }
  // The rows next to it keep their untouched look.
  EXPECT_EQ(probe.rowBackground(i == 0 ? 1 : i - 1)->pictureName(), "Achievement_Tab1.png");
}

// With no progress, rows from 31 on draw a 0.01 ring while row 30 draws none; any real progress,
// such as 0.5 on row 40, is shown unchanged. 99.99 is still incomplete and 100 is claimable. The
// claim flag alone isn't enough for the claimed look: at 50 % the row still looks incomplete.
INSTANTIATE_TEST_SUITE_P(
    Looks, RowLookTest,
    testing::Values(LookCase{"NoProgress", 5, 0, false, 0, "0.00%", 0},
                    LookCase{"NoProgressLastWithoutSliver", 30, 0, false, 0, "0.00%", 0},
                    LookCase{"NoProgressFirstSliver", 31, 0, false, 0.01f, "0.00%", 0},
                    LookCase{"NoProgressLastRowSliver", 43, 0, false, 0.01f, "0.00%", 0},
                    LookCase{"SliverRowWithProgress", 40, 0.5f, false, 0.5f, "0.50%", 0},
                    LookCase{"JustShort", 18, 99.99f, false, 99.99f, "99.99%", 0},
                    LookCase{"Exactly100", 18, 100, false, 100, "100.00%", 1},
                    LookCase{"Over100", 7, 250, false, 100, "250.00%", 1},
                    LookCase{"Claimed", 18, 100, true, 100, "100.00%", 2},
                    LookCase{"ClaimFlagBelow100", 18, 50, true, 50, "50.00%", 0}),
    testing_support::rowName);

TEST_F(AchievementTest, AClaimPaysAtOnceAndTheRowTurnsClaimedAfterItsWait) {
  setAchievement(18, 100, false);
  open();
  const double diamonds = getTotalDiamond();
  pressClaim(18);
  // No time is advanced after the tap, so the flag and the diamonds must change in the tap's own
  // handling, not at the end of an animation.
  EXPECT_TRUE(isClaimFlagSet(18));
  EXPECT_EQ(getTotalDiamond(), diamonds + 10);
  AchievementPopup* popup = achievements();
  const AchievementPopupProbe probe(*popup);
  // The row changes its look between 0.25 s and 0.35 s after the claim. The tick is then still
  // growing, and it reaches full scale by 0.65 s.
  advance(0.25);
  EXPECT_EQ(probe.rewardLabel(18)->getString(), "X10");
  EXPECT_EQ(probe.tick(18)->getScaleX(), 0);
  advance(0.1);
  EXPECT_EQ(probe.rewardLabel(18)->getString(), "Claimed");
  EXPECT_EQ(probe.rowBackground(18)->pictureName(), "Achievement_Tab2.png");
  EXPECT_EQ(probe.claimButton(18)->getPosition(), engine::Vec2(100000, 100000));
  EXPECT_GT(probe.tick(18)->getScaleX(), 0);
  advance(0.3);
  EXPECT_FLOAT_EQ(probe.tick(18)->getScaleX(), 1);
  // The flying diamonds are only a picture of the payment: nothing more arrives when they land.
  advance(2);
  EXPECT_EQ(getTotalDiamond(), diamonds + 10);
  // Besides the unchanged balance, no credit may be left queued for the panel, or the reward would
  // be counted a second time later.
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

// Closed while the icons still fly: the reward is kept, and reopening shows the row claimed at once.
TEST_F(AchievementTest, ClosingDuringTheFlightKeepsTheRewardExactlyOnce) {
  setAchievement(18, 100, false);
  open();
  const double diamonds = getTotalDiamond();
  pressClaim(18);
  // 0.45 s is past the busy wait that follows a claim, so the close tap is accepted, yet the
  // diamonds are still in flight.
  advance(0.45);
  tap(AchievementPopupProbe(*achievements()).closeButton());
  advance(0.45);
  ASSERT_EQ(achievements(), nullptr);
  EXPECT_EQ(getTotalDiamond(), diamonds + 10);
  advance(2);
  EXPECT_EQ(getTotalDiamond(), diamonds + 10);
  AchievementPopup* again = open();
  const AchievementPopupProbe againProbe(*again);
  EXPECT_EQ(againProbe.rewardLabel(18)->getString(), "Claimed");
  // A row that was claimed earlier is built in its final look, so its tick has scale 1 with no
  // action running.
  EXPECT_EQ(againProbe.tick(18)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(againProbe.tick(18)->getScaleX(), 1);
  pressClaim(18);
  EXPECT_EQ(getTotalDiamond(), diamonds + 10);
}

TEST_F(AchievementTest, ASecondClaimWaitsForTheBusyWait) {
  setAchievement(4, 100, false);
  setAchievement(5, 100, false);
  open();
  const double diamonds = getTotalDiamond();
  pressClaim(4);
  // Rows 4 and 5 pay 4 diamonds each. At 0.2 s the second press is ignored and the balance stays
  // at +4; at 0.45 s in total the same press is taken and it becomes +8.
  advance(0.2);
  pressClaim(5);
  EXPECT_FALSE(isClaimFlagSet(5));
  EXPECT_EQ(getTotalDiamond(), diamonds + 4);
  advance(0.25);
  pressClaim(5);
  EXPECT_TRUE(isClaimFlagSet(5));
  EXPECT_EQ(getTotalDiamond(), diamonds + 8);
}

TEST_F(AchievementTest, AHiddenButtonClaimsNothing) {
  setAchievement(6, 99, false);
  open();
  const double diamonds = getTotalDiamond();
  pressClaim(6);
  // Calls the handler directly as well, since a tap might be stopped before reaching it. The
  // handler itself has to refuse a row at 99 %.
  achievements()->PurchaseButtonPressed(AchievementPopupProbe(*achievements()).claimButton(6),
                                        engine::Widget::TouchEventType::Ended);
  EXPECT_FALSE(isClaimFlagSet(6));
  EXPECT_EQ(getTotalDiamond(), diamonds);
}

// Only a release claims: a press that began on the button and slid off does not.
TEST_F(AchievementTest, OnlyTheReleaseClaims) {
  setAchievement(4, 100, false);
  open();
  AchievementPopup* popup = achievements();
  // Row 4 is complete and unclaimed, so the event type is the only thing that can hold the claim
  // back.
  for (auto type : {engine::Widget::TouchEventType::Began, engine::Widget::TouchEventType::Moved,
                    engine::Widget::TouchEventType::Cancelled}) {
    popup->PurchaseButtonPressed(AchievementPopupProbe(*popup).claimButton(4), type);
  }
  EXPECT_FALSE(isClaimFlagSet(4));
}

TEST_F(AchievementTest, TheCloseButtonRemovesThePopupAfterItsWaitAndBackDoesNothing) {
  open();
  advance(1.1);
  engine::TouchDriver::pressBack();
  stepFrames(1);
  ASSERT_NE(achievements(), nullptr);
  tap(AchievementPopupProbe(*achievements()).closeButton());
  // The close tap starts a wait of between 0.3 s and 0.45 s. Until it ends the popup stays in the
  // tree and is busy, so other taps are ignored.
  advance(0.3);
  ASSERT_NE(achievements(), nullptr);
  EXPECT_TRUE(AchievementPopupProbe(*achievements()).isBusy());
  advance(0.15);
  EXPECT_EQ(achievements(), nullptr);
}

// The state side of a claim: one claim per complete achievement, paid with its flag.
struct ClaimCase {
  const char* name;
  int row;
  float progress;
  bool claimed;
  int diamonds;
  bool paid;
};

class ClaimStateTest : public MenuTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimStateTest, ClaimsOnlyACompleteUnclaimedAchievement) {
  freshInstall();
  const ClaimCase& c = GetParam();
  // Rows -1 and 44 are passed only to ClaimAchievement, which must refuse them; no progress is
  // stored for them.
  if (c.row >= 0 && c.row < 44) setAchievement(c.row, c.progress, c.claimed);
  const double diamonds = getTotalDiamond();
  EXPECT_EQ(ClaimAchievement(c.row, c.diamonds), c.paid);
  // A refused claim leaves the balance untouched. For the reward of -3 this means that nothing is
  // subtracted either, and the flag stays clear.
  EXPECT_EQ(getTotalDiamond(), diamonds + (c.paid ? c.diamonds : 0));
  if (c.row >= 0 && c.row < 44) {
    EXPECT_EQ(isClaimFlagSet(c.row), c.claimed || c.paid);
  }
}

// The claim and its diamonds reach the save file together: a process ended right after the claim
// (nothing else flushed) finds both when it starts again.
TEST_F(MenuTest, AClaimIsOnDiskWithItsDiamonds) {
  freshInstall();
  setAchievement(18, 100, false);
  const double diamonds = getTotalDiamond();
  ASSERT_TRUE(ClaimAchievement(18, 10));
  engine::store().close();
  // Reopening the store makes the checks below read the saved values. The second claim must then
  // be refused on the strength of the stored flag.
  ASSERT_TRUE(engine::store().open(saves_.file("save.db")));
  EXPECT_TRUE(isClaimFlagSet(18));
  EXPECT_EQ(getTotalDiamond(), diamonds + 10);
  EXPECT_FALSE(ClaimAchievement(18, 10));
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimStateTest,
                         testing::Values(ClaimCase{"Complete", 0, 100, false, 3, true},
                                         ClaimCase{"LastRow", 43, 120, false, 17, true},
                                         ClaimCase{"JustShort", 0, 99.99f, false, 3, false},
                                         ClaimCase{"AlreadyClaimed", 0, 100, true, 3, false},
                                         ClaimCase{"NegativeReward", 0, 100, false, -3, false},
                                         ClaimCase{"BelowFirstRow", -1, 100, false, 3, false},
                                         ClaimCase{"PastLastRow", 44, 100, false, 3, false}),
                         testing_support::rowName);

}  // namespace
}  // namespace menu_test
