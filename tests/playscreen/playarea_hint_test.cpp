// The first-play tutorial: on a fresh install's play screen with the asset pack (the holes are sized to
// its pictures) and on an overlay of its own. Timings are whole frames of 1/60 s counted from the frame
// of the tap or from a call made between frames.
#include <cmath>
#include <string>

#include "engine/button.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "floor_road_fixture.h"
#include "playarea_hint_probe.h"
#include "playscreen/playarea_hint.h"
#include "support/row_name.h"

namespace playarea_test {
namespace {

constexpr const char* kTapSound = "ui common tap.mp3";

int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

int tapSounds() {
  const auto& played = engine::audio().playedEffects();
  return static_cast<int>(std::count(played.begin(), played.end(), kTapSound));
}

// The world rectangle of a node's bounding box.
engine::Rect worldBox(const engine::Node& node) {
  const engine::Rect box = node.getBoundingBox();
  const engine::Vec2 low = node.getParent()->convertToWorldSpace(box.origin);
  const engine::Vec2 high = node.getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void tapAt(engine::Vec2 point) { engine::TouchDriver::tap(point); }

void loadAssetPack() {
  engine::setSearchPaths({engine::defaultAssetFolder()});
  engine::installPictureResolver();
  for (int i = 0; i < 6; ++i) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(engine::strprintf("Parcelworks-%d.plist", i));
  }
}

// Steps frames - 1 frames with the overlay hidden, then one in which it shows.
void expectShowsAfter(const PlayareaHint& hint, int frames, int step) {
  for (int i = 1; i < frames; ++i) engine::Director::instance().stepFrame();
  EXPECT_FALSE(hint.isVisible()) << "one frame before step " << step << " is due";
  engine::Director::instance().stepFrame();
  EXPECT_TRUE(hint.isVisible()) << "step " << step;
  EXPECT_EQ(PlayareaHintProbe(hint).step(), step);
}

// ---------------------------------------------------------------- On the play screen

class PlayareaHintTest : public FloorRoadTest {
 protected:
  void SetUp() override {
    FloorRoadTest::SetUp();
    loadAssetPack();
    registerBuiltInPlayareaPopups();
    // A first install as the launch step leaves it: the tutorial is still to run.
    engine::store().setBool("isPlayareaWalkThroughHintRunning", true);
    engine::store().flush();
    isHintPlayareaRunning = true;
  }

  PlayareaHint* hint() const {
    return dynamic_cast<PlayareaHint*>(playarea_->getChildByTag(Playarea::kTutorialTag));
  }

  // A new play screen whose step 0 is on screen, 6 s after the screen's first frame on stage, its floor
  // list where the start moved it.
  PlayareaHint* buildToStepZero() {
    buildPlayarea();
    PlayareaHint* overlay = hint();
    if (overlay == nullptr) return nullptr;
    expectShowsAfter(*overlay, framesOf(6), 0);
    return overlay;
  }

  // Puts step on screen at once, as its predecessor would (the floor list stands at (0, -108)).
  PlayareaHint* jumpTo(int step) {
    PlayareaHint* overlay = buildToStepZero();
    if (overlay == nullptr) return nullptr;
    overlay->ShowHint(step, 0, false);
    stepFrames(1);
    // A speech step's busy delay would hold the first taps back.
    stepFrames(framesOf(2));
    return overlay;
  }

  // Taps a speech step and waits for the next one (0.25 s shrink, then 0.5 s).
  void tapThrough(PlayareaHint& overlay, int next) {
    tapAt({320, 300});
    expectShowsAfter(overlay, framesOf(0.75), next);
  }

