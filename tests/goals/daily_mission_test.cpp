// The daily mission popup: opened by the mission button, its claim (paid at the tap, with the next
// mission started in the same saved change), the 2.5 s hand-over on screen, the close and the hint.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "daily_goals_fixture.h"
#include "daily_mission_popup_probe.h"
#include "engine/store.h"
#include "goals/daily_mission_popup.h"
#include "state/boosters.h"
#include "state/currency.h"
#include "state/missions.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"
#include "ui/santa_hint_probe.h"

namespace daily_goals_test {
namespace {

// Cases call setMission() first and openFromButton() second, because the popup fills its labels
// from the save when it opens.
class DailyMissionTest : public DailyGoalsTest {
 protected:
  void SetUp() override {
    DailyGoalsTest::SetUp();
    // The hint has its own case; the rest see the popup alone.
    engine::store().setBool("isFirstTimeDailyMission", true);
  }
  // The current mission at progress percent, with a prize of 1234 coins.
  static void setMission(float progress) {
    const std::optional<MissionCategory> category = getMissionCurrent_Category();
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(category.has_value());
    // Progress is stored per mission category, so the key is built from the category of the
    // current mission.
    const std::string key = "addMissionProgress" + std::to_string(missionCategoryIndex(*category));
    engine::store().setFloat(key, progress);
    engine::store().setDouble("MissionPrizeAmount", 1234);
    engine::store().flush();
  }
  // The play screen, then the popup from its mission button.
  DailyMissionPopup* openFromButton() {
    // Null means that the play screen, its button or the popup was not there; callers assert on it
    // before making a probe.
    if (buildPlayarea() == nullptr) return nullptr;
    engine::Node* button = findTag(playarea_, Playarea::kMissionButtonTag);
    if (button == nullptr) return nullptr;
    tapNode(*button);
    stepFrames(1);
    return popup<DailyMissionPopup>("DailyMissionPopup");
  }
};

TEST_F(DailyMissionTest, TheMissionButtonOpensItWithTheMissionOnShow) {
  setMission(40);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  const DailyMissionPopupProbe probe(*mission);
  EXPECT_EQ(mission->getTag(), TAGPopup);
  EXPECT_EQ(mission->getLocalZOrder(), 100);
  EXPECT_EQ(logCount("DailyMissionPopup is not available yet"), 0);
  // Missions are numbered from 0 in the save and from 1 on screen.
  EXPECT_EQ(probe.numberLabel()->getString(), "Mission " + std::to_string(getMissionCurrent() + 1));
  EXPECT_EQ(probe.textLabel()->getString(), GetMissionTextDesc());
  EXPECT_FLOAT_EQ(probe.bar()->getPercentage(), 40);
  // 1234 is shown shortened to thousands with one decimal.
  EXPECT_EQ(probe.prizeLabel()->getString(), "1.2K");
}

struct ProgressRow {
  const char* name;
  float progress;
  bool claimable;
};

class ClaimButton : public DailyMissionTest, public testing::WithParamInterface<ProgressRow> {};

// Taps the button in both states, so a grey button is shown to be dead as well as dim.
TEST_P(ClaimButton, IsActiveFromAHundredPercent) {
  setMission(GetParam().progress);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  const DailyMissionPopupProbe probe(*mission);
  const bool claimable = GetParam().claimable;
  EXPECT_EQ(probe.claimButton()->getOpacity(), claimable ? 255 : 150);
  EXPECT_EQ(probe.claimButton()->pictureName(),
            claimable ? "ATMPopup_ButtonGreen.png" : "ATMPopup_ButtonGrey.png");
  const double coins = getTotalCoin();
  const int number = getMissionCurrent();
  tapNode(*probe.claimButton());
  // Runs past the 2.5 s hand-over, so a payment or mission change that came late would be caught
  // too.
  advance(3);
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + (claimable ? 1234 : 0));
  EXPECT_EQ(getMissionCurrent(), number + (claimable ? 1 : 0));
}

// 99.9 guards against rounding up to a full bar, and 150 against testing for exactly 100.
INSTANTIATE_TEST_SUITE_P(DailyMission, ClaimButton,
                         testing::Values(ProgressRow{"Zero", 0, false}, ProgressRow{"JustShort", 99.9f, false},
                                         ProgressRow{"Complete", 100, true}, ProgressRow{"Over", 150, true}),
                         testing_support::rowName);

TEST_F(DailyMissionTest, AClaimPaysAtTheTapAndStartsTheNextMissionAtOnce) {
  setMission(100);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  const DailyMissionPopupProbe probe(*mission);
  // Doubling on: the prize goes through the coin multiplier.
  setTemporaryBooster(BoosterKind::Doubling, true);
  const double coins = getTotalCoin();
  const int number = getMissionCurrent();
  const std::string oldNumber = probe.numberLabel()->getString();
  tapNode(*probe.claimButton());
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + 2 * 1234);
  EXPECT_EQ(getMissionCurrent(), number + 1);
  EXPECT_FLOAT_EQ(getCurrentMissionProgress(), 0);
  // Read after the claim, when the save already describes the next mission; the popup shows this
  // text only at the end of the hand-over.
  const std::string nextText = GetMissionTextDesc();
  // The screen follows on its own time: "Completed" after 0.2 s, the next mission at 2.5 s.
  EXPECT_EQ(probe.numberLabel()->getString(), oldNumber);
  advance(0.25);
  EXPECT_EQ(probe.textLabel()->getString(), "Completed");
  // 0.25 + 2.2 = 2.45 s, just short of the change at 2.5 s; the next 0.1 s crosses it.
  advance(2.2);
  EXPECT_EQ(probe.numberLabel()->getString(), oldNumber);
  advance(0.1);
  // number is the old index from 0. The next mission is number + 1, and the label adds one more.
  EXPECT_EQ(probe.numberLabel()->getString(), "Mission " + std::to_string(number + 2));
  EXPECT_EQ(probe.textLabel()->getString(), nextText);
  EXPECT_FLOAT_EQ(probe.bar()->getPercentage(), 0);
  EXPECT_EQ(probe.claimButton()->getOpacity(), 150);
  // The prize line keeps what was read at opening.
  EXPECT_EQ(probe.prizeLabel()->getString(), "1.2K");
  // Leaves time for anything still in flight, which must not pay a second time.
  advance(2);
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + 2 * 1234);
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

