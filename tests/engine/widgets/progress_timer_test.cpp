// Progress indicators: percentages under ProgressTo / ProgressFromTo on the virtual clock, clamping,
// the shown part of a bar for each midpoint and change rate, and the radial sweep.
#include "engine/progress_timer.h"

#include <cmath>

#include "engine/actions.h"
#include "support/row_name.h"
#include "widget_fixture.h"

namespace widget_test {
namespace {

using engine::ProgressTimer;
using engine::Rect;
using engine::Ref;
using engine::Vec2;

// Checks progress indicators by running actions on a bar or ring, advancing the virtual clock
// frame by frame and reading the percentage back. The shape and sweep tests set the percentage
// directly and read the visible rectangle or the angle. One second is 60 frames, so the frame
// counts in the tests are durations times 60. A timer has to be in the scene before its actions
// advance, which is why makeBar adds its bar there. The parameterized shape tests reuse that bar,
// and their expected rectangles depend on its size.
class ProgressTimerTest : public WidgetTest {
 protected:
  // A 200 x 20 bar picture.
  Ref<ProgressTimer> makeBar() {
    auto picture = engine::Sprite::create();
    picture->setSpriteFrame({"PA_ProgressFront.png", {200, 20}, ""});
    auto bar = ProgressTimer::create(picture);
    bar->setType(ProgressTimer::Type::Bar);
    scene_->addChild(bar);
    return bar;
  }
};

TEST_F(ProgressTimerTest, ProgressToFillsOverItsDuration) {
  auto bar = makeBar();
  EXPECT_EQ(bar->getPercentage(), 0);
  // The loading bar: 0 to 100 over 2.6 s, 156 frames.
  bar->runAction(engine::ProgressTo::create(2.6, 100));
  // Half of the 156 frames, so half of the way from 0 to 100.
  stepFrames(78);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
  stepFrames(78);
  EXPECT_EQ(bar->getPercentage(), 100);
  // One more second past the end: a finished action must leave the percentage at its target.
  stepFrames(60);
  EXPECT_EQ(bar->getPercentage(), 100);
  EXPECT_EQ(bar->describeContent(), "PA_ProgressFront.png 100%");
}

TEST_F(ProgressTimerTest, ProgressFromToStartsWhereItIsTold) {
  auto ring = ProgressTimer::create("Booster_ProgressBar.png");
  scene_->addChild(ring);
  // A start value other than 50 shows that the action sets its own start instead of going on from
  // the current percentage.
  ring->setPercentage(10);
  // A booster 30 s into its minute: from 30 x 100 / 60 = 50 % to 100 % in the remaining 30 s.
  ring->runAction(engine::ProgressFromTo::create(30, 50, 100));
  // The first frame already steps it: one frame of 30 s moves 50 / 1800 points.
  director().stepFrame();
  EXPECT_NEAR(ring->getPercentage(), 50 + 50.0 / 1800, 0.001);
  // One frame has already run, so 899 more make 900 of 1800, halfway between 50 and 100.
  stepFrames(15 * 60 - 1);
  EXPECT_FLOAT_EQ(ring->getPercentage(), 75);
  stepFrames(15 * 60);
  EXPECT_EQ(ring->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, ProgressToFromTheCurrentPercentageDownToZero) {
  auto bar = makeBar();
  bar->setPercentage(80);
  // The contest's power bar drains to 0 in 5 s from wherever it stands.
  bar->runAction(engine::ProgressTo::create(5, 0));
  // 150 of 300 frames take away half of the 80 points.
  stepFrames(150);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
  stepFrames(150);
  EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, PercentageStaysWithinRange) {
  auto bar = makeBar();
  bar->setPercentage(-5);
  EXPECT_EQ(bar->getPercentage(), 0);
  bar->setPercentage(150);
  EXPECT_EQ(bar->getPercentage(), 100);
  // NaN compares false with both limits, so a clamp made of plain comparisons could let it
  // through; it has to end up as 0.
  bar->setPercentage(std::nanf(""));
  EXPECT_EQ(bar->getPercentage(), 0);
  bar->setPercentage(42.5f);
  EXPECT_EQ(bar->getPercentage(), 42.5f);
}

struct BarCase {
  const char* name;
  // The point the bar shrinks towards, as a fraction of the picture's width and height.
  Vec2 midpoint;
  // An axis at 1 follows the percentage, and an axis at 0 keeps its full size.
  Vec2 rate;
  float percent;
  Rect visible;
};

class ProgressBarShapeTest : public ProgressTimerTest, public testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarShapeTest, ShowsThePartAroundTheMidpoint) {
  auto bar = makeBar();
  bar->setMidpoint(GetParam().midpoint);
  bar->setBarChangeRate(GetParam().rate);
  bar->setPercentage(GetParam().percent);
  EXPECT_EQ(bar->visibleBarRect(), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Midpoints, ProgressBarShapeTest,
    testing::Values(BarCase{"FromTheLeft", {0, 0.5f}, {1, 0}, 25, {0, 0, 50, 20}},
                    BarCase{"FromTheRight", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 20}},
                    BarCase{"FromTheCentre", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}},
                    BarCase{"ShrunkToTheCentre", {0.5f, 0.5f}, {1, 0}, 0, {100, 0, 0, 20}},
                    BarCase{"FromTheBottom", {0.5f, 0}, {0, 1}, 50, {0, 0, 200, 10}},
                    BarCase{"Full", {0, 0.5f}, {1, 0}, 100, {0, 0, 200, 20}}),
    testing_support::rowName);

TEST_F(ProgressTimerTest, RadialSweepsClockwiseUnlessReversed) {
  auto ring = ProgressTimer::create("Booster_ProgressBar.png");
  EXPECT_EQ(ring->getType(), ProgressTimer::Type::Radial);
  ring->setPercentage(25);
  // A quarter of 360 degrees; reversing changes the sign and keeps the size.
  EXPECT_EQ(ring->radialSweepDegrees(), 90);
  ring->setReverseDirection(true);
  EXPECT_EQ(ring->radialSweepDegrees(), -90);
}

TEST_F(ProgressTimerTest, RunningProgressActionIsABusyLock) {
  auto ring = ProgressTimer::create("Booster_ProgressBar.png");
  scene_->addChild(ring);
  ring->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::DelayTime::create(1)));
  // The two delays add up to 3 s, or 180 frames, so the sequence still counts as running on frame
  // 179 and is gone on the next.
  stepFrames(179);
  EXPECT_GT(ring->getNumberOfRunningActions(), 0u);
  stepFrames(1);
  EXPECT_EQ(ring->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace widget_test