  engine::Node* liftButton() const { return probe().liftCard().button.get(); }
  engine::Node* storageButton() const { return probe().storageCard().button.get(); }
  engine::Button* purchaseButton() const { return probe().floorUpgrades()[0].purchaseButton.get(); }
};

TEST_F(PlayareaHintTest, StartsOnceOnTheFirstPlayScreenAndTakesEveryTouchUntilStepZero) {
  buildPlayarea();
  PlayareaHint* overlay = hint();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getLocalZOrder(), 100);
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_FALSE(engine::store().getBool("isPlayareaWalkThroughHintRunning"));
  EXPECT_TRUE(isHintPlayareaRunning);
  const bridge::JavaCall view{"sendScreen", {"Hollowmere : PlayareaHint"}};
  EXPECT_EQ(std::count(bridge::javaCalls().begin(), bridge::javaCalls().end(), view), 1);

  // 3 s in, while the floor list moves, the first floor's lock button is tapped where it stands: the
  // hidden overlay takes the touch.
  stepFrames(framesOf(3) - 1);
  ASSERT_NE(probe().floorLocks()[0].lockButton, nullptr);
  tapNode(*probe().floorLocks()[0].lockButton);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 0);

  expectShowsAfter(*overlay, framesOf(3), 0);
  EXPECT_EQ(PlayareaHintProbe(*overlay).textLabel()->getString(),
            "Hey, Let's Run A Parcelworks Together To Earn Lots Of Money.");
  EXPECT_EQ(PlayareaHintProbe(*overlay).square()->getScaleX(), 0);
  EXPECT_EQ(probe().floorList()->getInnerContainerPosition(), (engine::Vec2{0, -108}));

  // The next play screen does not start it again, though the global still says it runs.
  buildPlayarea();
  EXPECT_EQ(hint(), nullptr);
  EXPECT_TRUE(isHintPlayareaRunning);
}

TEST_F(PlayareaHintTest, FirstFloorSteps_UnlockBuyAndRestartThroughTheirHoles) {
  PlayareaHint* overlay = buildToStepZero();
  ASSERT_NE(overlay, nullptr);
  const double coins = getTotalCoin();

  // Step 0 takes a tap anywhere; step 1 shows 0.75 s later and ignores taps for its first 0.5 s.
  tapAt({320, 300});
  EXPECT_EQ(tapSounds(), 1);
  expectShowsAfter(*overlay, framesOf(0.75), 1);
  tapAt({320, 300});
  stepFrames(framesOf(0.5) - 2);
  tapAt({320, 300});
  EXPECT_EQ(tapSounds(), 1);
  EXPECT_EQ(overlay->getScale(), 1);
  tapThrough(*overlay, 2);

  // Step 2: a tap outside the hole does nothing; the lock button inside it opens the floor in the same
  // touch, and step 3 follows 7 s later.
  const engine::Button& lock = *probe().floorLocks()[0].lockButton;
  tapAt({500, 500});
  tapAt({worldBox(lock).maxX() - 5, worldBox(lock).midY()});
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 0);
  EXPECT_TRUE(overlay->isVisible());
  tapNode(lock);
  EXPECT_EQ(getHowManyUnlockFactoryShuttor(), 1);
  EXPECT_FALSE(overlay->isVisible());
  expectShowsAfter(*overlay, framesOf(7), 3);

  // Step 3: the purchase button reaches beyond the hole on its right; a tap there buys nothing.
  const engine::Rect buy = worldBox(*purchaseButton());
  const engine::Rect hole = worldBox(*PlayareaHintProbe(*overlay).square());
  ASSERT_GT(buy.maxX(), hole.maxX() + 10);
  stepFrames(framesOf(2));
  tapAt({hole.maxX() + 10, buy.midY()});
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
  EXPECT_EQ(getTotalCoin(), coins);
  tapNode(*purchaseButton());
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 1);
  EXPECT_EQ(getTotalCoin(), coins - 4);
  expectShowsAfter(*overlay, framesOf(2), 4);

  // Step 4: once the first cycle is over, "TAP TO START" inside the hole starts the next one.
  const engine::Button& start = *probe().floors()[0].tapToStart;
  for (int i = 0; i < framesOf(60) && !start.isVisible(); ++i) stepFrames(1);
  ASSERT_TRUE(start.isVisible());
  EXPECT_TRUE(overlay->isVisible());
  tapNode(start);
  EXPECT_TRUE(probe().isFloorProducing(0));
  EXPECT_FALSE(overlay->isVisible());
  expectShowsAfter(*overlay, framesOf(2), 5);
  EXPECT_EQ(PlayareaHintProbe(*overlay).textLabel()->getString(), "Tap To Upgrade The Lift Storage Capacity");
}