TEST_F(DailyMissionTest, DuringTheHandOverTapsAndTheCloseAreIgnored) {
  setMission(100);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  const DailyMissionPopupProbe probe(*mission);
  const double coins = getTotalCoin();
  tapNode(*probe.claimButton());
  tapNode(*probe.claimButton());
  // A close normally takes 0.2 s, so a popup still present after 0.5 s shows that this tap was
  // dropped.
  tapNode(*probe.closeButton());
  advance(0.5);
  EXPECT_NE(popupOf("DailyMissionPopup"), nullptr);
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + 1234);
  // 0.5 + 2.1 = 2.6 s, past the hand-over. The button takes taps again, but the new mission stands
  // at 0 percent and pays nothing.
  advance(2.1);
  tapNode(*probe.claimButton());
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + 1234);
}

TEST_F(DailyMissionTest, AClosedOrRemovedPopupKeepsTheClaim) {
  setMission(100);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  const DailyMissionPopupProbe probe(*mission);
  const double coins = getTotalCoin();
  const int number = getMissionCurrent();
  tapNode(*probe.claimButton());
  // Removes the popup before the hand-over can finish. From here on only saved state is read, as
  // the popup may no longer exist.
  mission->removeFromParent();
  advance(3);
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins + 1234);
  EXPECT_EQ(getMissionCurrent(), number + 1);
}

TEST_F(DailyMissionTest, CloseRemovesItTwoTenthsOfASecondLater) {
  setMission(10);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  const DailyMissionPopupProbe probe(*mission);
  tapNode(*probe.closeButton());
  // The same timing as the daily bonus: present after 11 frames, gone by the 13th.
  stepFrames(11);
  EXPECT_NE(popupOf("DailyMissionPopup"), nullptr);
  stepFrames(2);
  EXPECT_EQ(popupOf("DailyMissionPopup"), nullptr);
}

TEST_F(DailyMissionTest, TheSantaHintShowsOnTheFirstOpeningOnly) {
  // Undoes the flag set in SetUp(), and must do so before the popup opens.
  engine::store().setBool("isFirstTimeDailyMission", false);
  setMission(10);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  auto* hint = findClass<SantaHint>(mission);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(SantaHintProbe(*hint).hintType(), SantaHintType::DailyMission);
  EXPECT_EQ(hint->getLocalZOrder(), 300);
  // Showing the hint marks it as seen at once, without waiting for the player to dismiss it.
  EXPECT_TRUE(engine::store().getBool("isFirstTimeDailyMission"));
  mission->removeFromParent();
  // Creating the second popup is enough for this check, so it is not put on the screen.
  auto again = DailyMissionPopup::create();
  EXPECT_EQ(findClass<SantaHint>(again.get()), nullptr);
}

TEST_F(DailyMissionTest, ThePulseStartsWithinThreeToFiveAndAHalfSeconds) {
  setMission(100);
  DailyMissionPopup* mission = openFromButton();
  ASSERT_NE(mission, nullptr);
  const DailyMissionPopupProbe probe(*mission);
  // Just under the earliest start of 3 s, so the button must still be at full size.
  advance(2.9);
  EXPECT_FLOAT_EQ(probe.claimButton()->getScale(), 1);
  bool pulsed = false;
  // Up to 180 more frames, 3 s at 60 a second, reach about 5.9 s and so pass the latest start of
  // 5.5 s. The loop ends at the first frame that shows the button shrunk.
  for (int frame = 0; frame < 60 * 3 && !pulsed; ++frame) {
    stepFrames(1);
    pulsed = probe.claimButton()->getScale() < 1;
  }
  EXPECT_TRUE(pulsed);
}

}  // namespace
}  // namespace daily_goals_test
