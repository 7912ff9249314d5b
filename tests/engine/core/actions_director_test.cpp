// Actions run through nodes and the real director: re-arming chains keep their period, stopping and
// removal from inside callbacks, and the running-action count the game uses as a busy lock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions_test_support.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/virtual_time.h"
#include "support/row_name.h"

namespace {

using engine::Ref;

// One director serves the whole test process, so the fixture resets it before and after each test
// to keep one test's scene out of the next.
engine::Director& director() { return engine::Director::instance(); }

class ActionsOnStage : public actions_test::ActionsTest {
 protected:
  void SetUp() override {
    ActionsTest::SetUp();
    director().reset();
    scene_ = engine::Scene::create();
    node_ = engine::Node::create();
    scene_->addChild(node_);
    director().runWithScene(scene_);
    // This frame is already spent when a test begins, so tests measure from a frame() they read
    // themselves and not from zero.
    director().stepFrame();
  }
  // Works backwards through SetUp: the fixture lets go of its node and scene first, so the
  // director's reset finds no owner left here, and the base class closes last.
  void TearDown() override {
    node_.reset();
    scene_.reset();
    director().reset();
    ActionsTest::TearDown();
  }

  static std::uint64_t frame() { return director().frameCount(); }
  static void stepFrames(int n) {
    for (int i = 0; i < n; ++i) director().stepFrame();
  }
  // A callback that records the frame it ran on.
  Ref<engine::CallFunc> mark(int id) {
    // The callback keeps a bare pointer to the fixture, so an action holding it must not run once
    // the test object is gone.
    return engine::CallFunc::create([this, id] { marks_.push_back({id, frame()}); });
  }

  struct Mark {
    int id;
    std::uint64_t frame;
    bool operator==(const Mark&) const = default;
  };
  // GoogleTest finds this through argument-dependent lookup, since Mark is a member of this class;
  // a failure then prints {1 @31} and not raw bytes.
  friend void PrintTo(const Mark& m, std::ostream* os) { *os << "{" << m.id << " @" << m.frame << "}"; }

  Ref<engine::Scene> scene_;
  Ref<engine::Node> node_;
  std::vector<Mark> marks_;
};

// A chain that runs its successor on the same node from its last callback, as the lift and trolley do.
struct Rearming {
  engine::Node* node = nullptr;
  std::function<Ref<engine::ActionInterval>()> body;
  int remaining = 0;
  std::uint64_t lastFrame = 0;

