// Actions run through nodes and the real director: re-arming chains keep their period, stopping and
// removal from inside callbacks, and the running-action count the game uses as a busy lock.
#include <functional>
#include <memory>
#include <vector>

#include "actions_test_support.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace {

using engine::Ref;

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
    director().stepFrame();
  }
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
    return engine::CallFunc::create([this, id] { marks_.push_back({id, frame()}); });
  }

  struct Mark {
    int id;
    std::uint64_t frame;
    bool operator==(const Mark&) const = default;
  };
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
  stepFrames(12100);
  EXPECT_EQ(chain.remaining, 0);
  EXPECT_EQ(chain.lastFrame - armedOn, 12000u);
}

TEST_F(ActionsOnStage, ARearmedChainOfPartsKeepsItsPeriod) {
  // A lift-like trip: a 1.25 s move, a callback, a 0.75 s stop: 120 frames per trip.
  Rearming chain{node_.get(),
                 [this] {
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
  EXPECT_EQ(chain.lastFrame - armedOn, 190u);
}

TEST_F(ActionsOnStage, TheRunningActionCountIsABusyLockUntilTheLastFrame) {
  node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::FadeTo::create(0.25, 150)));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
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
  EXPECT_EQ(marks_.back().frame, start + 1);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsOnStage, ACallbackThatRemovesItsOwnNodeEndsTheSequence) {
  const engine::WeakRef<engine::Node> weak = node_;
  engine::Node* node = node_.get();
  node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), mark(1),
                                            engine::CallFunc::create([node] { node->removeFromParent(); }),
                                            mark(2), engine::MoveBy::create(0.5, {10, 0}), mark(3)));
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
  for (int i = 0; i < 12; ++i) {
    director().stepFrame();
    shown.push_back(sprite->pictureName());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f0", "f0", "f0", "f0", "f0", "f1", "f1", "f1", "f1", "f1", "f1"}));
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
