// The contest entry popup: round 1 and its prize, entries through a day and the cool-down counted from
// its timer slot, the video entry and its single reward, the rules, the walk-through and the close area.
#include <gtest/gtest.h>

#include "bridge/stand_in_java_part.h"
#include "contest_fixture.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/keys.h"
#include "support/row_name.h"

namespace contest_test {
namespace {

class EntryTest : public ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    ASSERT_NE(buildPlayarea(), nullptr);
  }
  std::string prizeText(int n) const {
    auto* label = findNode(findNamed(entry(), "PrizeBox" + std::to_string(n)),
                           [](engine::Node& node) { return dynamic_cast<engine::Label*>(&node) != nullptr; });
    return label != nullptr ? static_cast<engine::Label*>(label)->getString() : "";
  }
  void expectEnterShown(bool shown) const {
    EXPECT_EQ(ContestEntryProbe(*entry()).enterButton()->isVisible(), shown);
    EXPECT_EQ(ContestEntryProbe(*entry()).timerButton()->isVisible(), !shown);
    EXPECT_EQ(ContestEntryProbe(*entry()).videoButton()->isVisible(), !shown);
  }
  void closeContest() {
    ASSERT_NE(contest(), nullptr);
    contest()->removeFromParent();
    stepFrames(1);
  }
};

TEST_F(EntryTest, OpensOnRoundOneWithItsPrize) {
  setCurrentContestRound(6);
  ASSERT_NE(openEntry(), nullptr);
  EXPECT_EQ(entry()->getTag(), TAGPopup);
  EXPECT_EQ(entry()->getLocalZOrder(), Playarea::kBottomPanelScreenDepth);
  EXPECT_EQ(getCurrentContestRound(), 1);
  EXPECT_EQ(prizeText(0), "4");
  EXPECT_TRUE(prizeText(1) == "8" || prizeText(1) == "9") << prizeText(1);
  EXPECT_EQ(prizeText(2), "1");
  EXPECT_EQ(ContestEntryProbe(*entry()).entriesLabel()->getString(), "3/3");
  expectEnterShown(true);
  EXPECT_EQ(logCount("ContestEntry is not available yet"), 0);
}

// Each entry opens a contest over the play screen (depth 1000, no tag) in place of the popup; the
// third starts the hour's cool-down, and the next opening offers the countdown and the video.
TEST_F(EntryTest, ThreeEntriesADayThenTheCooldown) {
  for (int used = 1; used <= 3; ++used) {
    ASSERT_NE(openEntry(), nullptr) << "entry " << used;
    EXPECT_EQ(ContestEntryProbe(*entry()).entriesLabel()->getString(), engine::strprintf("%d/3", 4 - used));
    pressEnter();
    EXPECT_EQ(entry(), nullptr);
    ASSERT_NE(contest(), nullptr);
    EXPECT_EQ(contest()->getLocalZOrder(), Contest::kDepth);
    EXPECT_EQ(contest()->getTag(), engine::Node::kNoTag);
    EXPECT_EQ(picture("BP_Thumb_5.png")->getOpacity(), 255);
    EXPECT_EQ(getContestEntryCounter(), 3 - used);
    EXPECT_EQ(isContestEntryCooldownRunning(), used == 3);
    closeContest();
  }
  ASSERT_NE(openEntry(), nullptr);
  expectEnterShown(false);
  EXPECT_EQ(ContestEntryProbe(*entry()).entriesLabel()->getString(), "0/3");
}

struct CountdownCase {
  const char* name;
  double secondsAgo;
  // The countdown at opening and one second later; empty when the Enter button shows instead.
  const char* atOpening;
  const char* secondLater;
};