  // Starts one run, whose closing callback starts the next from inside the step that ends this
  // one. With remaining at 3, the test makes the first call and the callback two more, then it
  // counts down to 0 and stops. The callback holds this, so the struct must stay in place until
  // the chain is over.
  void arm() {
    node->runAction(engine::Sequence::create(body(), engine::CallFunc::create([this] {
      lastFrame = director().frameCount();
      if (--remaining > 0) arm();
    })));
  }
};

TEST_F(ActionsOnStage, ARearmedChainOfWholeFramesHasNoDrift) {
  Rearming chain{node_.get(), [] { return engine::DelayTime::create(2.0); }, 100};
  const std::uint64_t armedOn = frame();
  chain.arm();
  // 100 runs of 2 s are 12000 frames. The 100 spare ones let a late chain finish, so drift shows
  // in lastFrame.
  stepFrames(12100);
  EXPECT_EQ(chain.remaining, 0);
  EXPECT_EQ(chain.lastFrame - armedOn, 12000u);
}

TEST_F(ActionsOnStage, ARearmedChainOfPartsKeepsItsPeriod) {
  // A lift-like trip: a 1.25 s move, a callback, a 0.75 s stop: 120 frames per trip.
  Rearming chain{node_.get(),
                 [this] {
                   // The move takes 75 frames and the stop 45, so trip n, counted from 0, marks
                   // frame 120n + 75: 75 for the first and 5955 for the fiftieth. The moves are
                   // relative and add up to 50 times 299.
                   return engine::Sequence::create(engine::MoveBy::create(1.25, {0, 299}), mark(1),
                                                   engine::DelayTime::create(0.75f));
                 },
                 50};
  const std::uint64_t armedOn = frame();
  chain.arm();
  stepFrames(6100);
  EXPECT_EQ(chain.lastFrame - armedOn, 6000u);
  ASSERT_EQ(marks_.size(), 50u);
  EXPECT_EQ(marks_[0].frame - armedOn, 75u);
  EXPECT_EQ(marks_[49].frame - armedOn, 49u * 120 + 75);
  EXPECT_FLOAT_EQ(node_->getPositionY(), 50 * 299);
}

TEST_F(ActionsOnStage, ARearmedChainThatIsNotWholeFramesStretchesToTheNextFrame) {
  // 0.31 s is 18.6 frames: every run takes 19.
  Rearming chain{node_.get(), [] { return engine::DelayTime::create(0.31); }, 10};
  const std::uint64_t armedOn = frame();
  chain.arm();
  stepFrames(300);
  // If the unused 0.4 of a frame were carried into the next run, the total would be 186.
  EXPECT_EQ(chain.lastFrame - armedOn, 190u);
}

TEST_F(ActionsOnStage, TheRunningActionCountIsABusyLockUntilTheLastFrame) {
  node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::FadeTo::create(0.25, 150)));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  // 0.5 s and 0.25 s make 45 frames: the count may drop only on the frame that also brings the
  // final opacity.
  stepFrames(44);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  stepFrames(1);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node_->getOpacity(), 150);
}

TEST_F(ActionsOnStage, StopByTagMidSequenceNeverRunsItsLaterCallbacks) {
  const std::uint64_t start = frame();
  node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), mark(1), engine::DelayTime::create(0.5),
                                            mark(2)))
      ->setTag(5);
  // Frame 45 lies between the marks due on frames 30 and 60, and the 60 frames after the stop go
  // past the second one.
  stepFrames(45);
  node_->stopActionByTag(5);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  stepFrames(60);
  EXPECT_EQ(marks_, (std::vector<Mark>{{1, start + 30}}));
}

TEST_F(ActionsOnStage, ACallbackThatStopsItsOwnActionThroughTheNodeEndsIt) {
  // The node stops the action once its step returns: nothing of it runs on any later frame.
  engine::Node* node = node_.get();
  node_->runAction(engine::Sequence::create(
      mark(1), engine::CallFunc::create([node] { node->stopAllActions(); }), engine::DelayTime::create(0.5),
      mark(3)));
  const std::uint64_t start = frame();
  stepFrames(60);
  ASSERT_FALSE(marks_.empty());
  EXPECT_EQ(marks_.front(), (Mark{1, start + 1}));
  // Together with the check of the first mark this rules out any mark on a later frame; mark 3
  // would be due half a second on.
  EXPECT_EQ(marks_.back().frame, start + 1);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsOnStage, ACallbackThatRemovesItsOwnNodeEndsTheSequence) {
  const engine::WeakRef<engine::Node> weak = node_;
  // The callback takes a bare pointer: a counted one, inside an action the node itself holds,
  // would keep the node alive through its own action.
  engine::Node* node = node_.get();
  node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), mark(1),
                                            engine::CallFunc::create([node] { node->removeFromParent(); }),
                                            mark(2), engine::MoveBy::create(0.5, {10, 0}), mark(3)));
  // With the fixture's reference gone, taking the node out of the scene destroys it. On frame 30
  // the removal follows mark 1; mark 2, due in the same step, must not run, and the node must be
  // gone when the frame ends.
  node_.reset();
  const std::uint64_t start = frame();
  stepFrames(29);
  ASSERT_FALSE(weak.expired());
  stepFrames(1);
  EXPECT_TRUE(weak.expired());
  stepFrames(60);
  EXPECT_EQ(marks_, (std::vector<Mark>{{1, start + 30}}));
}

