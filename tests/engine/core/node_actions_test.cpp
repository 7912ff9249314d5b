// Actions on nodes: when they start and finish, the busy count, tags, stopping, and waiting while the
// node is paused or off-stage.
#include "core_fixture.h"
#include "engine/actions.h"

namespace core_test {
namespace {

using engine::Node;
using engine::Ref;
using Record = CountingAction::Record;

class NodeActionsTest : public StagedNodeTest {
 protected:
  void SetUp() override {
    StagedNodeTest::SetUp();
    // Taken after the node is staged, so the tests count frames from their own start whatever the
    // setup used.
    base_ = director().frameCount();
  }
  std::uint64_t frameSinceBase() const { return director().frameCount() - base_; }

  std::uint64_t base_ = 0;
};

TEST_F(NodeActionsTest, StartsNextFrameAndFinishesOnItsLastFrame) {
  auto record = std::make_shared<Record>();
  node_->runAction(CountingAction::create(2.0, record));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);  // busy from the moment it is run
  EXPECT_EQ(record->starts, 0);
  director().stepFrame();
  EXPECT_EQ(record->starts, 1);
  EXPECT_EQ(record->steps, 1);
  // Two seconds are 120 frames: one has run and 118 more make 119, so the action is still busy.
  // The next frame is its last, and steps stays at 120 afterwards.
  stepFrames(118);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  director().stepFrame();
  EXPECT_EQ(record->doneFrame - base_, 120u);
  EXPECT_EQ(record->stops, 1);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  stepFrames(5);
  EXPECT_EQ(record->steps, 120);
}

TEST_F(NodeActionsTest, RealTimedActionsEndOnTheExactFrame) {
  std::uint64_t doneOn = 0;
  // The move covers 120 units in 120 frames, one a frame, so it stands at 60 halfway. The callback
  // runs in the very frame in which the move ends, not one later.
  node_->runAction(engine::Sequence::create(engine::MoveBy::create(2.0, {120, 0}),
                                            engine::CallFunc::create([&] { doneOn = frameSinceBase(); })));
  stepFrames(60);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 60);
  stepFrames(70);
  EXPECT_EQ(doneOn, 120u);
  EXPECT_EQ(node_->getPosition(), engine::Vec2(120, 0));
}

TEST_F(NodeActionsTest, AnActionRunFromACallbackStartsInTheNextFrame) {
  auto record = std::make_shared<Record>();
  // The schedule fires in frame 1, but the new action has to wait for frame 2. Its 60 frames
  // therefore end on frame 61.
  node_->scheduleOnce([&](float) { node_->runAction(CountingAction::create(1.0, record)); }, 0, "k");
  director().stepFrame();
  EXPECT_EQ(record->starts, 0);
  stepFrames(60);
  EXPECT_EQ(record->doneFrame - base_, 61u);
}

TEST_F(NodeActionsTest, TagsFindAndStop) {
  auto a = std::make_shared<Record>(), b = std::make_shared<Record>(), c = std::make_shared<Record>();
  auto first = CountingAction::create(5, a), second = CountingAction::create(5, b);
  auto third = CountingAction::create(5, c);
  first->setTag(5556);
  second->setTag(5556);
  third->setTag(7);
  node_->runAction(first);
  node_->runAction(second);
  node_->runAction(third);
  EXPECT_EQ(node_->getActionByTag(5556), first.get());
  EXPECT_EQ(node_->getActionByTag(engine::Action::kNoTag), nullptr);
  // The actions need a frame to start, because one that never started gets no stop call and the
  // sum of stops below would fall short.
  director().stepFrame();
  // Stopping by tag takes only the oldest match, which leaves the second action to be found under
  // the same tag.
  node_->stopActionByTag(5556);
  EXPECT_EQ(node_->getActionByTag(5556), second.get());
  node_->stopAllActionsByTag(5556);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  node_->stopAction(third.get());
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(a->stops + b->stops + c->stops, 3);
}

TEST_F(NodeActionsTest, StoppingBeforeTheStartCallsNoStop) {
  auto record = std::make_shared<Record>();
  node_->runAction(CountingAction::create(1, record));
  // A stop belongs to a start, so an action dropped before its first frame sees neither.
  node_->stopAllActions();
  director().stepFrame();
  EXPECT_EQ(record->starts, 0);
  EXPECT_EQ(record->stops, 0);
}

TEST_F(NodeActionsTest, PausedOrOffStageActionsWait) {
  auto record = std::make_shared<Record>();
  node_->runAction(CountingAction::create(1, record));
  stepFrames(10);
  node_->pause();
  stepFrames(10);
  node_->resume();
  auto offStage = Node::create();
  auto waiting = std::make_shared<Record>();
  offStage->runAction(CountingAction::create(1, waiting));
  stepFrames(50);
  // The frames are 10 running, 10 paused and 50 running, so one second of action ends on frame 70.
  EXPECT_EQ(record->doneFrame - base_, 70u);
  EXPECT_EQ(waiting->starts, 0);
  // The off-stage action has not even started by now, so it still has its full 60 frames to run.
  scene_->addChild(offStage);
  stepFrames(60);
  EXPECT_EQ(waiting->steps, 60);
}

TEST_F(NodeActionsTest, NullOrDoubleRunsAreRefused) {
  // Null and a repeated run are each refused with one log line, and the action already running is
  // left alone.
  EXPECT_EQ(node_->runAction(nullptr), nullptr);
  auto action = CountingAction::create(1, std::make_shared<Record>());
  node_->runAction(action);
  node_->runAction(action);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(logLines().size(), 2u);
}

}  // namespace
}  // namespace core_test
