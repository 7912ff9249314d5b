// Hurdles: the 300 s checks, the three kinds and their nodes, the taps that clear them, the floor they
// block, and one hurdle per floor at most.
#include "playarea_booster_fixture.h"
#include "support/row_name.h"
#include "ui/santa_hint_probe.h"

namespace playarea_test {
namespace {

// A hurdle's tag is its kind's base plus the floor index, so kind 1 on floor 2 has 21113. The kind
// also indexes kNames, so both arrays must keep the same order: rain, electric, fire.
constexpr std::array<int, 3> kTagBase{11111, 21111, 31111};
constexpr std::array<const char*, 3> kNames{"RAIN_%d", "ELECTRIC_%d", "FIRE_%d"};

class HurdleTest : public BoosterTest {
 protected:
  engine::Node* overlay(int kind, int f) const {
    return probe().floorList()->getChildByTag(kTagBase[kind] + f);
  }
  engine::Button* button(int kind, int f) const {
    return dynamic_cast<engine::Button*>(
        probe().floorList()->getChildByName(engine::strprintf(kNames[kind], f)));
  }
  // Call this only while the hurdle stands: the button and its ProgressBG child are dereferenced
  // unchecked, and the tap that fills the bar removes the button.
  engine::ProgressTimer* clearBar(int kind, int f) const {
    return button(kind, f)->getChildByName("ProgressBG")->getChildByName<engine::ProgressTimer>("ProgressFill");
  }
  // Hurdle overlays anywhere in the floor list.
  int hurdleCount() const {
    int n = 0;
    for (const engine::Ref<engine::Node>& child : probe().floorList()->getChildren()) {
      // Ten tags from each base cover floors 0 to 9. The bases lie 10000 apart, so a child matches
      // at most one of them.
      for (const int base : kTagBase) n += child->getTag() >= base && child->getTag() < base + 10 ? 1 : 0;
    }
    return n;
  }
  int santaHints() const {
    int n = 0;
    for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
      n += dynamic_cast<SantaHint*>(child.get()) != nullptr ? 1 : 0;
    }
    return n;
  }
  // The floor the last check struck, or -1.
  int struckFloor() const {
    // This reads the per-floor flags, not the nodes. The first tap clears a floor's flag while its
    // overlay stays, so -1 does not mean that the list is free of hurdles.
    for (int f = 0; f < 10; ++f) {
      if (probe().hurdleOnFloor()[static_cast<std::size_t>(f)]) return f;
    }
    return -1;
  }
  // Calls the handler directly with Ended, so neither the scroll position nor another node's touch
  // handling can interfere.
  void tapClear(int kind, int f) {
    probe().EffectButtonPressed(button(kind, f), engine::Widget::TouchEventType::Ended);
  }
};

TEST_F(HurdleTest, TheFirstCheckComesThreeHundredSecondsAfterTheBuild) {
  setHowManyUnlockFactoryShuttor(2);
  buildPlayarea();
  advance(299.5);
  EXPECT_EQ(hurdleCount(), 0);
  // 299.5 + 0.6 = 300.1 s, just past the first check.
  advance(0.6);
  ASSERT_EQ(hurdleCount(), 1);
  const int f = struckFloor();
  EXPECT_TRUE(f == 0 || f == 1);
  EXPECT_TRUE(probe().hurdleActive());
  // The first hurdle explains itself once.
  ASSERT_EQ(santaHints(), 1);
  EXPECT_TRUE(engine::store().getBool("isFirstTimeHurdleCreate"));
  for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
    if (auto* hint = dynamic_cast<SantaHint*>(child.get())) {
      EXPECT_EQ(SantaHintProbe(*hint).hintType(), SantaHintType::Hurdle);
      EXPECT_EQ(hint->getLocalZOrder(), 300);
    }
  }
  // While it is active the next checks strike nowhere.
  advance(600);
  // The clock now stands at 900.1 s, so the checks due at 600 s and 900 s have both passed without
  // adding a hurdle.
  EXPECT_EQ(hurdleCount(), 1);
}

// The tutorial row opens five floors so that the number of open floors cannot be what holds the
// hurdles back.
struct NoHurdleCase {
  const char* name;
  int openFloors;
  bool tutorial;
};