TEST_F(ActionsOnStage, AnEasedSequenceWhoseCallbackRemovesTheNodeRunsNothingAfterIt) {
  const engine::WeakRef<engine::Node> weak = node_;
  engine::Node* node = node_.get();
  // The two moves of 0.5 s put the callbacks halfway through a sequence of 1 s, on frame 30 of 60;
  // the 100 frames stepped go well past its end.
  node_->runAction(engine::EaseInOut::create(
      engine::Sequence::create(engine::MoveBy::create(0.5, {10, 0}), mark(1),
                               engine::CallFunc::create([node] { node->removeFromParent(); }), mark(2),
                               engine::MoveBy::create(0.5, {10, 0})),
      2));
  node_.reset();
  const std::uint64_t start = frame();
  stepFrames(100);
  EXPECT_TRUE(weak.expired());
  // In-out of rate 2 is symmetric: the middle of the sequence comes at the middle of the time.
  EXPECT_EQ(marks_, (std::vector<Mark>{{1, start + 30}}));
}

TEST_F(ActionsOnStage, RemoveSelfEndsTheNodeAtTheEndOfItsSequence) {
  const engine::WeakRef<engine::Node> weak = node_;
  node_->runAction(engine::Sequence::create(engine::FadeOut::create(0.1), engine::RemoveSelf::create()));
  node_.reset();
  // A fade of 0.1 s is 6 frames: the node is still there after 5 and goes on the sixth, when the
  // fade ends.
  stepFrames(5);
  EXPECT_FALSE(weak.expired());
  stepFrames(1);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ActionsOnStage, ANodeTakenOffStageByACallbackResumesWhereItLeft) {
  // Without cleanup the node keeps its actions, paused while off stage: the rest waits for its return.
  engine::Node* node = node_.get();
  node_->runAction(engine::Sequence::create(
      mark(1), engine::CallFunc::create([node] { node->removeFromParentAndCleanup(false); }), mark(2),
      engine::DelayTime::create(0.5), mark(3)));
  const std::uint64_t start = frame();
  stepFrames(10);
  EXPECT_EQ(marks_, (std::vector<Mark>{{1, start + 1}}));
  // Frames 2 to 10 passed with the node off stage, kept alive by node_. Mark 2 now comes on frame
  // 11, and the delay's 30 frames are 11 to 40, so mark 3 lands on frame 40.
  scene_->addChild(node_);
  stepFrames(40);
  // Back on stage from the next frame; the delay counts from that frame on.
  EXPECT_EQ(marks_, (std::vector<Mark>{{1, start + 1}, {2, start + 11}, {3, start + 40}}));
}

