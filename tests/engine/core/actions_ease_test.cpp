// Easing curves against hand-computed values, and eases driving leaves and composites.
#include <cmath>
#include <functional>

#include "actions_test_support.h"
#include "support/row_name.h"

namespace {

using namespace actions_test;
using engine::Ref;

// Checks the easing functions twice over: called directly with a time between 0 and 1, and wrapped
// around actions that move, fade or scale a node. A table of curve points and an endpoint loop
// cover the direct calls. The action tests start an ease on a fresh node, step it in frames of
// 1/60 s, read the node in mid-curve and then run the ease to its end. The inner action sees the
// curve's output as its time, so expected values come from applying the curve first and the action
// second.
struct CurvePoint {
  const char* name;
  std::function<double(double)> curve;
  double t;
  double expected;
};

class EasingCurves : public testing::TestWithParam<CurvePoint> {};

TEST_P(EasingCurves, MatchesTheHandValue) {
  // The curves give doubles while the rows hold decimals, so a small tolerance is needed.
  // BackInHalf worked through: 0.25 * (2.70158 * 0.5 - 1.70158) = 0.25 * -0.35079 = -0.0876975.
  EXPECT_NEAR(GetParam().curve(GetParam().t), GetParam().expected, 1e-9);
}

// inOut takes the rate as a second argument, which the table's one-argument signature has no room
// for, so the wrapper fixes it. The halves mirror each other: 0.25 gives 0.5 * 0.5^2 = 0.125 and
// 0.75 gives 1 - 0.125 = 0.875.
double inOut2(double t) { return engine::easing::inOut(t, 2); }
double inOut3(double t) { return engine::easing::inOut(t, 3); }

// s = 1.70158 for the back curves (2.5949095 = s * 1.525 for backInOut); bounce parts k = 7.5625, d = 2.75.
INSTANTIATE_TEST_SUITE_P(
    Actions, EasingCurves,
    testing::Values(CurvePoint{"BackInQuarter", engine::easing::backIn, 0.25, -0.0641365625},
                    CurvePoint{"BackInHalf", engine::easing::backIn, 0.5, -0.0876975},
                    CurvePoint{"BackOutHalf", engine::easing::backOut, 0.5, 1.0876975},
                    CurvePoint{"BackOutThreeQuarters", engine::easing::backOut, 0.75, 1.0641365625},
                    CurvePoint{"BackInOutQuarter", engine::easing::backInOut, 0.25, -0.09968184375},
                    CurvePoint{"BackInOutHalf", engine::easing::backInOut, 0.5, 0.5},
                    CurvePoint{"BackInOutThreeQuarters", engine::easing::backInOut, 0.75, 1.09968184375},
                    CurvePoint{"BounceOutFirstArc", engine::easing::bounceOut, 0.25, 0.47265625},
                    CurvePoint{"BounceOutFirstArcLate", engine::easing::bounceOut, 0.3, 0.680625},
                    CurvePoint{"BounceOutSecondArc", engine::easing::bounceOut, 0.5, 0.765625},
                    CurvePoint{"BounceOutThirdArc", engine::easing::bounceOut, 0.8, 0.94},
                    CurvePoint{"BounceOutLastArc", engine::easing::bounceOut, 0.95, 0.98453125},
                    CurvePoint{"ExponentialInTenth", engine::easing::exponentialIn, 0.1, 0.001953125},
                    CurvePoint{"ExponentialInHalf", engine::easing::exponentialIn, 0.5, 0.03125},
                    CurvePoint{"ExponentialInNineTenths", engine::easing::exponentialIn, 0.9, 0.5},
                    CurvePoint{"ExponentialOutTenth", engine::easing::exponentialOut, 0.1, 0.5},
                    CurvePoint{"ExponentialOutHalf", engine::easing::exponentialOut, 0.5, 0.96875},
                    CurvePoint{"ExponentialOutNineTenths", engine::easing::exponentialOut, 0.9, 0.998046875},
                    CurvePoint{"InOutRate2Quarter", inOut2, 0.25, 0.125},
                    CurvePoint{"InOutRate2Half", inOut2, 0.5, 0.5},
                    CurvePoint{"InOutRate2ThreeQuarters", inOut2, 0.75, 0.875},
                    CurvePoint{"InOutRate3Quarter", inOut3, 0.25, 0.0625},
                    CurvePoint{"InOutRate3ThreeQuarters", inOut3, 0.75, 0.9375}),
    testing_support::rowName);

// Compares with EXPECT_EQ, not with a tolerance, because an action can only land exactly on its
// target when the curve ends on exactly 1. The plain exponential formula would miss this: 2^(10 *
// (0 - 1)) is about 0.00098 at the start, not 0.
TEST(EasingEndpoints, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  const std::vector<std::pair<const char*, std::function<double(double)>>> curves{
      {"backIn", engine::easing::backIn},       {"backOut", engine::easing::backOut},
      {"backInOut", engine::easing::backInOut}, {"bounceOut", engine::easing::bounceOut},
      {"exponentialIn", engine::easing::exponentialIn}, {"exponentialOut", engine::easing::exponentialOut},
      {"inOut2", inOut2},                       {"inOut3", inOut3}};
  for (const auto& [name, curve] : curves) {
    EXPECT_EQ(curve(0.0), 0.0) << name;
    EXPECT_EQ(curve(1.0), 1.0) << name;
    // Times outside 0..1 are held at the nearer end instead of extending the curve.
    EXPECT_EQ(curve(-0.5), 0.0) << name;
    EXPECT_EQ(curve(1.5), 1.0) << name;
  }
}

using Eases = ActionsTest;

TEST_F(Eases, BackOutOvershootsAndEndsExactlyOnTheTarget) {
  auto node = engine::Node::create();
  auto ease = engine::EaseBackOut::create(engine::MoveBy::create(1.0, {100, 0}));
  start(*ease, *node);
  stepFrames(*ease, 30);
  // Frame 30 of 60 is t = 0.5, where the curve gives 1.0876975, so the move stands past its target
  // of 100. The tolerance leaves room for float rounding of the position.
  EXPECT_NEAR(node->getPositionX(), 108.76975, 1e-4);
  EXPECT_EQ(framesToFinish(*ease, 100), 30);
  EXPECT_EQ(node->getPositionX(), 100);
}

// With rate 2, frame 15 (t = 0.25) gives 0.125 of the way and frame 45 (t = 0.75) gives 0.875.
TEST_F(Eases, InOutFollowsItsRate) {
  auto node = engine::Node::create();
  auto ease = engine::EaseInOut::create(engine::MoveTo::create(1.0, {100, 0}), 2);
  start(*ease, *node);
  stepFrames(*ease, 15);
  EXPECT_FLOAT_EQ(node->getPositionX(), 12.5f);
  stepFrames(*ease, 30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 87.5f);
  // The copy is taken at frame 45 of the running ease, yet it starts from zero on its own node and
  // keeps the rate: 15 frames bring it to 12.5 again.
  auto copy = ease->clone();
  auto other = engine::Node::create();
  start(*copy, *other);
  stepFrames(*copy, 15);
  EXPECT_FLOAT_EQ(other->getPositionX(), 12.5f);
}

// At t = 0.25 the curve is at -0.0641365625. From 255 that asks for about 271.35, which must stay
// at 255; cut down to one byte, 271 would become 15 and the node would nearly vanish for a few
// frames.
TEST_F(Eases, OvershootingFadeClampsInsteadOfWrappingAround) {
  // Back-in first runs backwards: from 255 that would be above 255, from 200 it is 212.8.
  for (const auto& [from, expected] : {std::pair{255, 255}, std::pair{200, 213}}) {
    auto node = engine::Node::create();
    node->setOpacity(static_cast<std::uint8_t>(from));
    auto ease = engine::EaseBackIn::create(engine::FadeTo::create(1.0, 0));
    start(*ease, *node);
    stepFrames(*ease, 15);
    EXPECT_EQ(node->getOpacity(), expected) << from;
    ASSERT_GT(framesToFinish(*ease, 100), 0);
    EXPECT_EQ(node->getOpacity(), 0);
  }
}

// The first child has to be finished at 1.1 before the second starts, because the second scales
// from the value it finds. The whole lasts 0.4 s, or 24 frames, so 12 steps are half-way and 12
// remain.
TEST_F(Eases, EasedSequenceGivesTheOvershootToItsLastChild) {
  // The tap effect: back-out over "scale to 1.1 in 0.2 s, then to 1.0 in 0.2 s". Half-way the curve is at
  // 1.0876975 of 0.4 s, 1.175395 into the second child: 1.1 - 0.1 * 1.175395.
  auto node = engine::Node::create();
  auto tap = engine::EaseBackOut::create(
      engine::Sequence::create(engine::ScaleTo::create(0.2, 1.1f), engine::ScaleTo::create(0.2, 1.0f)));
  start(*tap, *node);
  stepFrames(*tap, 12);
  EXPECT_NEAR(node->getScale(), 0.9824605, 1e-5);
  EXPECT_EQ(framesToFinish(*tap, 100), 12);
  tap->stop();
  EXPECT_EQ(node->getScale(), 1.0f);
  EXPECT_EQ(node->getScaleY(), 1.0f);
}

// The callback has no length, so the sequence lasts 1 s and p is frame / 60: 22 / 60 = 0.3667 is
// still short of the crossing, 23 / 60 = 0.3833 is past it. The later frames stay beyond the
// callback's place too, and must not run it again.
TEST_F(Eases, EasedSequenceRunsItsCallbackOnceWhenTheCurveFirstReachesIt) {
  // backOut(p) reaches 1 at p = 0.37016: on frame 23 of 60, and stays above until the end.
  int calls = 0;
  int calledOnFrame = 0;
  int frame = 0;
  auto node = engine::Node::create();
  auto ease = engine::EaseBackOut::create(engine::Sequence::create(
      engine::MoveBy::create(1.0, {100, 0}), engine::CallFunc::create([&] {
        ++calls;
        calledOnFrame = frame;
      })));
  start(*ease, *node);
  // Counts in the captured variable rather than through stepFrames, so that the callback can read
  // the current frame.
  for (frame = 1; frame <= 60; ++frame) ease->step(kFrame);
  ease->stop();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOnFrame, 23);
  EXPECT_EQ(node->getPositionX(), 100);
}

