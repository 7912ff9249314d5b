// Frame animations on sprites: frame timing, loops, restoring the original picture, shared lifetime.
#include <string>
#include <vector>

#include "actions_test_support.h"
#include "engine/animation.h"
#include "engine/sprite.h"

namespace {

using namespace actions_test;
using engine::Ref;

// The 10 by 20 size is what the test without restore later expects as the sprite's content size.
engine::SpriteFrame frame(const std::string& name) { return {name, {10, 20}, "sheet.plist"}; }

Ref<engine::Animation> threeFrames(double frameSeconds, unsigned loops = 1) {
  return engine::Animation::create({frame("a"), frame("b"), frame("c")}, frameSeconds, loops);
}

// The picture shown after each frame of 1/60 s until the action is done.
std::vector<std::string> picturesPerFrame(engine::Action& action, const engine::Sprite& sprite) {
  // The picture is read after the step, so index i holds what step i + 1 shows. The cap of 1000
  // ends the loop for an action that does not finish, and the caller's comparison then fails
  // instead of hanging. An action that is already done gives an empty list.
  std::vector<std::string> shown;
  while (!action.isDone() && shown.size() < 1000) {
    action.step(kFrame);
    shown.push_back(sprite.pictureName());
  }
  return shown;
}

using AnimateTest = ActionsTest;

TEST_F(AnimateTest, EachFrameShowsForItsShareOfTheTime) {
  // 0.05 s per frame is 3 frames of 1/60 s each.
  auto sprite = engine::Sprite::create();
  auto animate = engine::Animate::create(threeFrames(0.05));
  EXPECT_DOUBLE_EQ(animate->getDuration(), 0.15);
  start(*animate, *sprite);
  EXPECT_EQ(picturesPerFrame(*animate, *sprite),
            (std::vector<std::string>{"a", "a", "a", "b", "b", "b", "c", "c", "c"}));
}

TEST_F(AnimateTest, FrameBoundariesFallOnExactFrames) {
  // A frame time of 1/15 s (4 frames of 1/60 s): ten frames last 40 frames, each shown on exactly 4.
  std::vector<engine::SpriteFrame> frames;
  for (int i = 0; i < 10; ++i) frames.push_back(frame("pipe" + std::to_string(i)));
  auto pipe = engine::Animation::create(frames, 1.0 / 15.0);
  auto sprite = engine::Sprite::create();
  auto animate = engine::Animate::create(pipe);
  start(*animate, *sprite);
  const auto shown = picturesPerFrame(*animate, *sprite);
  ASSERT_EQ(shown.size(), 40u);
  // Index 3 is the state after four steps, exactly 1/15 s, and must still be "pipe0": a picture
  // lasts its whole share, and the next one comes with the step after the boundary. Rounding the
  // other way would show "pipe1" one step early.
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], "pipe" + std::to_string(i / 4)) << i;
}

