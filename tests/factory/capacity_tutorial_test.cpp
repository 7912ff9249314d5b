// The play-screen tutorial from a fresh install through the steps the lift and storage popups carry,
// with the real popups: every step's delay counted in frames.
#include <vector>

#include "engine/button.h"
#include "factory/lift_capacity_popup.h"
#include "factory/storage_capacity_popup.h"
#include "capacity_popup_probe.h"
#include "factory_fixture.h"
#include "playscreen/playarea_hint.h"
#include "playscreen/playarea_hint_probe.h"
#include "state/currency.h"
#include "state/transport.h"

namespace factory_test {
namespace {

class CapacityTutorialTest : public FactoryTest {
 protected:
  void SetUp() override {
    FactoryTest::SetUp();
    // A first install as the launch step leaves it: both walk-throughs still to run.
    WriteFirstInstallState();
    isHintPlayareaRunning = true;
  }

  PlayareaHint* playOverlay() const { return playarea_->getChildByTag<PlayareaHint>(Playarea::kTutorialTag); }

  // Steps frames - 1 frames with the overlay hidden, then one in which it shows step.
  static void expectShowsAfter(const PlayareaHint& hint, int frames, int step) {
    for (int i = 1; i < frames; ++i) director().stepFrame();
    EXPECT_FALSE(hint.isVisible()) << "one frame before step " << step << " is due";
    director().stepFrame();
    EXPECT_TRUE(hint.isVisible()) << "step " << step;
    EXPECT_EQ(PlayareaHintProbe(hint).step(), step);
  }

  // A tap in the middle of the overlay's hole, which reaches the control below.
  static void tapHole(const PlayareaHint& hint) {
    tapAt(hint.convertToWorldSpace(PlayareaHintProbe(hint).square()->getPosition()));
  }

  static engine::Rect worldBox(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    const engine::Vec2 low = node.getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 high = node.getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  // The first floor's button (lock, purchase or "TAP TO START", all tagged 10000) that would take a tap
  // at its middle now, inside the hole; null when none does yet.
  engine::Button* firstFloorButtonIn(const PlayareaHint& hint) const {
    const engine::Rect hole = worldBox(*PlayareaHintProbe(hint).square());
    std::vector<engine::Node*> stack{playarea_};
    while (!stack.empty()) {
      engine::Node* node = stack.back();
      stack.pop_back();
      for (const engine::Ref<engine::Node>& child : node->getChildren()) stack.push_back(child.get());
      auto* button = dynamic_cast<engine::Button*>(node);
      if (button == nullptr || button->getTag() != Playarea::kFloorButtonTagBase) continue;
      const engine::Rect box = worldBox(*button);
      const engine::Vec2 middle{box.midX(), box.midY()};
      if (hole.containsPoint(middle) && button->acceptsTouchAt(middle)) return button;
    }
    return nullptr;
  }

  // Waits (at most a minute) for the first floor's control in the hole and taps it.
  void tapFirstFloorControl(const PlayareaHint& hint) {
    for (int i = 0; i < framesOf(60) && firstFloorButtonIn(hint) == nullptr; ++i) stepFrames(1);
    engine::Button* button = firstFloorButtonIn(hint);
    ASSERT_NE(button, nullptr) << "no control in the hole of step " << PlayareaHintProbe(hint).step();
    tapNode(*button);
  }

  // The speech steps 0 and 1 and the first floor's steps 2 to 4, as a player taps them; ends with step
  // 5 on screen.
  PlayareaHint* playToStepFive() {
    buildPlayarea();
    PlayareaHint* hint = playOverlay();
    if (hint == nullptr) return nullptr;
    expectShowsAfter(*hint, framesOf(6), 0);
    tapAt({320, 300});
    expectShowsAfter(*hint, framesOf(0.75), 1);
    stepFrames(framesOf(0.5));
    tapAt({320, 300});
    expectShowsAfter(*hint, framesOf(0.75), 2);
    tapFirstFloorControl(*hint);
    expectShowsAfter(*hint, framesOf(7), 3);
    tapFirstFloorControl(*hint);
    expectShowsAfter(*hint, framesOf(2), 4);
    tapFirstFloorControl(*hint);
    expectShowsAfter(*hint, framesOf(2), 5);
    return hint;
  }

  // Taps the lift or storage button in its hole and returns the popup that opened.
  CapacityPopup* openThroughHole(const PlayareaHint& hint) {
    tapHole(hint);
    return openPopup<CapacityPopup>();
  }
};

TEST_F(CapacityTutorialTest, FromAFreshInstallThroughTheLiftAndStorageSteps) {
  PlayareaHint* hint = playToStepFive();
  ASSERT_NE(hint, nullptr);

  CapacityPopup* lift = openThroughHole(*hint);
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->className(), "LiftCapacityPopup");
  EXPECT_FALSE(hint->isVisible());
  PlayareaHint* liftHint = CapacityPopupProbe(*lift).tutorialOverlay();
  ASSERT_NE(liftHint, nullptr);
  EXPECT_EQ(liftHint->getLocalZOrder(), 100);
  expectShowsAfter(*liftHint, framesOf(1), 7);
  // The close button lies outside step 7's hole.
  tapNode(*CapacityPopupProbe(*lift).closeButton());
  stepFrames(framesOf(0.5));
  EXPECT_EQ(openPopup<CapacityPopup>(), lift);
  const double coins = getTotalCoin();
  tapHole(*liftHint);
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 2);
  EXPECT_DOUBLE_EQ(getTotalCoin(), coins - 30);
  expectShowsAfter(*liftHint, framesOf(1), 8);
  tapHole(*liftHint);
  EXPECT_FALSE(liftHint->isVisible());
  // The popup leaves 0.3 s after the close; the play screen's step 6 shows 1 s after it.
  stepFrames(framesOf(0.3));
  EXPECT_EQ(openPopup<CapacityPopup>(), nullptr);
  expectShowsAfter(*hint, framesOf(0.7), 6);