class NoHurdleTest : public HurdleTest, public testing::WithParamInterface<NoHurdleCase> {};

TEST_P(NoHurdleTest, ChecksStrikeNothing) {
  const NoHurdleCase& c = GetParam();
  setHowManyUnlockFactoryShuttor(c.openFloors);
  buildPlayarea();
  isHintPlayareaRunning = c.tutorial;
  // Long enough for two checks, at 300 s and 600 s.
  advance(600.5);
  EXPECT_EQ(hurdleCount(), 0);
  EXPECT_FALSE(probe().hurdleActive());
}

INSTANTIATE_TEST_SUITE_P(Conditions, NoHurdleTest,
                         testing::Values(NoHurdleCase{"OneOpenFloor", 1, false},
                                         NoHurdleCase{"DuringTheTutorial", 5, true}),
                         testing_support::rowName);

class HurdleKindTest : public HurdleTest, public testing::WithParamInterface<int> {};

TEST_P(HurdleKindTest, TenQuickTapsClearItAndTheFirstFreesTheFloor) {
  const int kind = GetParam();
  setHowManyUnlockFactoryShuttor(3);
  buildPlayarea();
  probe().CreateEffect(kind, 2);
  // Set by hand to give the state a timed check leaves behind; the first tap below has to clear
  // both flags.
  probe().hurdleOnFloor()[2] = true;
  probe().hurdleActive() = true;
  engine::Node* cover = overlay(kind, 2);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getLocalZOrder(), 100);
  const engine::Vec2 floorAt = probe().floors()[2].picture->getPosition();
  EXPECT_EQ(cover->getPosition(), (engine::Vec2{floorAt.x - 68, floorAt.y + 45}));
  ASSERT_NE(button(kind, 2), nullptr);
  EXPECT_EQ(button(kind, 2)->getActionTag(), kTagBase[kind] + 2);
  EXPECT_EQ(button(kind, 2)->getPositionX(), cover->getPositionX());
  EXPECT_EQ(clearBar(kind, 2)->getPercentage(), 0.0f);
  EXPECT_GT(cover->getChildrenCount(), 0u);

  tapClear(kind, 2);
  // The floor is free again at 10 %, long before the hurdle's nodes go.
  EXPECT_FALSE(probe().hurdleOnFloor()[2]);
  EXPECT_FALSE(probe().hurdleActive());
  EXPECT_EQ(clearBar(kind, 2)->getPercentage(), 10.0f);
  EXPECT_EQ(engine::audio().playedEffects().back(), "tap to clear button.mp3");
  for (int tap = 2; tap <= 9; ++tap) {
    // The bar starts to drain 2 s after a tap. Pauses of 1.5 s stay below that, so taps 2 to 9 add
    // a full 10 points each and reach 90.
    advance(1.5);
    tapClear(kind, 2);
  }
  EXPECT_EQ(clearBar(kind, 2)->getPercentage(), 90.0f);
  // Still inside the 2 s, close to the limit: the bar holds its 90 and the tenth tap fills it,
  // which removes overlay and button together.
  advance(1.9);
  tapClear(kind, 2);
  EXPECT_EQ(overlay(kind, 2), nullptr);
  EXPECT_EQ(button(kind, 2), nullptr);
  EXPECT_EQ(hurdleCount(), 0);
}

// Range excludes its end, so the kinds are 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Kinds, HurdleKindTest, testing::Range(0, 3),
                         [](const testing::TestParamInfo<int>& row) {
                           return std::string(row.param == 0 ? "Rain" : row.param == 1 ? "Electric" : "Fire");
                         });

TEST_F(HurdleTest, TappingEveryThreeSecondsNeverClearsIt) {
  setHowManyUnlockFactoryShuttor(2);
  buildPlayarea();
  probe().CreateEffect(0, 1);
  // Each pause lets the bar drain for 1 of its 2 s: it settles below 20 %.
  for (int tap = 0; tap < 15; ++tap) {
    tapClear(0, 1);
    // A drain of 1 s out of 2 halves the bar, and the next tap adds 10: 10, 15, 17.5, 18.75 and so
    // on, approaching 20 without reaching it.
    EXPECT_LT(clearBar(0, 1)->getPercentage(), 20.0f) << "tap " << tap;
    advance(3);
  }
  EXPECT_EQ(hurdleCount(), 1);
  // With the loop's last pause this makes 4.1 s since the last tap: 2 s of waiting and 2 s of
  // draining, so the bar is empty.
  advance(1.1);
  EXPECT_EQ(clearBar(0, 1)->getPercentage(), 0.0f);
}