TEST_F(ActionsOnStage, AnimateThroughTheDirectorShowsEachPictureForItsShare) {
  auto sprite = engine::Sprite::create();
  scene_->addChild(sprite);
  stepFrames(1);
  auto animation = engine::Animation::create({{"f0", {1, 1}, ""}, {"f1", {1, 1}, ""}}, 0.1);
  sprite->runAction(engine::Animate::create(animation));
  std::vector<std::string> shown;
  // At 0.1 s each picture lasts 6 frames. The sixth frame ends exactly on the boundary and still
  // shows f0; the twelfth shows f1 and ends the action.
  for (int i = 0; i < 12; ++i) {
    director().stepFrame();
    shown.push_back(sprite->pictureName());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f0", "f0", "f0", "f0", "f0", "f1", "f1", "f1", "f1", "f1", "f1"}));
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// ---- Held time ----
// While an action only counts time, the node may hand several frames over in one step. Whatever it
// shows must come on the same frames as when each frame is stepped on its own.

struct HeldCase {
  const char* name;
  // Builds a new action at each call, since the test needs two that are alike but share no
  // progress; each reports through its own tick.
  std::function<Ref<engine::Action>(std::function<void()> tick)> make;
};
void PrintTo(const HeldCase& row, std::ostream* os) { *os << row.name; }

// What a player could see of a sprite after a frame.
std::string lookOf(const engine::Sprite& sprite, int ticks) {
  // The tick count is part of the text, so a callback that comes early or late fails on that very
  // frame.
  return sprite.pictureName() + " " + std::to_string(sprite.getPositionX()) + " " +
         std::to_string(sprite.getScaleX()) + " " + std::to_string(ticks);
}

// Frames of 1/60 s, then with a few odd ones among them (none at all long, one of no length), as a
// busy device gives.
double busyDeviceFrame(int frame) {
  // Where the rules below overlap, their order decides: frame 227 fits both the 13 and the 7 rule
  // and has no length. The first odd frame is 201, also of no length; 203 lasts 0.004 s and 206
  // lasts 0.05 s.
  if (frame <= 200) return 1.0 / 60.0;
  if (frame % 13 == 6) return 0;
  return frame % 7 == 3 ? 0.05 : frame % 11 == 5 ? 0.004 : 1.0 / 60.0;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in testing::Test a second
// time, next to the one the fixture already has.
class HeldTime : public ActionsOnStage, public testing::WithParamInterface<HeldCase> {};

Ref<engine::Animation> pictures(std::initializer_list<const char*> names, double frameSeconds) {
  std::vector<engine::SpriteFrame> frames;
  for (const char* name : names) frames.push_back({name, {1, 1}, ""});
  return engine::Animation::create(frames, frameSeconds);
}

TEST_P(HeldTime, ShowsTheSameOnTheSameFramesAsSteppingEveryFrame) {
  int directorTicks = 0;
  int handTicks = 0;
  auto onStage = engine::Sprite::create();
  scene_->addChild(onStage);
  // Never added to the scene, so the director leaves it alone and only the step calls below drive
  // its action.
  auto byHand = engine::Sprite::create();
  director().stepFrame();
  onStage->runAction(GetParam().make([&] { ++directorTicks; }));
  const Ref<engine::Action> reference = GetParam().make([&] { ++handTicks; });
  reference->startWithTarget(byHand.get());
  for (int frame = 1; frame <= 500; ++frame) {
    const double dt = busyDeviceFrame(frame);
    director().stepFrame(dt);
    reference->step(dt);
    ASSERT_EQ(lookOf(*onStage, directorTicks), lookOf(*byHand, handTicks)) << "frame " << frame;
    // Paused frames count for neither.
    if (frame == 150 || frame == 350) {
      // The first pause falls among regular frames, the second among the odd ones. The reference
      // is not stepped meanwhile, so any paused time that counted would put the two out of step.
      onStage->pause();
      for (int paused = 0; paused < 25; ++paused) director().stepFrame();
      onStage->resume();
    }
  }
  // Without this, a row whose callback never ran would pass with both counts at 0.
  EXPECT_GT(handTicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HeldTime,
    testing::Values(
        HeldCase{"DelayThenCall",
                 [](std::function<void()> tick) {
                   return engine::RepeatForever::create(
                       engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create(tick)));
                 }},
        HeldCase{"OddDelaysAndAMove",
                 [](std::function<void()> tick) {
                   // 0.31 s and 0.125 s are 18.6 and 7.5 frames, so these delays do not fill whole
                   // frames, and the x position shows when the move between them began.
                   return engine::RepeatForever::create(engine::Sequence::create(
                       engine::DelayTime::create(0.31), engine::MoveBy::create(0.2, {7, 0}),
                       engine::CallFunc::create(tick), engine::DelayTime::create(0.125)));
                 }},
        HeldCase{"AnimateAndDelay",
                 [](std::function<void()> tick) {
                   // Five laps of 0.5 s are over after 150 regular frames. The rest of the run
                   // checks that a finished action neither ticks nor changes the picture again.
                   return engine::Repeat::create(
                       engine::Sequence::create(engine::Animate::create(pictures({"a", "b", "c"}, 0.1)),
                                                engine::DelayTime::create(0.2), engine::CallFunc::create(tick)),
                       5);
                 }},
        HeldCase{"AnimateForever",
                 [](std::function<void()> tick) {
                   return engine::RepeatForever::create(engine::Sequence::create(
                       engine::Animate::create(pictures({"x", "y"}, 1.0 / 15.0)), engine::CallFunc::create(tick)));
                 }},
        HeldCase{"CallEveryStep",
                 [](std::function<void()> tick) {
                   // The loop has no duration, so there is no quiet stretch in it that could be
                   // held.
                   return engine::RepeatForever::create(engine::Sequence::create(engine::CallFunc::create(tick)));
                 }},
        HeldCase{"AnimateLoopsAndRestores",
                 [](std::function<void()> tick) {
                   // Restoring the earlier picture is one more change, after three loops of 0.3 s,
                   // so the last picture cannot be taken to last into the delay that follows.
                   auto animation = pictures({"p", "q", "r"}, 0.1);
                   animation->setLoops(3);
                   animation->setRestoreOriginalFrame(true);
                   return engine::RepeatForever::create(engine::Sequence::create(
                       engine::Animate::create(animation), engine::DelayTime::create(0.15), engine::CallFunc::create(tick)));
                 }},
        HeldCase{"NestedRepeatsAndEmptyDelays",
                 [](std::function<void()> tick) {
                   // One lap is 0.95 s with four ticks: three from the inner repeat, 0.05 s apart,
                   // and one after the pictures. The delay of no length puts no time between the
                   // last picture and that callback.
                   return engine::RepeatForever::create(engine::Sequence::create(
                       engine::Repeat::create(
                           engine::Sequence::create(engine::DelayTime::create(0.05), engine::CallFunc::create(tick)), 3),
                       engine::DelayTime::create(0.4),
                       engine::Sequence::create(engine::Animate::create(pictures({"m", "n"}, 0.2)),
                                                engine::DelayTime::create(0.0), engine::CallFunc::create(tick))));
                 }},
        HeldCase{"ScaleBetweenDelays",
                 [](std::function<void()> tick) {
                   return engine::RepeatForever::create(engine::Sequence::create(
                       engine::DelayTime::create(0.4), engine::ScaleTo::create(0.3, 1.5f), engine::CallFunc::create(tick),
                       engine::ScaleTo::create(0.3, 1.0f)));
                 }}),
    testing_support::rowName);

// ---- Unseen time ----
// On a node that cannot be seen, an action that would only scale or turn it may hold frames back.
// Anything read of the node at any moment (scale and rotation included), every callback and every
// move must still be what stepping each frame gives: while hidden, once shown again and after a stop.

struct UnseenCase {
  const char* name;
  std::function<Ref<engine::Action>(std::function<void()> tick)> make;
};
void PrintTo(const UnseenCase& row, std::ostream* os) { *os << row.name; }

// All of a sprite that can be read back, exactly; its transform first, as drawing and touches read it.
std::string stateOf(const engine::Sprite& sprite) {
  // The point lies off the origin, which scale and rotation would leave in place. A getter called
  // earlier could hand held time over and so hide a transform that was still out of date.
  const engine::Vec2 corner = sprite.nodeToParentTransform().apply({10, 10});
  return engine::concat({engine::shortestFloat(corner.x), ",", engine::shortestFloat(corner.y), " ",
                         sprite.pictureName(), " at ", engine::shortestFloat(sprite.getPositionX()), ",",
                         engine::shortestFloat(sprite.getPositionY()), " scale ",
                         engine::shortestFloat(sprite.getScaleX()), ",",
                         engine::shortestFloat(sprite.getScaleY()), " turned ",
                         engine::shortestFloat(sprite.getRotation())});
}

class UnseenTime : public ActionsOnStage, public testing::WithParamInterface<UnseenCase> {};

TEST_P(UnseenTime, ReadsTheSameAtAnyMomentAsSteppingEveryFrame) {
  int directorTicks = 0;
  int handTicks = 0;
  // A parent between scene and sprite lets the sprite go out of sight while its own flag stays on.
  auto holder = engine::Node::create();
  scene_->addChild(holder);
  auto onStage = engine::Sprite::create();
  holder->addChild(onStage);
  auto byHand = engine::Sprite::create();
  director().stepFrame();
  onStage->runAction(GetParam().make([&] { ++directorTicks; }));
  const Ref<engine::Action> reference = GetParam().make([&] { ++handTicks; });
  reference->startWithTarget(byHand.get());
  // Run on a hidden node while the first holds time; it starts from the scale the first left.
  const Ref<engine::Action> secondByHand = engine::ScaleBy::create(0.5, 2.0f);
  for (int frame = 1; frame <= 600; ++frame) {
    // Hidden by its own flag, by its parent's, by both, with frames seen in between; stopped unseen.
    onStage->setVisible(!(frame >= 20 && frame < 140) && !(frame >= 300 && frame < 420));
    // The sprite is seen on frames 1-19, 140-149, 290-299 and 560-600. Both flags are off from 380
    // to 419; at 420 the sprite's own comes back on, yet it is still unseen because of its parent.
    holder->setVisible(!(frame >= 150 && frame < 290) && !(frame >= 380 && frame < 560));
    if (frame == 450) onStage->runAction(engine::ScaleBy::create(0.5, 2.0f));
    // The stop falls in the hidden stretch that ends at 559, so time held up to frame 540 still
    // has to reach the node. Frame 555 reads the result while hidden, and frames from 560 on read
    // it shown.
    if (frame == 541) {
      onStage->stopAllActions();
      reference->stop();
      secondByHand->stop();
    }
    const double dt = busyDeviceFrame(frame);
    director().stepFrame(dt);
    if (frame < 541) {
      reference->step(dt);
      // The second action starts from the scale the reference has just left and then steps in the
      // same frame. Both may write the scale, so the order decides which value stays. Once done it
      // is no longer stepped, just as a finished action leaves its node.
      if (frame == 450) secondByHand->startWithTarget(byHand.get());
      if (frame >= 450 && !secondByHand->isDone()) secondByHand->step(dt);
    }
    // Callbacks and moves may not wait for the node to be shown, so these two are compared on
    // every frame.
    ASSERT_EQ(directorTicks, handTicks) << "frame " << frame;
    ASSERT_EQ(onStage->getPosition(), byHand->getPosition()) << "frame " << frame;
    // Scale and rotation while seen, and now and then while hidden (a read hands held time over).
    const bool seen = onStage->isVisible() && holder->isVisible();
    // Reading on every hidden frame would leave hardly any time held. Multiples of 37 fall on 37,
    // 74 and 111 in the first hidden stretch, which leaves room for long holds between reads.
    if (seen || frame % 37 == 0) {
      ASSERT_EQ(stateOf(*onStage), stateOf(*byHand)) << "frame " << frame;
    }
    // Paused frames count for neither.
    if (frame == 200) {
      // Frame 200 is in the parent's hidden stretch, so the pause can meet time already held; that
      // time must not be lost, nor the 25 paused frames added to it.
      onStage->pause();
      for (int paused = 0; paused < 25; ++paused) director().stepFrame();
      onStage->resume();
    }
  }
  EXPECT_GT(handTicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, UnseenTime,
    testing::Values(
        UnseenCase{"Pulse",
                   [](std::function<void()> tick) {
                     // Both scales can be held while hidden, but the callback after them, once
                     // every 60 regular frames, still has to come on time.
                     return engine::RepeatForever::create(engine::Sequence::create(
                         engine::ScaleTo::create(0.5, 1.15f), engine::ScaleTo::create(0.5, 1.0f),
                         engine::CallFunc::create(tick)));
                   }},
        UnseenCase{"TurnsAndScalesOfOddLengths",
                   [](std::function<void()> tick) {
                     // The By actions build on what the part before left: ScaleTo ends at 1.5 by
                     // 0.5, ScaleBy turns that into -1.5 by 0.5, and the next lap starts there. An
                     // error in one part therefore carries into later ones.
                     return engine::RepeatForever::create(engine::Sequence::create(
                         engine::RotateBy::create(0.37, 50), engine::ScaleTo::create(0.23, 1.5f, 0.5f),
                         engine::CallFunc::create(tick), engine::RotateTo::create(0.31, 350),
                         engine::ScaleBy::create(0.3, -1.0f, 1.0f)));
                   }},
        UnseenCase{"WalkThenTurnAround",
                   [](std::function<void()> tick) {
                     // The walk has to go on while hidden, as the position is compared on every
                     // frame; only the delay and the turn leave it alone. A lap is 2 s.
                     return engine::RepeatForever::create(engine::Sequence::create(
                         engine::MoveBy::create(1.2, {40, 0}), engine::CallFunc::create(tick),
                         engine::DelayTime::create(0.7), engine::ScaleTo::create(0.1, -1.0f, 1.0f)));
                   }},
        UnseenCase{"NestedRepeatsOfShortScales",
                   [](std::function<void()> tick) {
                     // Each scale lasts only 3 regular frames and starts from the size the last
                     // one left, so a hold meets many short parts.
                     return engine::RepeatForever::create(engine::Sequence::create(
                         engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.05, 1.2f),
                                                                         engine::ScaleTo::create(0.05, 1.0f)),
                                                3),
                         engine::CallFunc::create(tick), engine::RotateBy::create(0.5, -30)));
                   }},
        UnseenCase{"EasedPulse",
                   [](std::function<void()> tick) {
                     auto pulse = engine::Sequence::create(
                         engine::EaseBackOut::create(engine::ScaleTo::create(0.2, 1.1f)),
                         engine::ScaleTo::create(0.2, 1.0f), engine::CallFunc::create(tick));
                     // Thirty laps of 0.4 s are 12 s, more than the frames up to 540 add up to, so
                     // the stop meets this action still running.
                     return engine::Repeat::create(pulse, 30);
                   }},
        UnseenCase{"SpinWithPictures",
                   [](std::function<void()> tick) {
                     // The pictures take 0.2 s and the turn 0.4 s, so the callback falls in
                     // mid-turn and a hold on the turn may not run past it.
                     return engine::RepeatForever::create(engine::Spawn::create(
                         engine::RotateBy::create(0.4, 90),
                         engine::Sequence::create(engine::Animate::create(pictures({"a", "b"}, 0.1)),
                                                  engine::CallFunc::create(tick))));
                   }}),
    testing_support::rowName);

// What is held shows in the action's own clock, never in the node.
struct SightCase {
  const char* name;
  std::function<void(engine::Node& parent, engine::Node& node)> place;
  int framesStepped;  // of the 61 the node was on stage
};
void PrintTo(const SightCase& row, std::ostream* os) { *os << row.name; }

class OutOfSight : public ActionsOnStage, public testing::WithParamInterface<SightCase> {};

TEST_P(OutOfSight, HoldsAScaleOnlyWhileTheNodeCannotBeSeen) {
  auto parent = engine::Node::create();
  scene_->addChild(parent);
  auto node = engine::Node::create();
  parent->addChild(node);
  GetParam().place(*parent, *node);
  const Ref<engine::ScaleTo> scale = engine::ScaleTo::create(2.0, 3.0f);
  node->runAction(scale);
  stepFrames(61);
  // The order of these checks matters. The action's clock is read first, without catching it up,
  // so a hidden node shows 1/60 s: its first frame was stepped and 60 are held. Reading the scale
  // hands those over, and the clock then shows 61/60 s.
  EXPECT_DOUBLE_EQ(scale->getElapsed(), GetParam().framesStepped / 60.0);
  // 61 of 120 frames from 1 to 3, whatever was held.
  EXPECT_FLOAT_EQ(node->getScaleX(), 1 + 2 * 61 / 120.0f);
  EXPECT_DOUBLE_EQ(scale->getElapsed(), 61 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, OutOfSight,
    testing::Values(SightCase{"Shown", [](engine::Node&, engine::Node&) {}, 61},
                    SightCase{"Hidden", [](engine::Node&, engine::Node& node) { node.setVisible(false); }, 1},
                    SightCase{"UnderAHiddenParent",
                              [](engine::Node& parent, engine::Node&) { parent.setVisible(false); }, 1},
                    // Nothing tells when a node is moved back into sight, so a parked one is stepped.
                    SightCase{"ParkedFarAway",
                              [](engine::Node&, engine::Node& node) { node.setPosition(100000, 100000); },
                              61}),
    testing_support::rowName);

TEST_F(ActionsOnStage, AFrameOfNoLengthStillAppliesAMove) {
  node_->runAction(engine::MoveTo::create(1.0, {60, 0}));
  stepFrames(30);
  const float x = node_->getPositionX();
  node_->setPosition(-5, 0);
  // After 30 of 60 frames x was 30, and the node has since been put at -5 by hand. The move sets
  // the position from its progress, so even a step that adds no time has to write 30 again.
  director().stepFrame(0.0);
  EXPECT_FLOAT_EQ(node_->getPositionX(), x);
}

TEST_F(ActionsOnStage, AHeldActionStoppedMeanwhileDoesNothingMore) {
  int ticks = 0;
  engine::Action* action = node_->runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0), engine::CallFunc::create([&] { ++ticks; })));
  stepFrames(30);
  // The callback is due on frame 60. The stop comes at 30 and the next 60 frames pass that point,
  // so time delivered after the stop would show as a tick.
  node_->stopAction(action);
  stepFrames(60);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// quietTicks gives how many ticks may pass with nothing to show for them. It stops one short of