  CapacityPopup* storage = openThroughHole(*hint);
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->className(), "StorageCapacityPopup");
  EXPECT_FALSE(hint->isVisible());
  PlayareaHint* storageHint = CapacityPopupProbe(*storage).tutorialOverlay();
  ASSERT_NE(storageHint, nullptr);
  expectShowsAfter(*storageHint, framesOf(1), 9);
  tapHole(*storageHint);
  EXPECT_EQ(get_TotalTransportation_StorageCapacity_HowManyTimes(), 2);
  expectShowsAfter(*storageHint, framesOf(1), 10);
  tapHole(*storageHint);
  stepFrames(framesOf(0.3));
  EXPECT_EQ(openPopup<CapacityPopup>(), nullptr);
  expectShowsAfter(*hint, framesOf(0.7), 11);
  EXPECT_TRUE(isHintPlayareaRunning);
}

// Touches pass for 0.3 s after a tap in the hole. A quick second tap on the same button acts again as
// a tap, but it reports a step that was never on screen, so the tutorial moves one step only.
TEST_F(CapacityTutorialTest, ADoubleTapAdvancesOneStep) {
  PlayareaHint* hint = playToStepFive();
  ASSERT_NE(hint, nullptr);
  // The lift button: the second tap (one frame later) lands on the open popup, which swallows it.
  CapacityPopup* lift = openThroughHole(*hint);
  ASSERT_NE(lift, nullptr);
  tapHole(*hint);
  EXPECT_EQ(childrenTagged(TAGPopup).size(), 1u);
  PlayareaHint* liftHint = CapacityPopupProbe(*lift).tutorialOverlay();
  ASSERT_NE(liftHint, nullptr);
  expectShowsAfter(*liftHint, framesOf(1) - 1, 7);

  // The upgrade button: a second tap after the bar (0.15 s), inside the 0.3 s the touches pass. (The
  // hole has already moved on to the close button, so the second tap aims at the button itself.)
  tapHole(*liftHint);
  stepFrames(framesOf(0.2));
  tapNode(*CapacityPopupProbe(*lift).upgradeButton());
  EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), 3);
  expectShowsAfter(*liftHint, framesOf(0.8) - 1, 8);
  stepFrames(framesOf(2));
  EXPECT_TRUE(liftHint->isVisible());
  EXPECT_EQ(PlayareaHintProbe(*liftHint).step(), 8);

  // The close button: the popup is already leaving and ignores the second tap.
  tapHole(*liftHint);
  tapHole(*liftHint);
  expectShowsAfter(*hint, framesOf(1) - 1, 6);
  stepFrames(framesOf(2));
  EXPECT_EQ(PlayareaHintProbe(*hint).step(), 6);
  EXPECT_TRUE(hint->isVisible());
}

// Once the tutorial is over the popups build no overlay.
TEST_F(CapacityTutorialTest, NoOverlayOutsideTheTutorial) {
  isHintPlayareaRunning = false;
  engine::store().setBool("isPlayareaWalkThroughHintRunning", false);
  buildPlayarea();
  tapNode(*findTagged(*playarea_, Playarea::kStorageButtonTag));
  auto* popup = openPopup<CapacityPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(CapacityPopupProbe(*popup).tutorialOverlay(), nullptr);
}

}  // namespace
}  // namespace factory_test
