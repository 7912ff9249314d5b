// Interval actions on one node property: midpoints and exact end values, opacity rounding, stop and clone.
#include <cmath>
#include <functional>
#include <vector>

#include "actions_test_support.h"
#include "support/row_name.h"

namespace {

using namespace actions_test;
using engine::Ref;
using engine::Vec2;

// Runs interval actions on a node and compares the property they change with values worked out by
// hand. In the table-driven part each row brings a node, its starting values, an action and one of
// the reader functions, which turn a property into a list of floats so that a single test body
// serves them all. The tests after it step actions directly to check rounding, overlapping moves,
// restarts, clones, early stops and bad input. An action is started only after the node has its
// starting values, since it takes them from the node at that point.
std::vector<float> position(const engine::Node& n) { return {n.getPositionX(), n.getPositionY()}; }
std::vector<float> scale(const engine::Node& n) { return {n.getScaleX(), n.getScaleY()}; }
std::vector<float> rotation(const engine::Node& n) { return {n.getRotation()}; }
std::vector<float> opacity(const engine::Node& n) { return {static_cast<float>(n.getOpacity())}; }
// Widens each byte to float so that colours fit the same comparison as positions and scales.
std::vector<float> color(const engine::Node& n) {
  const engine::Color3B c = n.getColor();
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
// The cast to a reference throws std::bad_cast on any other kind of node, so rows that use this
// reader must also use progressNode.
std::vector<float> percentage(const engine::Node& n) {
  return {dynamic_cast<const ProgressNode&>(n).getPercentage()};
}

Ref<engine::Node> plainNode() { return engine::Node::create(); }
// Built with make_shared because ProgressNode declares no create() of its own.
Ref<engine::Node> progressNode() { return std::make_shared<ProgressNode>(); }

// Every row lasts 1 s (60 frames) unless its action says otherwise.
struct IntervalCase {
  const char* name;
  // A factory rather than a node: rows are built when the tests are registered, while node and
  // action should come into being only inside the running test.
  std::function<Ref<engine::Node>()> makeNode;
  // Runs before the action starts, so what it sets is the value the action departs from.
  std::function<void(engine::Node&)> prepare;
  std::function<Ref<engine::ActionInterval>()> make;
  std::vector<float> (*read)(const engine::Node&);
  // Number of steps before the midpoint is read. It must be smaller than the action's length in
  // frames, as the action is expected to be still running then.
  int midFrame;
  // Compared with a tolerance of 1e-4; needs as many components as the reader returns.
  std::vector<float> mid;
  // Compared exactly, after the action was stopped.
  std::vector<float> end;
};

class IntervalEndValues : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalEndValues, PassesTheMidpointAndEndsExactlyOnTheTarget) {
  const IntervalCase& c = GetParam();
  auto node = c.makeNode();
  c.prepare(*node);
  auto action = c.make();
  start(*action, *node);
  stepFrames(*action, c.midFrame);
  const std::vector<float> mid = c.read(*node);
  // An assertion that ends the test, because the loop below uses the same index for both lists.
  ASSERT_EQ(mid.size(), c.mid.size());
  for (std::size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.mid[i], 1e-4) << "component " << i;
  EXPECT_FALSE(action->isDone());
  const int frames = framesToFinish(*action, 1000);
  // framesToFinish gives 0 when the action is still running after 1000 frames.
  EXPECT_GT(frames, 0);
  // Stopping comes before the last read, so a stop that disturbed the final value would show up in
  // the comparison.
  action->stop();
  EXPECT_EQ(c.read(*node), c.end);
}

void at(engine::Node& n, float x, float y) { n.setPosition(x, y); }

// MoveTo and MoveBy are set up to cover the same path: (10, 20) plus half of (100, -40) is (60,
// 0). ScaleBy multiplies, so 2 by 3 ends at 6 and passes 4. RotateBy keeps whole turns, 30 + 720 =
// 750, whereas RotateTo picks the shorter way. A midFrame of 30 is half-way for the 1 s rows;
// JumpByInPlace lasts 0.3 s, or 18 frames, so its top is at frame 9.
INSTANTIATE_TEST_SUITE_P(
    Actions, IntervalEndValues,
    testing::Values(
        IntervalCase{"MoveTo", plainNode, [](engine::Node& n) { at(n, 10, 20); },
                     [] { return engine::MoveTo::create(1.0, {110, -20}); }, position, 30, {60, 0}, {110, -20}},
        IntervalCase{"MoveBy", plainNode, [](engine::Node& n) { at(n, 10, 20); },
                     [] { return engine::MoveBy::create(1.0, {100, -40}); }, position, 30, {60, 0}, {110, -20}},
        // One hop of height 50: the top (4 * 50 * 0.5 * 0.5) is reached half-way.
        IntervalCase{"JumpByOneHop", plainNode, [](engine::Node& n) { at(n, 0, 0); },
                     [] { return engine::JumpBy::create(1.0, {100, 0}, 50, 1); }, position, 30, {50, 50}, {100, 0}},
        // Two hops: the first top comes at a quarter of the time.
        IntervalCase{"JumpByTwoHops", plainNode, [](engine::Node& n) { at(n, 0, 0); },
                     [] { return engine::JumpBy::create(1.0, {100, 0}, 50, 2); }, position, 15, {25, 50}, {100, 0}},
        // In place, as the coin icons jump: up 20 and back to the start.
        IntervalCase{"JumpByInPlace", plainNode, [](engine::Node& n) { at(n, 7, 9); },
                     [] { return engine::JumpBy::create(0.3, {0, 0}, 20, 1); }, position, 9, {7, 29}, {7, 9}},
        // Half-way: hop height 20 plus half of the rise of 40.
        IntervalCase{"JumpTo", plainNode, [](engine::Node& n) { at(n, 0, 0); },
                     [] { return engine::JumpTo::create(1.0, {100, 40}, 20, 1); }, position, 30, {50, 40}, {100, 40}},
        IntervalCase{"ScaleToUniform", plainNode, [](engine::Node& n) { n.setScale(1); },
                     [] { return engine::ScaleTo::create(1.0, 3); }, scale, 30, {2, 2}, {3, 3}},
        IntervalCase{"ScaleToPerAxisMirrored", plainNode, [](engine::Node& n) { n.setScale(1); },
                     [] { return engine::ScaleTo::create(1.0, 2, -1); }, scale, 30, {1.5f, 0}, {2, -1}},
        IntervalCase{"ScaleByUniform", plainNode, [](engine::Node& n) { n.setScale(2); },
                     [] { return engine::ScaleBy::create(1.0, 3); }, scale, 30, {4, 4}, {6, 6}},
        IntervalCase{"ScaleByPerAxis", plainNode, [](engine::Node& n) { n.setScale(2, 1); },
                     [] { return engine::ScaleBy::create(1.0, 0.5f, 4); }, scale, 30, {1.5f, 2.5f}, {1, 4}},
        IntervalCase{"RotateByTwoTurns", plainNode, [](engine::Node& n) { n.setRotation(30); },
                     [] { return engine::RotateBy::create(1.0, 720); }, rotation, 30, {390}, {750}},
        IntervalCase{"RotateToBackToZero", plainNode, [](engine::Node& n) { n.setRotation(90); },
                     [] { return engine::RotateTo::create(1.0, 0); }, rotation, 30, {45}, {0}},
        // The short way through 0: 350 counts as -10.
        IntervalCase{"RotateToAcrossZero", plainNode, [](engine::Node& n) { n.setRotation(350); },
                     [] { return engine::RotateTo::create(1.0, 10); }, rotation, 30, {0}, {10}},
        // The short way through 180: -170 counts as 190.
        IntervalCase{"RotateToAcross180", plainNode, [](engine::Node& n) { n.setRotation(-170); },
                     [] { return engine::RotateTo::create(1.0, 170); }, rotation, 30, {180}, {170}},
        // 255 -> 150: half-way is 202.5, rounded to 203.
        IntervalCase{"FadeTo150", plainNode, [](engine::Node& n) { n.setOpacity(255); },
                     [] { return engine::FadeTo::create(1.0, 150); }, opacity, 30, {203}, {150}},
        IntervalCase{"FadeInFromZero", plainNode, [](engine::Node& n) { n.setOpacity(0); },
                     [] { return engine::FadeIn::create(1.0); }, opacity, 30, {128}, {255}},
        // 0.5 s: a third of the way (frame 10 of 30) leaves 170.
        IntervalCase{"FadeOutHalfSecond", plainNode, [](engine::Node& n) { n.setOpacity(255); },
                     [] { return engine::FadeOut::create(0.5); }, opacity, 10, {170}, {0}},
        // Half-way from white: 127.5, 177.5, 227.5 rounded up.
        IntervalCase{"TintTo", plainNode, [](engine::Node& n) { n.setColor(engine::colors::kWhite); },
                     [] { return engine::TintTo::create(1.0, 0, 100, 200); }, color, 30, {128, 178, 228},
                     {0, 100, 200}},
        IntervalCase{"DelayTimeChangesNothing", plainNode, [](engine::Node& n) { at(n, 3, 4); },
                     [] { return engine::DelayTime::create(1.0); }, position, 30, {3, 4}, {3, 4}},
        IntervalCase{"ProgressFromTo", progressNode, [](engine::Node&) {},
                     [] { return engine::ProgressFromTo::create(1.0, 0, 100); }, percentage, 30, {50}, {100}},
        IntervalCase{"ProgressToFromCurrent", progressNode,
                     [](engine::Node& n) { dynamic_cast<ProgressNode&>(n).setPercentage(20); },
                     [] { return engine::ProgressTo::create(1.0, 80); }, percentage, 30, {50}, {80}}),
    testing_support::rowName);

using IntervalActions = ActionsTest;

TEST_F(IntervalActions, FadeRoundsToTheNearestWholeOpacity) {
  // 255 -> 254 over 1 s: still 255 at half-way (254.5 rounds up), 254 from the next frame on.
  auto node = engine::Node::create();
  auto fade = engine::FadeTo::create(1.0, 254);
  start(*fade, *node);
  stepFrames(*fade, 30);
  EXPECT_EQ(node->getOpacity(), 255);
  // Frame 31 is at 255 - 31 / 60 = 254.48, which rounds down.
  stepFrames(*fade, 1);
  EXPECT_EQ(node->getOpacity(), 254);
}

// Steps of 1/60 s do not add up exactly to these durations in binary, so the last step may fall
// slightly short or long; the opacity has to be 150 all the same. The longest, 2.9 s, takes 174
// frames, well within the limit of 1000.
TEST_F(IntervalActions, FadeEndsExactlyOnItsOpacityWhateverTheDuration) {
  for (const double seconds : {0.1, 0.3, 0.7, 1.3, 2.9}) {
    auto node = engine::Node::create();
    auto fade = engine::FadeTo::create(seconds, 150);
    start(*fade, *node);
    ASSERT_GT(framesToFinish(*fade, 1000), 0);
    EXPECT_EQ(node->getOpacity(), 150) << seconds << " s";
  }
}

// Both actions write the same position in the same frames, so each may add only its own share. If
// either placed the node from its remembered start, it would wipe out the other's progress.
TEST_F(IntervalActions, ConcurrentMoveByAddUp) {
  auto node = engine::Node::create();
  auto right = engine::MoveBy::create(1.0, {100, 0});
  auto up = engine::MoveBy::create(0.5, {0, 50});
  start(*right, *node);
  start(*up, *node);
  for (int frame = 0; frame < 60; ++frame) {
    right->step(kFrame);
    // The shorter move is done at frame 30 and is not stepped any further.
    if (!up->isDone()) up->step(kFrame);
  }
  EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

// A stop neither completes the move nor takes it back: after 30 of 60 frames x stays at 50, and
// the action lets go of its node.
TEST_F(IntervalActions, StoppedMidwayKeepsTheValueReached) {
  auto node = engine::Node::create();
  auto move = engine::MoveTo::create(1.0, {100, 0});
  start(*move, *node);
  stepFrames(*move, 30);
  move->stop();
  EXPECT_EQ(move->getTarget(), nullptr);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

// A plain Node is no ProgressTarget, so there is nothing to fill. The action still takes its full
// 0.5 s, and 30 steps leave a single log line rather than one per frame.
TEST_F(IntervalActions, ProgressOnANodeWithoutFillLevelLogsOnceAndChangesNothing) {
  auto node = engine::Node::create();
  node->setPosition(1, 2);
  auto fill = engine::ProgressTo::create(0.5, 100);
  start(*fill, *node);
  EXPECT_EQ(framesToFinish(*fill, 100), 30);
  // Must hold before the first line is read by index below.
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_NE(logLines()[0].find("actions: progress action on a Node node"), std::string::npos)
      << logLines()[0];
  EXPECT_EQ(node->getPosition(), Vec2(1, 2));
}

// A duration of -1 becomes 0, and a zero-length move reaches its target on its first step.
TEST_F(IntervalActions, BadDurationsAndStepsLogAndCountAsZero) {
  auto node = engine::Node::create();
  auto negative = engine::MoveTo::create(-1.0, {5, 5});
  EXPECT_EQ(negative->getDuration(), 0);
  start(*negative, *node);
  EXPECT_EQ(framesToFinish(*negative, 1), 1);
  EXPECT_EQ(node->getPosition(), Vec2(5, 5));

  auto delay = engine::DelayTime::create(1.0);
  start(*delay, *node);
  // Neither a negative nor a NaN step may change the elapsed time; a NaN that got into the sum
  // would stay there for good.
  delay->step(-0.5);
  delay->step(std::nan(""));
  EXPECT_EQ(delay->getElapsed(), 0);
  // One line for the negative duration and one for each of the two bad steps.
  EXPECT_EQ(logLines().size(), 3u);
  // The full 60 frames are still to come, so the rejected steps used up none of the delay.
  EXPECT_EQ(framesToFinish(*delay, 100), 60);
}

// Each start takes the current position as its base and begins again at time zero. The three runs
// therefore go from 0 to 10, 20 and 30, each in 30 frames; without the reset a second run would be
// over too early.
TEST_F(IntervalActions, AStartedActionCanBeStartedAgainFromTheNewValues) {
  auto node = engine::Node::create();
  auto move = engine::MoveBy::create(0.5, {10, 0});
  for (int run = 0; run < 3; ++run) {
    start(*move, *node);
    ASSERT_EQ(framesToFinish(*move, 100), 30);
    move->stop();
  }
  EXPECT_EQ(node->getPositionX(), 30);
}

// At frame 45 the original has finished its move and is half-way through the fade, the state in
// which a copy could most easily pick up progress by mistake.
TEST_F(IntervalActions, CloneStartsFreshAndRunsIndependently) {
  auto a = engine::Node::create();
  auto b = engine::Node::create();
  b->setPosition(1000, 0);
  auto original = engine::Sequence::create(engine::MoveBy::create(0.5, {100, 0}), engine::FadeTo::create(0.5, 0));
  original->setTag(7);
  start(*original, *a);
  stepFrames(*original, 45);

  // clone() hands back a more general type, so the cast also checks that the copy is still a
  // Sequence.
  auto copy = std::dynamic_pointer_cast<engine::Sequence>(original->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isDone());
  EXPECT_EQ(copy->getTarget(), nullptr);
  EXPECT_EQ(copy->getDuration(), 1.0);
  start(*copy, *b);
  EXPECT_EQ(framesToFinish(*copy, 100), 60);
  // The copy moves by 100 from where its own node stands, 1000, and not from the original's start.
  EXPECT_EQ(b->getPosition(), Vec2(1100, 0));
  EXPECT_EQ(b->getOpacity(), 0);

  // The original went on from where it was, untouched by its copy.
  EXPECT_EQ(a->getPositionX(), 100);
  // Half of the fade from 255 is 127.5, rounded up. The copy's 60 frames left this value alone,
  // and the original then needs just its remaining 15.
  EXPECT_EQ(a->getOpacity(), 128);
  EXPECT_EQ(framesToFinish(*original, 100), 15);
  EXPECT_EQ(a->getOpacity(), 0);
}

}  // namespace