TEST_F(HurdleTest, EveryTapCountsForTheAchievement) {
  setHowManyUnlockFactoryShuttor(2);
  buildPlayarea();
  probe().CreateEffect(1, 0);
  // Three taps leave the bar at 30 %, so the counter goes up per tap and not per hurdle cleared.
  for (int tap = 0; tap < 3; ++tap) tapClear(1, 0);
  EXPECT_EQ(engine::store().getInteger("AchivmentAddRemoveDrainers"), 3);
}

TEST_F(HurdleTest, AManagedFloorBlockedByAHurdleRestartsAtTheFirstTap) {
  setHowManyUnlockFactoryShuttor(2);
  setAutoCollectFactory(1, true);
  buildPlayarea();
  EXPECT_TRUE(probe().isFloorProducing(1));
  probe().CreateEffect(2, 1);
  probe().hurdleOnFloor()[1] = true;
  probe().hurdleActive() = true;
  // Floor 1 takes 7 s a cycle: its countdown ends and no next cycle starts.
  advance(8);
  EXPECT_FALSE(probe().isFloorProducing(1));
  // Nearly three more cycles' worth of time shows that the floor is blocked and not merely late.
  advance(20);
  EXPECT_FALSE(probe().isFloorProducing(1));
  // Clearing the floor's flag is not enough here: the tap must also start the cycle, since the
  // countdown that would have led to the next one ended during the block.
  tapClear(2, 1);
  EXPECT_TRUE(probe().isFloorProducing(1));
  // Later taps leave the running cycle alone; the hurdle stays until its bar is full.
  tapClear(2, 1);
  EXPECT_TRUE(probe().isFloorProducing(1));
  EXPECT_EQ(hurdleCount(), 1);
}

TEST_F(HurdleTest, AFloorHoldsOneHurdleAtMost) {
  setHowManyUnlockFactoryShuttor(2);
  buildPlayarea();
  probe().CreateEffect(0, 0);
  probe().CreateEffect(2, 0);
  // The second request is refused even though its kind differs; the first hurdle stays and the
  // refusal is logged.
  EXPECT_EQ(hurdleCount(), 1);
  EXPECT_NE(overlay(0, 0), nullptr);
  EXPECT_EQ(overlay(2, 0), nullptr);
  EXPECT_EQ(button(2, 0), nullptr);
  EXPECT_EQ(logCount("floor 0 already holds a hurdle"), 1);
  // Both floors show a tapped hurdle: the active flag is clear, but every later check finds its floor
  // taken and strikes nowhere.
  probe().CreateEffect(1, 1);
  tapClear(0, 0);
  tapClear(1, 1);
  // Calling the check directly saves the 300 s waits. A check may pick either open floor, so it is
  // repeated to make it likely that both are tried.
  for (int check = 0; check < 20; ++check) {
    probe().HurdleCreateInPlayarea();
    EXPECT_FALSE(probe().hurdleActive());
    EXPECT_EQ(struckFloor(), -1);
  }
  EXPECT_EQ(hurdleCount(), 2);
}

TEST_F(HurdleTest, TheHintShowsForTheFirstHurdleOnly) {
  setHowManyUnlockFactoryShuttor(3);
  buildPlayarea();
  probe().CreateEffect(0, 0);
  probe().CreateEffect(1, 1);
  EXPECT_EQ(santaHints(), 1);
  // The new screen has its own children, so the count starts from 0 again. That it stays 0 shows
  // that the hint's stored flag outlives the screen.
  buildPlayarea();
  probe().CreateEffect(2, 2);
  EXPECT_EQ(santaHints(), 0);
}

}  // namespace
}  // namespace playarea_test
