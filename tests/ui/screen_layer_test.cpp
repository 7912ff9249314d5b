// The screen template: what the set-up step reports and installs, and how the listeners behave.
#include "ui/screen_layer.h"

#include <gtest/gtest.h>

#include "bridge/java_part.h"
#include "engine/director.h"
#include "ui_fixture.h"

namespace {

// Exercises the screen base class through two tiny subclasses, one counting what reaches it and
// one whose init() fails. ProbeScreen::create() goes through createScreen(), and init() hands its
// options to SetUpScreen(). Because init() runs before a test holds the object, the swallow option
// is a static that must be set before create(). The touch tests put a counter in the scene first
// and the screen above it, then compare both counts after a tap.
class ProbeScreen final : public ScreenLayer {
 public:
  static engine::Ref<ProbeScreen> create() { return createScreen<ProbeScreen>(); }

  bool init() {
    SetUpScreen({.className = "ProbeScreen", .swallowTouches = swallow});
    return true;
  }
  bool onTouchesBegan(engine::Touch& touch) override {
    ++began;
    // The base call must stay: lastTouchLocation() is checked after a tap that came through this
    // override.
    return ScreenLayer::onTouchesBegan(touch);
  }
  void onKeyBack() override { ++backKeys; }

  static inline bool swallow = true;
  int began = 0;
  int backKeys = 0;
};

class FailingScreen final : public ScreenLayer {
 public:
  bool init() { return false; }
};

// A plain listener under the screens, counting the touches that reach it.
struct TouchCounter {
  engine::Ref<engine::Node> node = engine::Node::create();
  int touches = 0;
  explicit TouchCounter(engine::Scene& scene) {
    auto listener = engine::TouchListener::create();
    // The lambda captures this, so the counter must not be copied or moved, and must outlive the
    // taps sent to its scene. A local at the top of the test body does both.
    listener->onTouchBegan = [this](engine::Touch&) {
      ++touches;
      return true;
    };
    node->addTouchListener(listener);
    scene.addChild(node);
  }
};

class ScreenLayerTest : public ui_test::UiTest {};

TEST_F(ScreenLayerTest, SetUpReportsTheViewThenThePromotionCalls) {
  auto screen = ProbeScreen::create();
  ASSERT_NE(screen, nullptr);
  const std::vector<bridge::JavaCall> expected{
      {"sendScreen", {"Hollowmere : ProbeScreen"}}, {"mainScreenFalse", {}}, {"hideMore", {}}};
  // The whole list is compared, so an extra, missing or reordered call fails.
  EXPECT_EQ(bridge::javaCalls(), expected);
}

TEST_F(ScreenLayerTest, FailedSetUpGivesNullAndAnEmptyScene) {
  EXPECT_EQ(ScreenLayer::createScreen<FailingScreen>(), nullptr);
  EXPECT_EQ(ScreenLayer::createSceneWith<FailingScreen>()->getChildrenCount(), 0u);
  EXPECT_EQ(ScreenLayer::createSceneWith<ProbeScreen>()->getChildrenCount(), 1u);
}

TEST_F(ScreenLayerTest, BackKeyWorksOnlyOneSecondAfterOpening) {
  auto screen = ProbeScreen::create();
  scene_->addChild(screen);
  director().advance(0.5);
  engine::TouchDriver::pressBack();
  EXPECT_EQ(screen->backKeys, 0);
  // 0.5 + 0.6 = 1.1 s, just past the second in which the key is ignored.
  director().advance(0.6);
  engine::TouchDriver::pressBack();
  EXPECT_EQ(screen->backKeys, 1);
  screen->DisableKeyBack();
  engine::TouchDriver::pressBack();
  EXPECT_EQ(screen->backKeys, 1);
}

TEST_F(ScreenLayerTest, SwallowingScreenHidesTouchesFromScreensBelow) {
  TouchCounter below(*scene_);
  ProbeScreen::swallow = true;
  auto screen = ProbeScreen::create();
  scene_->addChild(screen);
  engine::TouchDriver::tap({100, 100});
  EXPECT_EQ(screen->began, 1);
  EXPECT_EQ(below.touches, 0);
  EXPECT_EQ(screen->lastTouchLocation(), engine::Vec2(100, 100));
}

TEST_F(ScreenLayerTest, NonSwallowingScreenLetsTouchesThrough) {
  TouchCounter below(*scene_);
  ProbeScreen::swallow = false;
  auto screen = ProbeScreen::create();
  // The static outlives this test, so it goes back to true at once. The screen just built has
  // already taken its value.
  ProbeScreen::swallow = true;
  scene_->addChild(screen);
  engine::TouchDriver::tap({100, 100});
  EXPECT_EQ(screen->began, 1);
  EXPECT_EQ(below.touches, 1);
}

TEST_F(ScreenLayerTest, TapLockDropsTouchesUntilTouchMethodRuns) {
  auto screen = ProbeScreen::create();
  scene_->addChild(screen);
  screen->DisableTouchFor(0.3f);
  director().advance(0.25);
  engine::TouchDriver::tap({10, 10});
  EXPECT_EQ(screen->began, 0);
  // A second lock replaces the pending re-enable rather than adding one.
  screen->DisableTouchFor(0.3f);
  director().advance(0.2);
  engine::TouchDriver::tap({10, 10});
  // The first lock would have ended 0.3 s after it was set, and more than 0.45 s have passed, so
  // only the second lock can be dropping this tap.
  EXPECT_EQ(screen->began, 0);
  director().advance(0.1);
  engine::TouchDriver::tap({10, 10});
  EXPECT_EQ(screen->began, 1);
}

TEST_F(ScreenLayerTest, EntrySoundIsSilent) {
  auto screen = ProbeScreen::create();
  scene_->addChild(screen);
  // The wait gives a delayed entry sound time to show up in the record.
  director().advance(1.5);
  EXPECT_TRUE(engine::audio().playedEffects().empty());
}

}  // namespace
