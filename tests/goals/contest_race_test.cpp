// The tap race: the rival's time by round, untouched races decided at their times, counted taps and the
// power bar, the single ending, the rival's ticker, the first-time hint and giving up.
#include <gtest/gtest.h>

#include "contest_fixture.h"
#include "engine/audio.h"
#include "goals/contest_rounds.h"
#include "support/row_name.h"

namespace contest_test {
namespace {

struct RivalCase {
  const char* name;
  int round;
  float stored;
  float seconds;
};

class RivalSecondsTest : public testing::TestWithParam<RivalCase> {};

TEST_P(RivalSecondsTest, ShrinksRoundByRound) {
  EXPECT_FLOAT_EQ(contest::RivalSeconds(GetParam().round, GetParam().stored), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Rounds, RivalSecondsTest,
                         testing::Values(RivalCase{"RoundZeroKeepsTheStoredTime", 0, 7.5f, 7.5f},
                                         RivalCase{"NegativeRoundKeepsIt", -3, 0, 0},
                                         RivalCase{"Round1", 1, 0, 14}, RivalCase{"Round2", 2, 0, 10},
                                         RivalCase{"Round3", 3, 0, 6}, RivalCase{"Round4", 4, 0, 4},
                                         RivalCase{"Round5", 5, 0, 4}, RivalCase{"Round6", 6, 0, 3},
                                         RivalCase{"Round9", 9, 0, 2}, RivalCase{"Round11", 11, 0, 1},
                                         RivalCase{"Round12", 12, 0, 0}, RivalCase{"Round13", 13, 0, 0},
                                         RivalCase{"Round14", 14, 0, -1}, RivalCase{"Round20", 20, 0, -4}),
                         testing_support::rowName);

struct UntouchedCase {
  const char* name;
  int round;
  bool won;
  // Frames from the race's start to its result.
  int frames;
};

class UntouchedRaceTest : public ContestTest, public testing::WithParamInterface<UntouchedCase> {};

// Whoever's bar empties first decides; the rival's time never runs shorter than one frame, so the
// rounds from 12 on are lost as soon as they start, and quietly (no time span of 0 or less is asked of
// the engine).
TEST_P(UntouchedRaceTest, IsDecidedWhenTheFirstBarEmpties) {
  const UntouchedCase& c = GetParam();
  ASSERT_NE(buildPlayarea(), nullptr);
  openContest(c.round);
  ASSERT_TRUE(runToStart());
  EXPECT_EQ(framesToResult(c.frames - 1), -1);
  EXPECT_EQ(framesToResult(1), 1) << "at frame " << c.frames;
  EXPECT_FALSE(ContestProbe(*contest()).isRaceRunning());
  EXPECT_EQ(ContestResultProbe(*result()).winLayer()->getScaleX() > 0 || ContestResultProbe(*result()).winLayer()->getNumberOfRunningActions() > 0,
            c.won);
  EXPECT_EQ(ContestResultProbe(*result()).loseLayer()->getNumberOfRunningActions() > 0, !c.won);
  EXPECT_EQ(logCount("is not a time span"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rounds, UntouchedRaceTest,
                         testing::Values(UntouchedCase{"Round1WonAt12s", 1, true, 720},
                                         UntouchedCase{"Round2LostAt10s", 2, false, 600},
                                         UntouchedCase{"Round3LostAt6s", 3, false, 360},
                                         UntouchedCase{"Round11LostAt1s", 11, false, 60},
                                         UntouchedCase{"Round12LostAtOnce", 12, false, 1},
                                         UntouchedCase{"Round14LostAtOnce", 14, false, 1}),
                         testing_support::rowName);

class RaceTest : public ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    ASSERT_NE(buildPlayarea(), nullptr);
  }
  // Counted taps 0.1 s apart (the drain waits 0.5 s after a finger lifts, so it never starts).
  void tapTimes(int n) {
    for (int i = 0; i < n; ++i) {
      tapStage();
      stepFrames(5);
    }
  }
};

TEST_F(RaceTest, TouchesBeforeTheStartCountForNothing) {
  openContest(2);
  EXPECT_EQ(ContestProbe(*contest()).giveUpButton()->getOpacity(), 254);
  tapStage();
  tap(ContestProbe(*contest()).giveUpButton());
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).playerBar()->getPercentage(), 100);
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).powerBar()->getPercentage(), 0);
  EXPECT_EQ(ContestProbe(*contest()).giveUpPopup()->getScaleX(), 0);
  ASSERT_TRUE(runToStart());
  EXPECT_EQ(ContestProbe(*contest()).giveUpButton()->getOpacity(), 255);
}