class CountdownTest : public EntryTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, CountsTheHourFromTheTimerSlot) {
  const CountdownCase& c = GetParam();
  startCooldown(c.secondsAgo);
  ASSERT_NE(openEntryNow(), nullptr);
  const auto expectState = [&](const std::string& countdown) {
    if (countdown.empty()) {
      expectEnterShown(true);
      EXPECT_EQ(getContestEntryCounter(), 3);
      EXPECT_FALSE(isContestEntryCooldownRunning());
      // The refill shows on the label at once.
      EXPECT_EQ(ContestEntryProbe(*entry()).entriesLabel()->getString(), "3/3");
    } else {
      expectEnterShown(false);
      EXPECT_EQ(ContestEntryProbe(*entry()).countdownLabel()->getString(), countdown);
      EXPECT_EQ(getContestEntryCounter(), 0);
    }
  };
  expectState(c.atOpening);
  advance(1);
  expectState(c.secondLater);
}

INSTANTIATE_TEST_SUITE_P(Moments, CountdownTest,
                         testing::Values(CountdownCase{"JustStarted", 0, "00:60:00", "00:59:59"},
                                         CountdownCase{"HundredSecondsIn", 100, "00:58:20", "00:58:19"},
                                         CountdownCase{"MinuteBoundary", 121, "00:57:59", "00:57:58"},
                                         CountdownCase{"LastSecond", 3599, "00:00:01", ""},
                                         CountdownCase{"RunOutJustNow", 3600, "", ""},
                                         CountdownCase{"RunOutLongAgo", 90000, "", ""}),
                         testing_support::rowName);

struct ClockCase {
  const char* name;
  // Moves the wall clock without frames between opening and the next tick (background, a clock
  // set back).
  double clockMove;
  const char* afterTick;
};

class CountdownClockTest : public EntryTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(CountdownClockTest, FollowsTheClockWithinTheHour) {
  startCooldown(100);
  ASSERT_NE(openEntryNow(), nullptr);
  ASSERT_EQ(ContestEntryProbe(*entry()).countdownLabel()->getString(), "00:58:20");
  clock_->advanceSeconds(GetParam().clockMove);
  advance(1);
  EXPECT_EQ(ContestEntryProbe(*entry()).countdownLabel()->getString(), GetParam().afterTick);
  EXPECT_TRUE(isContestEntryCooldownRunning());
}

INSTANTIATE_TEST_SUITE_P(Moves, CountdownClockTest,
                         testing::Values(ClockCase{"TenMinutesAway", 600, "00:48:19"},
                                         ClockCase{"SetBackFiftySeconds", -50, "00:59:09"},
                                         // Before the stamp: the hour starts over, never more than it.
                                         ClockCase{"SetBackBeforeTheStamp", -1000, "00:60:00"}),
                         testing_support::rowName);

TEST_F(EntryTest, TheVideoEntersWithoutUsingAnEntry) {
  auto java = bridge::installStandInJavaPart();
  startCooldown(100);
  ASSERT_NE(openEntry(), nullptr);
  tap(ContestEntryProbe(*entry()).videoButton());
  advance(0.35);
  EXPECT_EQ(javaCallCount("showVideoAd"), 0);
  advance(0.1);
  EXPECT_EQ(javaCallCount("showVideoAd"), 1);
  // The stand-in answers 1 s later; the next frame's poll opens the contest.
  advance(1.05);
  EXPECT_EQ(entry(), nullptr);
  ASSERT_NE(contest(), nullptr);
  EXPECT_EQ(contest()->getLocalZOrder(), Contest::kDepth);
  EXPECT_FALSE(engine::store().getBool(state_keys::kContestEntryVideo));
  EXPECT_EQ(getContestEntryCounter(), 0);
  EXPECT_TRUE(isContestEntryCooldownRunning());
  EXPECT_EQ(picture("BP_Thumb_5.png")->getOpacity(), 255);
}

