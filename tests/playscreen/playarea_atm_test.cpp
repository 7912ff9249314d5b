// The ATM and mission buttons: the ATM cooldown from its saved timer, the two openers and the mission
// tick with its badge.
#include "playarea_fixture.h"

#include "engine/text.h"
#include "support/row_name.h"

namespace playarea_test {
namespace {

// Checks the ATM button and the mission badge on a built play screen, with a clock the tests move
// themselves. A test first writes saved state, such as an ATM timer of some age or a mission's
// category and numbers, then builds the screen and lets frames or seconds pass. The ATM tests
// follow a 300 s cooldown through its label, overlay, glow and saved flag. The mission tests reuse
// this set-up and read the progress saved by a check that comes round every two seconds.
class AtmTest : public PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstallPastWalkThrough();
    registerFake(PlayareaPopup::ATMPopup);
    registerFake(PlayareaPopup::DailyMissionPopup);
  }

  // Restarts the ATM timer ageSeconds before the screen is built, as the ATM popup does.
  Playarea* buildWithAtmAge(double ageSeconds) {
    // The stamp comes before the clock moves, so the build finds a timer that is ageSeconds old:
    // 120 leaves 300 - 120 = 180 s, shown as "03:00".
    SaveTimeForBooster(Playarea::kAtmTimerSlot);
    clock_->advanceSeconds(ageSeconds);
    return buildPlayarea();
  }

  engine::Button& atm() const { return *probe().atmButton(); }
  std::string atmLabel() const { return probe().atmLabel()->getString(); }
  bool atmRunning() const { return engine::store().getBool("isTimerShow_10020"); }

  void expectCoolingDown(const char* label) const {
    EXPECT_EQ(atm().getOpacity(), 150);
    EXPECT_TRUE(probe().atmOverlay()->isVisible());
    EXPECT_FALSE(probe().atmGlow()->isVisible());
    EXPECT_EQ(atmLabel(), label);
    EXPECT_TRUE(atmRunning());
  }

  // The label is not part of being ready; the countdown test checks its final "00:00" separately.
  void expectReady() const {
    EXPECT_EQ(atm().getOpacity(), 255);
    EXPECT_FALSE(probe().atmOverlay()->isVisible());
    EXPECT_TRUE(probe().atmGlow()->isVisible());
    EXPECT_TRUE(atm().isEnabled());
    EXPECT_FALSE(atmRunning());
  }
};

// The rows at 299 s and 300 s sit on either side of the limit: one second left still cools down,
// none left is ready.
struct AgeCase {
  const char* name;
  double ageSeconds;
  const char* label;  // null: ready
};

class AtmAgeTest : public AtmTest, public testing::WithParamInterface<AgeCase> {};

TEST_P(AtmAgeTest, TheBuildShowsTheCooldownLeft) {
  const AgeCase& c = GetParam();
  ASSERT_NE(buildWithAtmAge(c.ageSeconds), nullptr);
  ASSERT_TRUE(probe().atmButton());
  if (c.label != nullptr) {
    expectCoolingDown(c.label);
  } else {
    expectReady();
  }
}

INSTANTIATE_TEST_SUITE_P(Ages, AtmAgeTest,
                         testing::Values(AgeCase{"Restarted", 0, "05:00"}, AgeCase{"After120Seconds", 120, "03:00"},
                                         AgeCase{"After299Seconds", 299, "00:01"},
                                         AgeCase{"After300Seconds", 300, nullptr},
                                         AgeCase{"AfterAnHour", 3600, nullptr}),
                         testing_support::rowName);

// The flag is cleared before the build. The result differs from expectReady() in the glow, which
// stays hidden here, so the checks are spelled out.
TEST_F(AtmTest, AScreenBuiltWithTheTimerStoppedLeavesTheButtonReadyWithoutGlow) {
  engine::store().setBool("isTimerShow_10020", false);
  buildPlayarea();
  EXPECT_EQ(atm().getOpacity(), 255);
  EXPECT_FALSE(probe().atmOverlay()->isVisible());
  EXPECT_FALSE(probe().atmGlow()->isVisible());
}

TEST_F(AtmTest, TheCountdownShowsItsStartFor2SecondsAndIsReadyOneSecondAfterZero) {
  // Tick k comes 60 k frames after the build's frame.
  buildWithAtmAge(120);
  stepFrames(60);
  // The first tick shows the pair before it counts down.
  expectCoolingDown("03:00");
  stepFrames(59);
  // Tick k shows 180 - (k - 1) seconds. Frame 119 is still before tick 2, which brings 179 s one
  // frame later.
  EXPECT_EQ(atmLabel(), "03:00");
  stepFrames(1);
  EXPECT_EQ(atmLabel(), "02:59");
  // r = 180: tick 180 shows 00:01, tick 181 shows 00:00 and makes the button ready (r + 1 s).
  stepFrames(180 * 60 - 120);
  // The 120 frames already stepped were subtracted, so this is frame 10800, exactly tick 180.
  expectCoolingDown("00:01");
  stepFrames(59);
  expectCoolingDown("00:01");
  stepFrames(1);
  expectReady();
  EXPECT_EQ(atmLabel(), "00:00");
}

TEST_F(AtmTest, TheCountdownCatchesUpAfterTheBackground) {
  buildWithAtmAge(0);
  advance(10.5);
  // Ten ticks: the tenth shows 300 - 9 s.
  EXPECT_EQ(atmLabel(), "04:51");
  // In the background the engine is paused, so no tick runs while the wall clock moves on.
  director().pause();
  clock_->advanceSeconds(100);
  director().resume();
  // With this flag set, the next frame refreshes the label from the saved timer; counting on from
  // 04:51 would miss the 100 s away.
  isIdelEarnCoinAvailable = true;
  director().stepFrame();
  // 110 s elapsed: the refresh shows 190 s and, like any refresh, keeps it for the first tick.
  EXPECT_EQ(atmLabel(), "03:10");
  advance(1);
  EXPECT_EQ(atmLabel(), "03:10");
  advance(5);
  EXPECT_EQ(atmLabel(), "03:05");
}