// the next change, so that the change falls in a step of its own.
TEST_F(ActionsOnStage, QuietTimeEndsATickBeforeTheActionWouldChange) {
  auto sprite = engine::Sprite::create();
  auto delay = engine::DelayTime::create(0.5);
  auto animate = engine::Animate::create(pictures({"a", "b"}, 0.1));
  EXPECT_EQ(delay->quietTicks(), 0) << "not started";
  delay->startWithTarget(sprite.get());
  animate->startWithTarget(sprite.get());
  EXPECT_EQ(animate->quietTicks(), 0) << "no picture shown yet";
  delay->step(0.2);
  animate->step(0.02);
  // 0.2 s of the 0.5 s delay is spent, which leaves 0.3 s; the animation is 0.02 s into a picture
  // of 0.1 s, which leaves 0.08 s.
  EXPECT_EQ(delay->quietTicks(), engine::secondsToTicks(0.3) - 1);
  EXPECT_EQ(animate->quietTicks(), engine::secondsToTicks(0.08) - 1);
  animate->step(0.08);
  EXPECT_EQ(sprite->pictureName(), "a") << "the first picture lasts its whole share";
  EXPECT_EQ(animate->quietTicks(), 0) << "the next tick shows the second picture";
  animate->step(0.01);
  EXPECT_EQ(sprite->pictureName(), "b");
  // At 0.11 s of 0.2 s no third picture is to come, so the next event is the end of the action,
  // 0.09 s away.
  EXPECT_EQ(animate->quietTicks(), engine::secondsToTicks(0.09) - 1) << "the last picture stays to the end";
  delay->step(0.3);
  EXPECT_TRUE(delay->isDone());
  EXPECT_EQ(delay->quietTicks(), 0);
  EXPECT_EQ(engine::ScaleTo::create(1.0, 2.0f)->quietTicks(), 0) << "changes something every step";
}

}  // namespace