// A reward that lands after its popup closed opens nothing later: the next popup does not poll before
// its own request, and that request clears the flag.
TEST_F(EntryTest, ALateRewardNeverEntersALaterPopup) {
  auto java = bridge::installStandInJavaPart({.answerDelaySeconds = 3});
  startCooldown(100);
  ASSERT_NE(openEntry(), nullptr);
  tap(ContestEntryProbe(*entry()).videoButton());
  advance(0.5);
  tap(ContestEntryProbe(*entry()).closeArea());
  advance(0.5);
  ASSERT_EQ(entry(), nullptr);
  advance(3);
  ASSERT_TRUE(engine::store().getBool(state_keys::kContestEntryVideo));

  ASSERT_NE(openEntry(), nullptr);
  advance(2);
  EXPECT_EQ(contest(), nullptr);
  java->setVideoAnswer(bridge::VideoAnswer::Never);
  tap(ContestEntryProbe(*entry()).videoButton());
  advance(5);
  EXPECT_EQ(contest(), nullptr);
  EXPECT_NE(entry(), nullptr);
  EXPECT_FALSE(engine::store().getBool(state_keys::kContestEntryVideo));
}

TEST_F(EntryTest, TheHiddenCloseAreaClosesThePopup) {
  ASSERT_NE(openEntry(), nullptr);
  EXPECT_EQ(picture("BP_Thumb_5.png"), nullptr);
  EXPECT_FALSE(ContestEntryProbe(*entry()).closeArea()->isVisible());
  tap(ContestEntryProbe(*entry()).closeArea());
  EXPECT_NE(picture("BP_Thumb_5.png"), nullptr);
  advance(0.5);
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(contest(), nullptr);
  EXPECT_EQ(getContestEntryCounter(), 3);
}

TEST_F(EntryTest, TheRulesOpenAndCloseWithoutEntering) {
  ASSERT_NE(openEntry(), nullptr);
  tap(ContestEntryProbe(*entry()).rulesButton());
  advance(0.5);
  EXPECT_FLOAT_EQ(ContestEntryProbe(*entry()).rulesLayer()->getScaleX(), 1);
  tap(ContestEntryProbe(*entry()).gotItButton());
  advance(0.5);
  EXPECT_FLOAT_EQ(ContestEntryProbe(*entry()).rulesLayer()->getScaleX(), 0);
  advance(1);
  EXPECT_EQ(contest(), nullptr);
  EXPECT_EQ(getContestEntryCounter(), 3);
}

// The first time, Enter leads to the rules under the walk-through; the next touch that reaches the
// popup marks it done and enters, using one entry.
TEST_F(EntryTest, TheFirstTimeWalkThroughEntersThroughTheRules) {
  engine::store().setBool(state_keys::kContestEntryHintDone, false);
  ASSERT_NE(openEntry(), nullptr);
  ASSERT_TRUE(ContestEntryProbe(*entry()).isWalkThroughActive());
  pressEnter();
  advance(0.3);
  ASSERT_NE(entry(), nullptr);
  EXPECT_FLOAT_EQ(ContestEntryProbe(*entry()).rulesLayer()->getScaleX(), 1);
  EXPECT_EQ(getContestEntryCounter(), 3);
  EXPECT_FALSE(engine::store().getBool(state_keys::kContestEntryHintDone));

  // The walk-through's hole lies over the rules picture.
  tap(findNamed(entry(), "RulesPicture"));
  EXPECT_TRUE(engine::store().getBool(state_keys::kContestEntryHintDone));
  advance(0.45);
  EXPECT_EQ(entry(), nullptr);
  ASSERT_NE(contest(), nullptr);
  EXPECT_EQ(getContestEntryCounter(), 2);
}

TEST_F(EntryTest, EachScreenOfTheRoadReportsItsView) {
  openEntry();
  pressEnter();
  ASSERT_TRUE(runToStart());
  ASSERT_GT(framesToResult(800), 0);
  std::vector<std::string> views;
  for (const bridge::JavaCall& call : bridge::javaCalls()) {
    if (call.method == "sendScreen" && call.args.at(0).find("Contest") != std::string::npos)
      views.push_back(call.args[0]);
  }
  EXPECT_EQ(views, (std::vector<std::string>{"Hollowmere : ContestEntry", "Hollowmere : Contest",
                                             "Hollowmere : ContestResult"}));
}

}  // namespace
}  // namespace contest_test