// The spawn turns the curve into seconds of its own 1 s length. At frame 15 that is 0.125 s: an
// eighth of the move, but a quarter of the 0.5 s scale, hence 1.25. At frame 45 it is 0.875 s,
// past the end of the scale, which must rest at 2.
TEST_F(Eases, EasedSpawnEndsShorterChildrenAtTheirOwnLength) {
  auto node = engine::Node::create();
  auto ease = engine::EaseInOut::create(
      engine::Spawn::create(engine::MoveBy::create(1.0, {100, 0}), engine::ScaleTo::create(0.5, 2)), 2);
  start(*ease, *node);
  stepFrames(*ease, 15);
  EXPECT_FLOAT_EQ(node->getPositionX(), 12.5f);
  EXPECT_FLOAT_EQ(node->getScale(), 1.25f);
  stepFrames(*ease, 30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 87.5f);
  EXPECT_EQ(node->getScale(), 2);
  ASSERT_EQ(framesToFinish(*ease, 100), 15);
  EXPECT_EQ(node->getPositionX(), 100);
}

// Four runs of 0.25 s make 1 s. Frame 15 is eased to 0.125 s, half of the first run, so x is 5.
// Frame 30 is eased to 0.5 s, exactly two runs, so x is 20. Each run moves on from where the last
// one ended.
TEST_F(Eases, EasedRepeatSplitsTheCurveIntoRuns) {
  auto node = engine::Node::create();
  auto repeat = engine::Repeat::create(engine::MoveBy::create(0.25, {10, 0}), 4);
  auto ease = engine::EaseInOut::create(repeat, 2);
  start(*ease, *node);
  stepFrames(*ease, 15);
  EXPECT_FLOAT_EQ(node->getPositionX(), 5);
  stepFrames(*ease, 15);
  EXPECT_FLOAT_EQ(node->getPositionX(), 20);
  ASSERT_EQ(framesToFinish(*ease, 100), 30);
  EXPECT_EQ(node->getPositionX(), 40);
}

TEST_F(Eases, StopReachesTheInnerAction) {
  auto node = engine::Node::create();
  // Kept in its own variable so that its target can be read while the ease runs it and after the
  // stop.
  auto inner = engine::MoveBy::create(1.0, {100, 0});
  auto ease = engine::EaseExponentialIn::create(inner);
  start(*ease, *node);
  stepFrames(*ease, 10);
  EXPECT_EQ(inner->getTarget(), node.get());
  ease->stop();
  EXPECT_EQ(inner->getTarget(), nullptr);
}

}  // namespace