TEST_F(PlayareaHintTest, LiftAndStorageSteps_HandOverToTheirPopupsAndComeBackWhenTheyClose) {
  registerFake(PlayareaPopup::LiftCapacityPopup);
  registerFake(PlayareaPopup::StorageCapacityPopup);
  PlayareaHint* overlay = jumpTo(5);
  ASSERT_NE(overlay, nullptr);

  // The storage button lies outside step 5's hole.
  tapNode(*storageButton());
  EXPECT_EQ(made(PlayareaPopup::StorageCapacityPopup), 0);
  tapNode(*liftButton());
  EXPECT_EQ(made(PlayareaPopup::LiftCapacityPopup), 1);
  EXPECT_FALSE(overlay->isVisible());
  // The lift popup closes: it removes itself and hands the tutorial back.
  ASSERT_EQ(childrenTagged(TAGPopup).size(), 1u);
  playarea_->removeChild(childrenTagged(TAGPopup).front(), true);
  playarea_->LiftUpgradeHintCallBack();
  expectShowsAfter(*overlay, framesOf(1), 6);

  tapNode(*liftButton());
  EXPECT_EQ(made(PlayareaPopup::LiftCapacityPopup), 1);
  tapNode(*storageButton());
  EXPECT_EQ(made(PlayareaPopup::StorageCapacityPopup), 1);
  EXPECT_FALSE(overlay->isVisible());
  playarea_->removeChild(childrenTagged(TAGPopup).front(), true);
  playarea_->SantaUpgradeHintCallBack();
  expectShowsAfter(*overlay, framesOf(1), 11);
  EXPECT_TRUE(probe().floorList()->isScrollBarEnabled());
}

// Without a lift or storage popup to hand over to, the tutorial would wait behind an overlay that takes
// every touch; the button goes on as if the popup had closed at once.
TEST_F(PlayareaHintTest, WithoutTheCapacityPopupsTheirStepsGoOn) {
  PlayareaHint* overlay = jumpTo(5);
  ASSERT_NE(overlay, nullptr);
  tapNode(*liftButton());
  EXPECT_FALSE(overlay->isVisible());
  expectShowsAfter(*overlay, framesOf(1), 6);
  tapNode(*storageButton());
  expectShowsAfter(*overlay, framesOf(1), 11);
}

// Touches pass for 0.3 s after a tap in the hole; a second quick tap on the purchase button buys again,
// but the step it reports was never on screen and must not be skipped.
TEST_F(PlayareaHintTest, AQuickSecondTapInTheHoleDoesNotSkipTheNextStep) {
  setHowManyUnlockFactoryShuttor(1);
  PlayareaHint* overlay = jumpTo(3);
  ASSERT_NE(overlay, nullptr);
  ASSERT_EQ(purchaseButton()->getOpacity(), 255);
  tapNode(*purchaseButton());
  tapNode(*purchaseButton());
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 2);
  // 2 s after the first tap, one frame before the second.
  expectShowsAfter(*overlay, framesOf(2) - 1, 4);
  EXPECT_EQ(PlayareaHintProbe(*overlay).textLabel()->getString(), "Tap To Restart The Manufacturing");
}