// 36 taps fill the power bar, the 37th still takes 1.8 and makes the step 1.5, and the 60th empties
// the player's bar: 37 x 1.8 + 23 x 1.5 = 101.1.
TEST_F(RaceTest, SteadyTappingWinsOnTheSixtiethTap) {
  openContest(2);
  ASSERT_TRUE(runToStart());
  const double stake = ContestProbe(*contest()).stake();
  tapTimes(36);
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).powerBar()->getPercentage(), 100);
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).tapStep(), 1.8f);
  EXPECT_NEAR(ContestProbe(*contest()).playerBar()->getPercentage(), 100 - 36 * 1.8, 1e-3);
  tapTimes(1);
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).tapStep(), 1.5f);
  EXPECT_NEAR(ContestProbe(*contest()).playerBar()->getPercentage(), 100 - 37 * 1.8, 1e-3);
  tapTimes(22);
  EXPECT_EQ(result(), nullptr);
  EXPECT_NEAR(ContestProbe(*contest()).playerBar()->getPercentage(), 0.4, 1e-3);
  tapTimes(1);
  ASSERT_NE(result(), nullptr);
  EXPECT_GT(ContestResultProbe(*result()).winLayer()->getNumberOfRunningActions(), 0u);
  // The amounts are display only: 60 taps of 1.5 % of the stake leave 10 % of it.
  EXPECT_NEAR(ContestProbe(*contest()).playerAmount(), stake * 0.1, stake * 1e-9);
  EXPECT_EQ(getContestEntryCounter(), 3);
}

TEST_F(RaceTest, APauseDrainsThePowerBarButKeepsTheFullPowerStep) {
  openContest(2);
  ASSERT_TRUE(runToStart());
  tapTimes(37);
  ASSERT_FLOAT_EQ(ContestProbe(*contest()).tapStep(), 1.5f);
  // The drain starts 0.5 s (30 frames) after the last finger lifted, in the frame of the tap 5 frames
  // ago, and takes 5 s from wherever the bar stands.
  stepFrames(24);
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).powerBar()->getPercentage(), 100);
  stepFrames(150);
  EXPECT_NEAR(ContestProbe(*contest()).powerBar()->getPercentage(), 50, 1e-3);
  stepFrames(150);
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).powerBar()->getPercentage(), 0);
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).tapStep(), 1.5f);
}

TEST_F(RaceTest, TapSoundsAlternateFromTapOne) {
  openContest(2);
  ASSERT_TRUE(runToStart());
  engine::audio().clearRecord();
  tapTimes(3);
  std::vector<std::string> taps;
  for (const std::string& effect : engine::audio().playedEffects()) {
    if (effect.rfind("tap ", 0) == 0) taps.push_back(effect);
  }
  EXPECT_EQ(taps, (std::vector<std::string>{"tap 1.mp3", "tap 2.mp3", "tap 1.mp3"}));
}

// After the result the rival's amount stays where the race left it.
TEST_F(RaceTest, TheRivalTickerStopsWhenTheRaceEnds) {
  openContest(1);
  ASSERT_TRUE(runToStart());
  ASSERT_EQ(framesToResult(720), 720);
  const double atEnd = ContestProbe(*contest()).rivalAmount();
  EXPECT_GT(atEnd, 0);
  EXPECT_LT(atEnd, ContestProbe(*contest()).stake());
  advance(5);
  EXPECT_EQ(ContestProbe(*contest()).rivalAmount(), atEnd);
}