TEST_F(AnimateTest, LoopsPlayTheFramesAgain) {
  auto sprite = engine::Sprite::create();
  // Two loops of three pictures at one step apiece give six steps.
  auto animate = engine::Animate::create(threeFrames(kFrame, 2));
  EXPECT_DOUBLE_EQ(animate->getDuration(), 6 * kFrame);
  start(*animate, *sprite);
  EXPECT_EQ(picturesPerFrame(*animate, *sprite), (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(AnimateTest, RestoresTheOriginalPictureWhenFinishedOrStopped) {
  auto animation = threeFrames(0.1);
  animation->setRestoreOriginalFrame(true);
  // At 0.1 s a picture lasts 6 steps, so step 8 lies within "b" (steps 7 to 12) and step 18 is the
  // last of "c". Even when the time has run out the last picture is still showing; it is stop()
  // that brings "own" back, early or late.
  for (const bool stopEarly : {false, true}) {
    auto sprite = engine::Sprite::create();
    sprite->setSpriteFrame(frame("own"));
    auto animate = engine::Animate::create(animation);
    start(*animate, *sprite);
    stepFrames(*animate, stopEarly ? 8 : 18);
    EXPECT_EQ(sprite->pictureName(), stopEarly ? "b" : "c");
    animate->stop();
    EXPECT_EQ(sprite->pictureName(), "own") << stopEarly;
  }
}

TEST_F(AnimateTest, WithoutRestoreTheLastFrameStays) {
  auto sprite = engine::Sprite::create();
  sprite->setSpriteFrame(frame("own"));
  auto animate = engine::Animate::create(threeFrames(0.1));
  start(*animate, *sprite);
  ASSERT_EQ(framesToFinish(*animate, 100), 18);
  animate->stop();
  EXPECT_EQ(sprite->pictureName(), "c");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(10, 20));
}

// The weak handle shows who keeps the animation alive: first the action alone, then its clone
// alone, once the other handles are dropped.
TEST_F(AnimateTest, KeepsItsAnimationAliveAndReadsItWhenCreated) {
  auto animation = threeFrames(0.1);
  const engine::WeakRef<engine::Animation> weak = animation;
  auto animate = engine::Animate::create(animation);
  // A later change of the shared animation is for actions created afterwards.
  animation->setDelayPerFrame(1.0 / 15.0);
  animation->addSpriteFrame(frame("d"));
  auto later = engine::Animate::create(animation);
  EXPECT_DOUBLE_EQ(later->getDuration(), 4.0 / 15.0);
  animation.reset();
  later.reset();
  ASSERT_FALSE(weak.expired());

  auto copy = animate->clone();
  animate.reset();
  ASSERT_FALSE(weak.expired());
  auto sprite = engine::Sprite::create();
  start(*copy, *sprite);
  // The clone keeps the three pictures at 0.1 s that the action took at its creation. Reading the
  // changed animation would give four pictures of 4 steps, 16 in all, ending on "d".
  EXPECT_EQ(picturesPerFrame(*copy, *sprite).size(), 18u);
  EXPECT_EQ(sprite->pictureName(), "c");
  copy.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(AnimateTest, OnANodeThatIsNotASpriteLogsAndDoesNothing) {
  auto node = engine::Node::create();
  auto animate = engine::Animate::create(threeFrames(0.1));
  // The action still takes its full 18 steps on a plain node, so anything timed after it would not
  // move forward. The log gets one line for the whole run, not one per step.
  start(*animate, *node);
  EXPECT_EQ(framesToFinish(*animate, 100), 18);
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{"actions: Animate on a Node node, which shows no picture; ignored"}));
}

TEST_F(AnimateTest, EasedAnimationShowsEveryFrameAndEndsOnTheLast) {
  auto sprite = engine::Sprite::create();
  auto ease = engine::EaseInOut::create(engine::Animate::create(threeFrames(0.1)), 2);
  start(*ease, *sprite);
  const auto shown = picturesPerFrame(*ease, *sprite);
  ASSERT_EQ(shown.size(), 18u);
  // Quadratic in-out passes a third of the way at 0.408 of the time (step 7.3 of 18) and two thirds at
  // 0.592 (step 10.7): "b" comes with step 8, "c" with step 11.
  EXPECT_EQ(shown[6], "a");
  // Index 7 holds step 8: 2 * (8/18)^2 = 0.395 is past one third, while step 7 gives 0.302.
  EXPECT_EQ(shown[7], "b");
  EXPECT_EQ(shown[9], "b");
  // Step 10 reaches 1 - 2 * (8/18)^2 = 0.605, still short of two thirds, and step 11 reaches
  // 0.698.
  EXPECT_EQ(shown[10], "c");
  EXPECT_EQ(shown.back(), "c");
}

TEST_F(AnimateTest, BadFrameTimeLogsAndBecomesZero) {
  auto animation = threeFrames(-1);
  EXPECT_EQ(animation->getDelayPerFrame(), 0);
  EXPECT_EQ(logLines().size(), 1u);
  auto sprite = engine::Sprite::create();
  auto animate = engine::Animate::create(animation);
  start(*animate, *sprite);
  // With a frame time of zero the whole animation has no length: a single step finishes it and
  // leaves the last picture showing.
  EXPECT_EQ(framesToFinish(*animate, 10), 1);
  EXPECT_EQ(sprite->pictureName(), "c");
}

}  // namespace
