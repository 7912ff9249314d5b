// Production floors: the floor list layout, the countdown, the item's way through the machine to the
// floor's stock, managed restarts, hurdles and the guard against a second start.
#include <cmath>
#include <fstream>
#include <string>

#include "engine/resources.h"
#include "floor_road_fixture.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "ui/screen_parts.h"

namespace playarea_test {
namespace {

// Drives one play area frame by frame and checks how its production floors behave, from the layout
// of the list to the staff figures. The fixtures build on each other: a test sets the stored floor
// data, builds the play area, starts a cycle and then steps whole frames to the moment where a
// label, button, picture or stock has to change. Stored values go in before the build when the
// build should show them, and after it when a running cycle should pick them up. The lift is set
// to take nothing, so a stock count is the sum of the gifts that arrived. Frame numbers are
// counted from the start of a cycle at 60 frames a second.
constexpr float kFirstFloorY = 743 + 74;
// Floor f stands at 817 + 299 * f, so floor 2 is at 1415.
constexpr float kFloorHeight = 299;

// Shared base of the floor suites. A fixture that overrides SetUp has to call this one first, or
// the lift would carry the stocks away.
class FloorsTest : public FloorRoadTest {
 protected:
  void SetUp() override {
    FloorRoadTest::SetUp();
    // The lift keeps running but takes nothing, so the stocks stay on the floors.
    set_TotalTransportation_LiftCapacity(0);
  }
  // One open, unmanaged floor 0 with the given production time and reward.
  Playarea* buildOneFloor(double productionSeconds, double reward = 7) {
    // Time and reward are stored before the build, so the first cycle already uses them. The floor
    // has no manager, so a cycle runs only when a test starts it and does not restart by itself.
    openFloors(1);
    setDurationToMakeOneItem(0, productionSeconds);
    setPerItemFloorRewardPrize(0, reward);
    return buildPlayarea();
  }
};

TEST_F(FloorsTest, LaysTheFloorsOutOneFloorHeightApart) {
  openFloors(3);
  // Floor 1 is open and managed, floor 5 is managed but locked. The pair shows that a manager
  // figure follows the manager flag alone, while production also needs an open floor.
  setAutoCollectFactory(1, true);
  setAutoCollectFactory(5, true);
  ASSERT_NE(buildPlayarea(), nullptr);
  // Every floor gets its picture and button, locked ones included; only the visibility checked
  // further down tells them apart.
  for (int f = 0; f < kFloorCount; ++f) {
    EXPECT_EQ(floor(f).picture->getPosition(),
              engine::Vec2(320, kFirstFloorY + kFloorHeight * static_cast<float>(f)))
        << "floor " << f;
    EXPECT_EQ(floor(f).tapToStart->getTag(), 10000 + f);
    EXPECT_EQ(floor(f).tapToStart->getPosition(), floor(f).picture->getPosition() + engine::Vec2(-68, 45));
  }
  // Room for an eleventh floor above the tenth: the roof stands there.
  EXPECT_EQ(probe().floorList()->getInnerContainerSize().height, kFirstFloorY + 10 * kFloorHeight);
  EXPECT_EQ(probe().floorList()->getInnerContainerPosition(), engine::Vec2(0, 0));

  // Open and unmanaged: waiting for a tap. Open and managed: producing. Locked: neither.
  const bool tapVisible[] = {true, false, true, false, false, false, false, false, false, false};
  const bool producing[] = {false, true, false, false, false, false, false, false, false, false};
  for (int f = 0; f < kFloorCount; ++f) {
    EXPECT_EQ(floor(f).tapToStart->isVisible(), tapVisible[f]) << "floor " << f;
    EXPECT_EQ(probe().isFloorProducing(f), producing[f]) << "floor " << f;
    EXPECT_EQ(floor(f).manager->isVisible(), f == 1 || f == 5) << "floor " << f;
  }
  EXPECT_EQ(timerText(0), "00:00:00");
}

TEST_F(FloorsTest, OnATabletTheListShiftsLeftAndItsContentRight) {
  // Both globals have to be set before the build, because the positions checked below are read
  // from the finished layout.
  isIpad = true;
  IpadDifference = 107;
  openFloors(2);
  ASSERT_NE(buildPlayarea(), nullptr);
  // The list moves 107 left and the floors inside it 107 right, so the two shifts cancel out on
  // the screen.
  EXPECT_EQ(probe().floorList()->getPositionX(), -107.0f);
  EXPECT_EQ(floor(0).picture->getPositionX(), 320.0f + 107);
  EXPECT_EQ(probe().groundPicture()->getScaleX(), 1.03f);
  EXPECT_EQ(listPictures("PA_BG_0.png", 0).size(), 4u);
  EXPECT_EQ(listPictures("PA_pot.png", 0).size(), 2u);
  // Open floors' lock buttons go back to the parked place the shift moved them from.
  for (int f = 0; f < 2; ++f) {
    // An open floor may have no lock button at all, so the position is checked only where one
    // exists.
    if (probe().floorLocks()[f].lockButton) {
      EXPECT_EQ(probe().floorLocks()[f].lockButton->getPosition(), screen_parts::kParked) << "floor " << f;
    }
  }
  // The trolley walks relative to the floors, which now stand 107 further right.
  advance(2.5);
  EXPECT_EQ(probe().trolley()->getPositionX(), 320.0f + 107 + 140);
}

// ---------------------------------------------------------------- Countdown

struct CountdownRow {
  // Becomes part of the test's name. GoogleTest accepts only letters, digits and underscores
  // there, so the times are spelled out.
  const char* name;
  // May have a fraction. The countdown drops it: 2.9 counts down from 2.
  double productionSeconds;
  // Frames after the start, and what the timer label shows then.
  std::vector<std::pair<int, const char*>> shown;
};

class CountdownTest : public FloorsTest, public testing::WithParamInterface<CountdownRow> {};

TEST_P(CountdownTest, ShowsWholeSecondsAndEndsWhenItReachesZero) {
  const CountdownRow& row = GetParam();
  ASSERT_NE(buildOneFloor(row.productionSeconds), nullptr);
  probe().UpdateTimer(0);
  int at = 0;
  for (const auto& [frame, text] : row.shown) {
    stepFrames(frame - at);
    at = frame;
    EXPECT_EQ(timerText(0), text) << "frame " << frame;
  }
  // The cast comes before the multiplication, so 2.9 gives 2 * 60 = 120 frames and not 174.
  const int end = static_cast<int>(row.productionSeconds) * kFramesPerSecond;
  // Stops one frame before the end. For 2.9 the last row was at frame 60, so this steps 59 frames
  // to 119, where the floor must still be producing.
  stepFrames(end - 1 - at);
  EXPECT_TRUE(probe().isFloorProducing(0));
  EXPECT_FALSE(floor(0).tapToStart->isVisible());
  EXPECT_TRUE(floor(0).timerBack->isVisible());
  // The bar fills over the whole seconds as well: frame 119 of 120 is 99.2 %, while measured
  // against 2.9 s it would be only 68 %.
  EXPECT_GT(floor(0).productionBar->getPercentage(), 99.0f);
  // The frame that reaches zero also resets the floor: timer hidden, bar empty, and the button
  // back because no manager restarts it.
  stepFrames(1);
  EXPECT_EQ(timerText(0), "00:00:00");
  EXPECT_FALSE(probe().isFloorProducing(0));
  EXPECT_TRUE(floor(0).tapToStart->isVisible());
  EXPECT_FALSE(floor(0).timerBack->isVisible());
  EXPECT_EQ(floor(0).productionBar->getPercentage(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, CountdownTest,
    testing::Values(
        CountdownRow{"TwoPointNineCountsTwo", 2.9, {{0, "00:00:02"}, {59, "00:00:02"}, {60, "00:00:01"}}},
        CountdownRow{"SeventyFiveShowsAMinute",
                     75,
                     {{0, "00:01:15"}, {60, "00:01:14"}, {900, "00:01:00"}, {960, "00:00:59"}}},
        CountdownRow{"TenMinutes", 600, {{0, "00:10:00"}, {60, "00:09:59"}, {36000 - 60, "00:00:01"}}}),
    testing_support::rowName);

// ---------------------------------------------------------------- The item's way to the stock

struct GiftRow {
  const char* name;
  double productionSeconds;
  // Frame at which the item starts fading in (d - 1 s) and the frame of the stock step (d + 2.34 s),
  // worked out by hand as the first whole frame at or after those times.
  int itemFrame;
  // The gift is timed from the full production time, not from the truncated countdown. For 2.9
  // that is (2.9 + 2.34) * 60 = 314.4, so frame 315; counted from 2 it would be 261.
  int stockFrame;
};

class GiftTest : public FloorsTest, public testing::WithParamInterface<GiftRow> {};

TEST_P(GiftTest, TheRewardReachesTheStockAtDPlusTwoPointThreeFourSeconds) {
  const GiftRow& row = GetParam();
  ASSERT_NE(buildOneFloor(row.productionSeconds, 7), nullptr);
  probe().UpdateTimer(0);
  // Collected right after the start: the item's picture already exists, but stays transparent
  // until one second before the production time is up.
  const std::vector<engine::Sprite*> items = listPictures("PAStoreImg_0_0.png", 16);
  ASSERT_EQ(items.size(), 1u);
  stepFrames(row.itemFrame);
  EXPECT_EQ(items[0]->getOpacity(), 0);
  stepFrames(1);
  EXPECT_GT(items[0]->getOpacity(), 0);
  // Two frames are taken off, one for the step just made and one to stop short of the stock step.
  // For 2.9: 114 + 1 + 199 = 314, so the stock is still empty and the next frame fills it.
  stepFrames(row.stockFrame - row.itemFrame - 2);
  EXPECT_EQ(stock(0), 0);
  EXPECT_EQ(listPictures("PA_GiftFinal.png", 18).size(), 1u);
  stepFrames(1);
  EXPECT_EQ(stock(0), 7);
  EXPECT_EQ(floor(0).stockLabel->getString(), "7");
  // The cycle's pictures are gone with it.
  EXPECT_TRUE(listPictures("PA_GiftFinal.png", 18).empty());
  EXPECT_TRUE(listPictures("PAStoreImg_0_0.png", 16).empty());
  EXPECT_TRUE(listPictures("PA_MergeEffect_1.png", 16).empty());
}

INSTANTIATE_TEST_SUITE_P(Floors, GiftTest,
                         testing::Values(GiftRow{"TwoPointNine", 2.9, 114, 315},
                                         GiftRow{"Three", 3.0, 120, 321},
                                         GiftRow{"SeventyFive", 75, 4440, 4641}),
                         testing_support::rowName);

TEST_F(FloorsTest, AStockStepReadsTheRewardWhenTheGiftArrives) {
  ASSERT_NE(buildOneFloor(2.9, 7), nullptr);
  probe().UpdateTimer(0);
  stepFrames(200);
  // Changed at frame 200, while the cycle is under way. The stock gets 11 at frame 315, so the
  // reward is not fixed at the start.
  setPerItemFloorRewardPrize(0, 11);
  stepFrames(115);
  EXPECT_EQ(stock(0), 11);
}

TEST_F(FloorsTest, ARewardThatIsNotANumberAddsNothing) {
  ASSERT_NE(buildOneFloor(2.9, 7), nullptr);
  // Starting from 5 tells "adds nothing" apart from "resets the stock to 0".
  probe().floorStock()[0] = 5;
  // Written straight into the store under the floor's key, after the build, so the cycle itself
  // meets the bad value.
  engine::store().setDouble("setPerItemFloorRewardPrize0", std::nan(""));
  probe().UpdateTimer(0);
  stepFrames(315);
  EXPECT_EQ(stock(0), 5);
  EXPECT_EQ(logCount("setPerItemFloorRewardPrize0 holds nan"), 1);
}

TEST_F(FloorsTest, AProductionTimeThatIsNotANumberCountsTheShortestCycle) {
  ASSERT_NE(buildOneFloor(2.9), nullptr);
  engine::store().setDouble("setDurationToMakeOneItem0", std::nan(""));
  probe().UpdateTimer(0);
  // The shortest cycle is two seconds, hence 120 frames until the floor stops.
  EXPECT_EQ(timerText(0), "00:00:02");
  EXPECT_EQ(logCount("setDurationToMakeOneItem0 holds nan"), 1);
  stepFrames(120);
  EXPECT_FALSE(probe().isFloorProducing(0));
}

// ---------------------------------------------------------------- Restarts, hurdles, double starts

struct RestartRow {
  const char* name;
  // Whether a hurdle stands on the floor when its first cycle ends.
  bool hurdle;
};

class ManagedRestartTest : public FloorsTest, public testing::WithParamInterface<RestartRow> {};

TEST_P(ManagedRestartTest, AManagedFloorRestartsUnlessAHurdleBlocksIt) {
  ASSERT_NE(buildOneFloor(2.9, 7), nullptr);
  // The first manager of an idle floor starts it at once.
  playarea_->AutoCollectCallBack(0);
  // The callback both stores the manager flag and starts the floor, so no tap or UpdateTimer call
  // is needed.
  EXPECT_TRUE(isAutoCollectFactory(0));
  EXPECT_TRUE(probe().isFloorProducing(0));
  EXPECT_FALSE(floor(0).tapToStart->isVisible());
  stepFrames(60);
  // Set at frame 60, halfway through the countdown. The running cycle still ends at frame 120 and
  // its gift still arrives; the hurdle only prevents the restart.
  probe().hurdleOnFloor()[0] = GetParam().hurdle;
  stepFrames(60);
  EXPECT_EQ(probe().isFloorProducing(0), !GetParam().hurdle);
  EXPECT_EQ(timerText(0), GetParam().hurdle ? "00:00:00" : "00:00:02");
  // A managed floor never offers the tap here, not even while the hurdle keeps it idle.
  EXPECT_FALSE(floor(0).tapToStart->isVisible());
  // Each cycle's gift arrives d + 2.34 s after that cycle began: 315 frames, then 120 + 315.
  stepFrames(195);
  EXPECT_EQ(stock(0), 7);
  stepFrames(120);
  EXPECT_EQ(stock(0), GetParam().hurdle ? 7 : 14);
  // Without a hurdle, cycles begin at frames 0, 120, 240 and 360, so at frame 435 the fourth is
  // running and two gifts have landed.
  EXPECT_EQ(probe().isFloorProducing(0), !GetParam().hurdle);
  EXPECT_FALSE(floor(0).tapToStart->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Floors, ManagedRestartTest,
                         testing::Values(RestartRow{"Free", false}, RestartRow{"Hurdle", true}),
                         testing_support::rowName);

TEST_F(FloorsTest, AManagerBoughtDuringACycleLetsItRunAndRestartsAtItsEnd) {
  ASSERT_NE(buildOneFloor(2.9, 7), nullptr);
  probe().UpdateTimer(0);
  stepFrames(30);
  playarea_->AutoCollectCallBack(0);
  stepFrames(30);
  // Frame 60 of the first cycle. Had the manager restarted the floor at frame 30, the label would
  // still show two seconds.
  EXPECT_EQ(timerText(0), "00:00:01");
  stepFrames(60);
  EXPECT_TRUE(probe().isFloorProducing(0));
  EXPECT_EQ(timerText(0), "00:00:02");
}

TEST_F(FloorsTest, ASecondStartWhileProducingDoesNothing) {
  ASSERT_NE(buildOneFloor(2.9, 7), nullptr);
  probe().UpdateTimer(0);
  stepFrames(1);
  probe().UpdateTimer(0);
  stepFrames(59);
  // One countdown: a second one would have taken off another second.
  EXPECT_EQ(timerText(0), "00:00:01");
  // 1 + 59 + 255 = 315, the frame of the first gift.
  stepFrames(255);
  EXPECT_EQ(stock(0), 7);
  // A second cycle begun at frame 1 would deliver at frame 316, so these extra frames would reveal
  // it.
  stepFrames(200);
  EXPECT_EQ(stock(0), 7);
  EXPECT_EQ(listPictures("PAStoreImg_0_0.png", 16).size(), 0u);
}

TEST_F(FloorsTest, AManagerOnAHurdledIdleFloorStartsOnceWhenTheHurdleClears) {
  ASSERT_NE(buildOneFloor(2.9, 7), nullptr);
  probe().hurdleOnFloor()[0] = true;
  // The manager is hired, but the hurdle holds back the start that an idle floor would otherwise
  // get at once.
  playarea_->AutoCollectCallBack(0);
  EXPECT_FALSE(probe().isFloorProducing(0));
  // The hurdle's first tap restarts the managed idle floor; a second tap in the same frame sees the
  // bar still at 0 % and asks again.
  probe().hurdleOnFloor()[0] = false;
  probe().UpdateTimer(0);
  probe().UpdateTimer(0);
  EXPECT_TRUE(probe().isFloorProducing(0));
  EXPECT_FALSE(floor(0).tapToStart->isVisible());
  stepFrames(60);
  EXPECT_EQ(timerText(0), "00:00:01");
  // One gift: two cycles begun together would have brought two.
  stepFrames(255);
  // Both requests came in the same frame, so a doubled cycle would show 14 here.
  EXPECT_EQ(stock(0), 7);
}

// ---------------------------------------------------------------- TAP TO START

class TapToStartTest : public FloorsTest {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the floors
  // without checking the build again.
  void SetUp() override {
    FloorsTest::SetUp();
    openFloors(2);
    setDurationToMakeOneItem(0, 2.9);
    ASSERT_NE(buildPlayarea(), nullptr);
    // Bring the ground floors into the view.
    probe().floorList()->setInnerContainerPosition({0, -300});
  }
};

TEST_F(TapToStartTest, ATapStartsTheCycleAndHidesTheButton) {
  tapNode(*floor(0).tapToStart);
  EXPECT_TRUE(probe().isFloorProducing(0));
  EXPECT_FALSE(floor(0).tapToStart->isVisible());
  EXPECT_EQ(timerText(0), "00:00:02");
  EXPECT_FALSE(probe().isFloorProducing(1));
}

TEST_F(TapToStartTest, ATapDuringAHurdleDoesNothing) {
  // The button stays visible under a hurdle, so the tap does arrive and has to be turned down by
  // the handler.
  probe().hurdleOnFloor()[0] = true;
  tapNode(*floor(0).tapToStart);
  EXPECT_FALSE(probe().isFloorProducing(0));
  EXPECT_TRUE(floor(0).tapToStart->isVisible());
}

TEST_F(TapToStartTest, OnlyTheReleaseOfAnActiveButtonCounts) {
  // Calls the handler directly, which allows touch phases and button states that a complete tap
  // would not produce.
  probe().TapToStartPressed(floor(0).tapToStart.get(), Playarea::TouchType::Began);
  EXPECT_FALSE(probe().isFloorProducing(0));
  // Opacity doubles as the button's state: anything but the full 255 counts as inactive, so even
  // 254 blocks the release.
  floor(0).tapToStart->setOpacity(254);
  probe().TapToStartPressed(floor(0).tapToStart.get(), Playarea::TouchType::Ended);
  EXPECT_FALSE(probe().isFloorProducing(0));
  // The sender decides the floor, not the tag the floor's buttons share.
  floor(0).tapToStart->setOpacity(255);
  probe().TapToStartPressed(floor(1).tapToStart.get(), Playarea::TouchType::Ended);
  EXPECT_FALSE(probe().isFloorProducing(0));
  EXPECT_TRUE(probe().isFloorProducing(1));
}

TEST_F(TapToStartTest, ALockedFloorHasNoButtonToTap) {
  EXPECT_FALSE(floor(2).tapToStart->isVisible());
  // Skips the hit test, so the handler itself has to refuse a hidden button.
  probe().TapToStartPressed(floor(2).tapToStart.get(), Playarea::TouchType::Ended);
  EXPECT_FALSE(probe().isFloorProducing(2));
}

// ---------------------------------------------------------------- Labels

TEST_F(FloorsTest, ProfitMultiplyAddsAndRefreshesTheRewardLabel) {
  openFloors(1);
  setPerItemFloorRewardPrize(0, 1500);
  ASSERT_NE(buildPlayarea(), nullptr);
  const int before = getProfiteMuliValue(0);
  // A marker text. With false as the last argument the mentor label must be neither rewritten nor
  // shown.
  floor(0).mentorLabel->setString("keep");
  playarea_->ProfitMultiPly(0, 2, false);
  EXPECT_EQ(getProfiteMuliValue(0), before + 2);
  // Made from the stored reward of 1500; the multiplier raised just before does not change this
  // text.
  EXPECT_EQ(floor(0).rewardLabel->getString(), "$1.5K");
  EXPECT_EQ(floor(0).mentorLabel->getString(), "keep");
  EXPECT_FALSE(floor(0).mentorLabel->isVisible());
}

// ---------------------------------------------------------------- Staff figures

// Skeleton files with the five skins, so skin changes can be seen.
class StaffTest : public FloorsTest {
 protected:
  void SetUp() override {
    FloorsTest::SetUp();
    for (const char* name : {"Worker1", "Manager1", "Advisor1"}) {
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // before a build loads it.
      std::ofstream(figures_.file(std::string(name) + ".json"))
          << R"({"skeleton": {"width": 200, "height": 380},
                 "skins": ["Skin1", "Skin2", "Skin3", "Skin4", "Skin5"],
                 "animations": [{"name": "Idle_EB", "duration": 1.2}, {"name": "Work", "duration": 0.8},
                                {"name": "Work2", "duration": 0.8}, {"name": "Walk", "duration": 0.6}]})";
      std::ofstream(figures_.file(std::string(name) + ".atlas")) << name << ".png\n";
    }
    // Has to come before buildPlayarea, which the tests call themselves after setting their
    // levels.
    engine::setSearchPaths({figures_.path().string()});
    openFloors(1);
  }
  // A member, so the folder exists for the whole test and not only during SetUp.
  testing_support::TempDir figures_;
};

struct SkinRow {
  const char* name;
  int level;
  const char* skin;
};

class ManagerSkinTest : public StaffTest, public testing::WithParamInterface<SkinRow> {};

TEST_P(ManagerSkinTest, TheLevelPicksTheSkin) {
  ASSERT_NE(buildPlayarea(), nullptr);
  EXPECT_FALSE(floor(0).manager->isVisible());
  // Shows the figure even though the floor has no manager flag; the level only picks the skin.
  playarea_->ManagerShow(0, GetParam().level);
  EXPECT_TRUE(floor(0).manager->isVisible());
  EXPECT_EQ(floor(0).manager->getSkin(), GetParam().skin);
  // Workers follow the same mapping: levels 0 and 1 give Skin1, and levels above 5 stay at Skin5.
  probe().WorkerShow(0, GetParam().level);
  EXPECT_EQ(floor(0).worker->getSkin(), GetParam().skin);
}

INSTANTIATE_TEST_SUITE_P(Floors, ManagerSkinTest,
                         testing::Values(SkinRow{"Zero", 0, "Skin1"},
                                         SkinRow{"OneKeepsTheDefault", 1, "Skin1"},
                                         SkinRow{"Two", 2, "Skin2"}, SkinRow{"Four", 4, "Skin4"},
                                         SkinRow{"Five", 5, "Skin5"}, SkinRow{"Nine", 9, "Skin5"}),
                         testing_support::rowName);

// Skins change at exact levels, not in ranges: 16 gives Skin4, but 20 matches no step and keeps
// the default Skin1.
struct AdvisorRow {
  const char* name;
  int mentorLevel;
  bool shown;
  const char* skin;
};

class AdvisorSkinTest : public StaffTest, public testing::WithParamInterface<AdvisorRow> {};

TEST_P(AdvisorSkinTest, TheMentorLevelShowsTheAdvisorAndPicksItsSkin) {
  // Stored before the build, which applies the level to the advisor and the label without a
  // further call.
  setMentorLevel(0, 0, GetParam().mentorLevel);
  ASSERT_NE(buildPlayarea(), nullptr);
  EXPECT_EQ(floor(0).advisor->isVisible(), GetParam().shown);
  EXPECT_EQ(floor(0).advisor->getSkin(), GetParam().skin);
  EXPECT_EQ(floor(0).mentorLabel->isVisible(), GetParam().mentorLevel > 1);
  EXPECT_GE(logCount(engine::strprintf("Advisior Skin=%d", GetParam().mentorLevel)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, AdvisorSkinTest,
    testing::Values(AdvisorRow{"One", 1, false, "Skin1"}, AdvisorRow{"Two", 2, true, "Skin1"},
                    AdvisorRow{"ThreeKeepsTheSkin", 3, true, "Skin1"}, AdvisorRow{"Four", 4, true, "Skin2"},
                    AdvisorRow{"Eight", 8, true, "Skin3"}, AdvisorRow{"Sixteen", 16, true, "Skin4"},
                    AdvisorRow{"TwentyKeepsTheSkin", 20, true, "Skin1"},
                    AdvisorRow{"ThirtyTwo", 32, true, "Skin5"}, AdvisorRow{"SixtyFour", 64, true, "Skin5"}),
    testing_support::rowName);

TEST_F(StaffTest, AMentorRaiseShowsTheMentorLabelAndTheAdvisor) {
  ASSERT_NE(buildPlayarea(), nullptr);
  // Changed after the build, so nothing shows it until ProfitMultiPly runs with true. The label
  // takes its 8 from this level, not from the amount of 1 passed there.
  setMentorLevel(0, 0, 8);
  playarea_->ProfitMultiPly(0, 1, true);
  EXPECT_TRUE(floor(0).mentorLabel->isVisible());
  EXPECT_EQ(floor(0).mentorLabel->getString(), "8x");
  EXPECT_TRUE(floor(0).advisor->isVisible());
  EXPECT_EQ(floor(0).advisor->getSkin(), "Skin3");
}

TEST_F(StaffTest, TheAdvisorWalksAndTurnsForever) {
  ASSERT_NE(buildPlayarea(), nullptr);
  engine::SkeletonAnimation& advisor = *floor(0).advisor;
  const engine::Vec2 start = advisor.getPosition();
  // The sign of the scale is the walking direction: a negative one walks 150 to the right, a
  // positive one 150 to the left.
  const float facing = advisor.getScaleX();
  // 0.1..0.6 s before the first walk, 1.5 s of walking, 4..6 s of rest, then the turn and back.
  advance(0.6 + 1.5);
  EXPECT_NEAR(advisor.getPositionX(), start.x + (facing < 0 ? 150.0f : -150.0f), 1e-3);
  EXPECT_EQ(advisor.getScaleX(), facing);
  // Brings the clock to 8.3 s. The turn falls between 5.6 and 8.1 s, and the next one cannot come
  // before 11.1 s, so exactly one has happened whatever the random waits were.
  advance(6.2);
  EXPECT_EQ(advisor.getScaleX(), -facing);
  // At 9.8 s even the latest walk back, which ends at 9.6 s, is over.
  advance(1.5);
  EXPECT_NEAR(advisor.getPositionX(), start.x, 1e-3);
}

}  // namespace
}  // namespace playarea_test