TEST_F(RaceTest, ASecondEndingIsIgnored) {
  openContest(12);
  ASSERT_TRUE(runToStart());
  stepFrames(1);
  ASSERT_NE(result(), nullptr);
  tapTimes(70);
  advance(15);
  int results = 0;
  for (const engine::Ref<engine::Node>& child : contest()->getChildren()) {
    results += child->getTag() == Contest::kResultTag ? 1 : 0;
  }
  EXPECT_EQ(results, 1);
  EXPECT_GT(ContestResultProbe(*result()).loseLayer()->getScaleX(), 0);
  EXPECT_EQ(ContestResultProbe(*result()).winLayer()->getScaleX(), 0);
}

TEST_F(RaceTest, GiftStacksGrowOnBothTables) {
  openContest(1);
  ASSERT_TRUE(runToStart());
  // A player's gift every 0.8 s lands 0.99 s after it set off; the rival's every 14 / 15 s.
  advance(0.8 + 0.99 + 0.05);
  EXPECT_EQ(ContestProbe(*contest()).playerStackHeight(), 2);
  advance(8);
  EXPECT_EQ(ContestProbe(*contest()).playerStackHeight(), 12);
  EXPECT_GE(ContestProbe(*contest()).rivalStackHeight(), 9);
}

TEST_F(RaceTest, GivingUpLeavesWithoutAPrize) {
  openContest(2);
  ASSERT_TRUE(runToStart());
  const double coins = getTotalCoin();
  tap(ContestProbe(*contest()).giveUpButton());
  ASSERT_EQ(ContestProbe(*contest()).giveUpPopup()->getScaleX(), 1);
  advance(0.5);
  tap(findNamed(contest(), "GiveUpYes"));
  advance(0.35);
  ASSERT_NE(contest(), nullptr);
  advance(0.1);
  EXPECT_EQ(contest(), nullptr);
  EXPECT_EQ(getTotalCoin(), coins);
}

TEST_F(RaceTest, CarryOnHidesTheQuestionAndTheRaceGoesOn) {
  openContest(2);
  ASSERT_TRUE(runToStart());
  tap(ContestProbe(*contest()).giveUpButton());
  advance(0.5);
  tap(findNamed(contest(), "GiveUpNo"));
  advance(0.45);
  EXPECT_EQ(ContestProbe(*contest()).giveUpPopup()->getScaleX(), 0);
  EXPECT_TRUE(ContestProbe(*contest()).isRaceRunning());
  // Both taps were counted taps as well: the race is not paused by the question.
  EXPECT_NEAR(ContestProbe(*contest()).playerBar()->getPercentage(), 100 - 2 * 1.8, 1e-3);
}

TEST_F(ContestTest, TheFirstContestWaitsForATouchOnItsHint) {
  engine::store().setBool("IsContestPlayareaHintDone", false);
  ASSERT_NE(buildPlayarea(), nullptr);
  openContest(1);
  EXPECT_TRUE(engine::store().getBool("IsContestPlayareaHintDone"));
  ASSERT_NE(findNamed(contest(), "ContestHint"), nullptr);
  advance(10);
  EXPECT_FALSE(ContestProbe(*contest()).isRaceRunning());
  tapStage();
  EXPECT_EQ(findNamed(contest(), "ContestHint"), nullptr);
  // 0.5 s to the start show, 2.1 s of show: 156 frames from the frame of the touch.
  stepFrames(154);
  EXPECT_FALSE(ContestProbe(*contest()).isRaceRunning());
  stepFrames(1);
  EXPECT_TRUE(ContestProbe(*contest()).isRaceRunning());
}

}  // namespace
}  // namespace contest_test