TEST_F(PlayareaHintTest, TheLastStepEndsTheTutorialAndGivesThePlayScreenItsTouchesBack) {
  PlayareaHint* overlay = jumpTo(11);
  ASSERT_NE(overlay, nullptr);
  tapThrough(*overlay, 12);
  stepFrames(framesOf(1));
  tapThrough(*overlay, 13);
  EXPECT_TRUE(isHintPlayareaRunning);
  stepFrames(framesOf(1));

  tapAt({320, 300});
  EXPECT_FALSE(isHintPlayareaRunning);
  EXPECT_FALSE(engine::store().getBool("isPlayareaWalkThroughHintRunning"));
  stepFrames(framesOf(0.5) - 2);
  ASSERT_NE(hint(), nullptr);
  EXPECT_FALSE(hint()->isVisible());
  tapAt({320, 150});
  EXPECT_NE(playarea_->lastTouchLocation(), (engine::Vec2{320, 150}));
  // 0.5 s after the tap the overlay is gone.
  stepFrames(1);
  EXPECT_EQ(hint(), nullptr);
  tapAt({320, 150});
  EXPECT_EQ(playarea_->lastTouchLocation(), (engine::Vec2{320, 150}));
}

// ---------------------------------------------------------------- On an overlay of its own

// The overlay on a plain host layer, as the capacity popups hold it.
class OverlayTest : public PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    loadAssetPack();
    scene_ = engine::Scene::create();
    host_ = engine::Layer::create();
    scene_->addChild(host_);
    overlay_ = PlayareaHint::create();
    ASSERT_NE(overlay_, nullptr);
    host_->addChild(overlay_, 100, Playarea::kTutorialTag);
    director().runWithScene(scene_);
    stepFrames(1);
  }

  // Shows step at once and lets any busy delay run out.
  void show(int step) {
    overlay_->ShowHint(step, 0, false);
    stepFrames(framesOf(2));
  }

  // A button under the overlay that reports its taps to it, as the tutorial-driving controls do.
  engine::Button* addReportingButton(engine::Vec2 at) {
    engine::Ref<engine::Button> button = engine::Button::create("LiftCapacityPopup_ButtonUpgrade.png");
    button->setPosition(at);
    button->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
      if (type != engine::Widget::TouchEventType::Ended) return;
      ++buttonTaps_;
      overlay_->TapCallBack();
    });
    host_->addChild(button, 10);
    return button.get();
  }

  PlayareaHintProbe overlayProbe() const { return PlayareaHintProbe(*overlay_); }

  engine::Ref<engine::Layer> host_;
  engine::Ref<PlayareaHint> overlay_;
  int buttonTaps_ = 0;
};

TEST_F(OverlayTest, IsBuiltHiddenWithItsPictures) {
  EXPECT_FALSE(overlay_->isVisible());
  EXPECT_EQ(overlayProbe().step(), -1);
  EXPECT_TRUE(overlayProbe().clipper()->isInverted());
  EXPECT_FLOAT_EQ(overlayProbe().clipper()->getAlphaThreshold(), 0.2f);
  EXPECT_EQ(overlayProbe().clipper()->getStencil(), overlayProbe().square());
  EXPECT_EQ(overlayProbe().backdrop()->getPosition(), (engine::Vec2{320, 568}));
  EXPECT_EQ(overlayProbe().backdrop()->getScale(), 1.5f);
  EXPECT_EQ(overlayProbe().santa()->getPosition(), (engine::Vec2{74.5f, -17}));
  EXPECT_EQ(overlayProbe().santa()->getCurrentAnimation(1), "Idle_EB");
  EXPECT_EQ(overlayProbe().textLabel()->getPosition(), (engine::Vec2{255.5f, 85.5f}));
  for (const engine::Node* node : std::initializer_list<const engine::Node*>{
           overlayProbe().clipper(), overlayProbe().backdrop(), overlayProbe().square(),
           overlayProbe().frame(), overlayProbe().bubble(), overlayProbe().santa(),
           overlayProbe().textLabel()}) {
    EXPECT_EQ(node->getGlobalZOrder(), 10);
  }
}