TEST_F(AtmTest, ATapDuringTheCooldownOnlyShakesTheButton) {
  buildWithAtmAge(0);
  tapNode(atm());
  advance(1);
  EXPECT_EQ(made(PlayareaPopup::ATMPopup), 0);
  EXPECT_FALSE(probe().hasOpenPopup());
}

// A mission popup is already open, so the first tap must also replace it: one tagged child is
// left, and it is the ATM's.
TEST_F(AtmTest, TwoQuickTapsOpenOnePopup) {
  buildWithAtmAge(300);
  probe().AddPopup(PlayareaPopup::DailyMissionPopup, Playarea::kPopupDepth, TAGPopup);
  tapNode(atm());
  tapNode(atm());
  EXPECT_EQ(made(PlayareaPopup::ATMPopup), 1);
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "ATMPopup");
  EXPECT_EQ(open[0]->getLocalZOrder(), 100);
}

TEST_F(AtmTest, TheMissionButtonOpensTheMissionPopup) {
  buildWithAtmAge(0);
  probe().AddPopup(PlayareaPopup::ATMPopup, Playarea::kPopupDepth, TAGPopup);
  tapNode(*probe().missionButton());
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "DailyMissionPopup");
}

class MissionTest : public AtmTest {
 protected:
  // Progress of categories 0 to 4 is cleared with the switch, so percentages start from zero
  // whichever category a test picks.
  static void setCategory(int category) {
    engine::store().setInteger("setMissionCurrent_Category", category);
    for (int k = 0; k < 5; ++k) engine::store().setFloat(engine::strprintf("addMissionProgress%d", k), 0);
    engine::store().flush();
  }
};

TEST_F(MissionTest, FloorLevelsGainedBetweenTicksCount) {
  setCategory(1);
  setMission_Detail_FLOOR_UPGRADE(10, 3, getHowManyTimeUpgrade_Floor(2));
  buildPlayarea();
  setHowManyTimeUpgrade_Floor(2, 3);
  advance(2.1);
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::UpgradeFloor), 30);
  EXPECT_EQ(getMissionLastFloorUpgradeValue(), getHowManyTimeUpgrade_Floor(2));
}

TEST_F(MissionTest, CoinsEarnedAfterSpendingCount) {
  setCategory(2);
  engine::store().setDouble("setMission_Detail_MONEY_EARN", 1000);
  setMissionLastMonearn(getTotalCoin());
  buildPlayarea();
  DECTotalCoin(100);
  advance(2.1);
  EXPECT_EQ(getMissionLastMonearn(), getTotalCoin());
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::EarnCoins), 0);
  // Earned back: every coin above the lowered balance counts.
  engine::store().setDouble("GameTotalCoin", getTotalCoin() + 200);
  advance(2);
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::EarnCoins), 20);
}

TEST_F(MissionTest, AManagerOnTheMissionFloorCountsEveryTick) {
  setCategory(0);
  engine::store().setInteger("setMission_Detail_MANAGER_ALLOT", 2);
  engine::store().flush();
  buildPlayarea();
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::AllotManager), 0);
  setAutoCollectFactory(1, true);
  advance(2.1);
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::AllotManager), 50);
  advance(2);
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::AllotManager), 100);
  advance(2);
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::AllotManager), 100);
}

TEST_F(MissionTest, TheBadgeShowsTheTickOnceTheMissionIsComplete) {
  setCategory(3);
  buildPlayarea();
  EXPECT_TRUE(probe().missionExclamation()->isVisible());
  EXPECT_FALSE(probe().missionTick()->isVisible());
  engine::store().setFloat("addMissionProgress3", 100);
  advance(2.1);
  EXPECT_TRUE(probe().missionTick()->isVisible());
  EXPECT_FALSE(probe().missionExclamation()->isVisible());
  EXPECT_TRUE(probe().missionParticle()->isVisible());
  // A new mission brings the exclamation back.
  setCategory(4);
  // Switching category also zeroed the progress, so this check finds an unfinished mission and
  // swaps the badge back.
  advance(2);
  EXPECT_FALSE(probe().missionTick()->isVisible());
  EXPECT_TRUE(probe().missionExclamation()->isVisible());
  EXPECT_FALSE(probe().missionParticle()->isVisible());
}

// A tampered category is no mission: a manager on floor 2 counts nothing, the badge keeps its
// exclamation, and the tick reading the number every two seconds logs it once.
TEST_F(MissionTest, AStoredCategoryNamingNoneCountsNothingAndIsLoggedOnce) {
  setCategory(7);
  engine::store().setInteger("setMission_Detail_MANAGER_ALLOT", 2);
  engine::store().flush();
  setAutoCollectFactory(1, true);
  buildPlayarea();
  advance(10.1);
  for (const MissionCategory category : kAllMissionCategories) {
    EXPECT_FLOAT_EQ(getMissionProgress(category), 0) << missionCategoryIndex(category);
  }
  EXPECT_TRUE(probe().missionExclamation()->isVisible());
  EXPECT_FALSE(probe().missionTick()->isVisible());
  EXPECT_EQ(logCount("setMissionCurrent_Category 7 names no kind; ignored"), 1);
}

}  // namespace
}  // namespace playarea_test