TEST_F(OverlayTest, ShowingAStepMakesSantaTalk) {
  overlay_->ShowHint(4, 1, false);
  EXPECT_EQ(overlayProbe().step(), 4);
  stepFrames(framesOf(1) - 1);
  EXPECT_EQ(overlayProbe().santa()->getCurrentAnimation(1), "Idle_EB");
  stepFrames(1);
  EXPECT_TRUE(overlay_->isVisible());
  EXPECT_EQ(overlayProbe().santa()->getCurrentAnimation(1), "Lipsing");
  EXPECT_EQ(overlayProbe().santa()->queuedAnimationCount(1), 3u);
}

struct PlacementRow {
  std::string name;
  int step;
  engine::Vec2 holeSize;
  engine::Vec2 bubbleAnchor;
  engine::Vec2 bubbleAt;
};

class PlacementTest : public OverlayTest, public testing::WithParamInterface<PlacementRow> {};

// Hole 170 x 170 scaled by the step; the bubble 20 beside it, or 40 below it.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlacementTest,
    testing::Values(PlacementRow{"Speech", 0, {0, 0}, {0.5f, 1}, {320, 728}},
                    PlacementRow{"FirstFloorBelow", 2, {263.5f, 139.4f}, {0.5f, 1}, {260, 878.3f - 40}},
                    PlacementRow{"PurchaseBelow", 3, {204, 91.8f}, {0.5f, 1}, {412, 750.1f - 40}},
                    PlacementRow{"LiftOnTheLeft", 5, {127.5f, 102}, {1, 0.5f}, {509.25f - 20, 260}},
                    PlacementRow{"StorageOnTheRight", 6, {127.5f, 102}, {0, 0.5f}, {124.75f + 20, 408}},
                    PlacementRow{"PopupUpgradeBelow", 7, {255, 119}, {0.5f, 1}, {320, 265.5f - 40}},
                    PlacementRow{"PopupCloseOnTheLeft", 10, {64.6f, 59.5f}, {1, 0.5f}, {567.7f - 20, 841}}),
    testing_support::rowName);

TEST_P(PlacementTest, HangsTheBubbleBesideTheHole) {
  const PlacementRow& row = GetParam();
  show(row.step);
  const engine::Rect hole = overlayProbe().square()->getBoundingBox();
  EXPECT_NEAR(hole.size.width, row.holeSize.x, 0.01);
  EXPECT_NEAR(hole.size.height, row.holeSize.y, 0.01);
  EXPECT_EQ(overlayProbe().frame()->getBoundingBox(), hole);
  EXPECT_EQ(overlayProbe().bubble()->getAnchorPoint(), row.bubbleAnchor);
  EXPECT_NEAR(overlayProbe().bubble()->getPositionX(), row.bubbleAt.x, 0.01);
  EXPECT_NEAR(overlayProbe().bubble()->getPositionY(), row.bubbleAt.y, 0.01);
}

struct ReportRow {
  std::string name;
  int step;
  // -1: the overlay stays as it is; -2: it hides and waits for someone else.
  int next;
  double delaySeconds;
};

class TapReportTest : public OverlayTest, public testing::WithParamInterface<ReportRow> {};

INSTANTIATE_TEST_SUITE_P(Steps, TapReportTest,
                         testing::Values(ReportRow{"Speech0", 0, -1, 0}, ReportRow{"Speech1", 1, -1, 0},
                                         ReportRow{"FirstFloor", 2, 3, 7}, ReportRow{"Purchase", 3, 4, 2},
                                         ReportRow{"Restart", 4, 5, 2}, ReportRow{"Lift", 5, -2, 0},
                                         ReportRow{"Storage", 6, -2, 0}, ReportRow{"LiftUpgrade", 7, 8, 1},
                                         ReportRow{"LiftClose", 8, -2, 0}, ReportRow{"StorageUpgrade", 9, 10, 1},
                                         ReportRow{"StorageClose", 10, -2, 0}, ReportRow{"Speech11", 11, -1, 0},
                                         ReportRow{"Speech12", 12, -1, 0}, ReportRow{"Speech13", 13, -1, 0}),
                         testing_support::rowName);

TEST_P(TapReportTest, AdvancesOnlyTheHighlightSteps) {
  const ReportRow& row = GetParam();
  show(row.step);
  overlay_->TapCallBack();
  if (row.next == -1) {
    EXPECT_TRUE(overlay_->isVisible());
    EXPECT_EQ(overlayProbe().step(), row.step);
    return;
  }
  EXPECT_FALSE(overlay_->isVisible());
  if (row.next == -2) {
    stepFrames(framesOf(10));
    EXPECT_FALSE(overlay_->isVisible());
    EXPECT_EQ(overlayProbe().step(), row.step);
    return;
  }
  expectShowsAfter(*overlay_, framesOf(row.delaySeconds), row.next);
}

struct BusyRow {
  std::string name;
  int step;
  double delaySeconds;
  // How long the step ignores taps once it is on screen.
  double deafSeconds;
};

class SpeechBusyTest : public OverlayTest, public testing::WithParamInterface<BusyRow> {};

// Step 0 is busy for 2 s, the others for 1 s, counted from the request.
INSTANTIATE_TEST_SUITE_P(Steps, SpeechBusyTest,
                         testing::Values(BusyRow{"StepZeroAfterSixSeconds", 0, 6, 0},
                                         BusyRow{"StepOneAfterHalfASecond", 1, 0.5, 0.5},
                                         BusyRow{"StepElevenAfterOneSecond", 11, 1, 0},
                                         BusyRow{"StepTwelveAfterHalfASecond", 12, 0.5, 0.5},
                                         BusyRow{"StepThirteenAfterHalfASecond", 13, 0.5, 0.5}),
                         testing_support::rowName);

TEST_P(SpeechBusyTest, IgnoresTapsWhileTheBackdropIsBusy) {
  const BusyRow& row = GetParam();
  overlay_->ShowHint(row.step, static_cast<float>(row.delaySeconds), false);
  expectShowsAfter(*overlay_, framesOf(row.delaySeconds), row.step);
  const int deafFrames = framesOf(row.deafSeconds);
  if (deafFrames > 0) {
    stepFrames(deafFrames - 1);
    tapAt({320, 300});
    EXPECT_EQ(tapSounds(), 0) << "still busy";
  }
  tapAt({320, 300});
  EXPECT_EQ(tapSounds(), 1);
}

TEST_F(OverlayTest, ATapInTheHoleReachesTheControlBelowAndPassesForAMoment) {
  engine::Button* upgrade = addReportingButton({320, 321});
  engine::Button* close = addReportingButton({600, 841});
  close->setScale(0.25f);
  overlay_->ShowHint(7, 1, false);
  expectShowsAfter(*overlay_, framesOf(1), 7);

  // Step 7's hole covers the upgrade button only.
  tapNode(*close);
  EXPECT_EQ(buttonTaps_, 0);
  tapNode(*upgrade);
  EXPECT_EQ(buttonTaps_, 1);
  EXPECT_FALSE(overlay_->touchListener()->isSwallowTouches());
  stepFrames(framesOf(0.3) - 1);
  EXPECT_FALSE(overlay_->touchListener()->isSwallowTouches());
  stepFrames(1);
  EXPECT_TRUE(overlay_->touchListener()->isSwallowTouches());
  expectShowsAfter(*overlay_, framesOf(1) - framesOf(0.3), 8);

  tapNode(*upgrade);
  EXPECT_EQ(buttonTaps_, 1);
  tapNode(*close);
  EXPECT_EQ(buttonTaps_, 2);
  EXPECT_FALSE(overlay_->isVisible());
}

}  // namespace
}  // namespace playarea_test
