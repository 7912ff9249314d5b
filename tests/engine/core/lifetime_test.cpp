// Lifetime under removal from callbacks: schedules, actions and touch handlers that remove their own
// node, its parent or replace the scene. Under ASan any touch of freed memory fails these tests; the
// weak handles check that everything removed is freed at the end of the frame, and not before.
#include <functional>
#include <memory>

#include "core_fixture.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "support/row_name.h"

namespace core_test {
namespace {

using engine::Node;
using engine::Ref;
using engine::WeakRef;

// Runs a scene holding a parent and its child, and keeps weak handles to those two, so that the
// tree is their owner and an expired handle proves the engine let them go. The tests hang
// schedules, actions or touch listeners on the child, step frames, and then look at the handles
// and at the counts in a CountingAction record. A test must drop its own strong references before
// it expects anything to be freed.
class LifetimeTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene_ = runScene();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene_->addChild(parent);
    // The local strong pointers end with SetUp(), so from here on the scene graph alone keeps both
    // nodes alive.
    parent_ = parent;
    child_ = child;
  }
  // The strong reference from lock() is gone when this returns. The raw pointer is good only while
  // something else owns the node, and is null once the node is freed.
  Node* child() const { return child_.lock().get(); }
  Node* parent() const { return parent_.lock().get(); }

  // A strong handle: reset it before expecting the scene itself to be freed.
  Ref<engine::Scene> scene_;
  WeakRef<Node> parent_;
  WeakRef<Node> child_;
};

// What a callback removes.
enum class Victim { OwnNode, Parent, WholeTree };

struct RemovalCase {
  const char* name;
  Victim victim;
};

class RemovalFromCallbackTest : public LifetimeTest, public testing::WithParamInterface<RemovalCase> {
 protected:
  // Removes the victim, then keeps using the node and its captures as a callback would.
  void removeVictimAndCarryOn(Node& self, const std::shared_ptr<int>& captured) {
    // OwnNode leaves the parent on stage. The other two take the child off as part of a larger
    // subtree, while the child still hangs on its parent.
    switch (GetParam().victim) {
      case Victim::OwnNode: self.removeFromParent(); break;
      case Victim::Parent: self.getParent()->removeFromParent(); break;
      case Victim::WholeTree: scene_->removeAllChildren(); break;
    }
    // Removal takes effect at once, even though the memory stays until the frame ends.
    EXPECT_FALSE(self.isRunning());
    // Reads the capture and writes to the node after the removal. Both would be touches of freed
    // memory if removal destroyed the running callback or its node straight away.
    self.setTag(*captured);
    EXPECT_FALSE(child_.expired()) << "freed before the end of the frame";
  }

};

TEST_P(RemovalFromCallbackTest, FromASchedule) {
  auto captured = std::make_shared<int>(7);
  int calls = 0;
  child()->schedule(
      [this, captured, &calls](float) {
        ++calls;
        removeVictimAndCarryOn(*child(), captured);
      },
      "k");
  // A later schedule of the removed subtree in the same frame must not fire.
  child()->scheduleOnce([](float) { ADD_FAILURE() << "fired after removal"; }, 0, "later");
  // Without this the test's own reference would keep the int alive and hide a callback destroyed
  // while it runs.
  captured.reset();
  director().stepFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(child_.expired());
}

TEST_P(RemovalFromCallbackTest, FromInsideAnActionStep) {
  auto record = std::make_shared<CountingAction::Record>();
  // Ten seconds cannot pass in the one frame stepped below, so a stop() can come only from the
  // removal, not from the action finishing.
  auto action = CountingAction::create(10.0, record);
  auto captured = std::make_shared<int>(7);
  action->onStep = [this, captured] { removeVictimAndCarryOn(*child(), captured); };
  WeakRef<engine::Action> weakAction = action;
  child()->runAction(action);
  auto laterRecord = std::make_shared<CountingAction::Record>();
  child()->runAction(CountingAction::create(10.0, laterRecord));
  // The test gives up the action and the int, so the node's hold on the action is what keeps both
  // alive during the step.
  action.reset();
  captured.reset();
  director().stepFrame();
  // stop() came once, after the step returned; the later action never stepped.
  EXPECT_EQ(record->steps, 1);
  EXPECT_EQ(record->stops, 1);
  EXPECT_EQ(laterRecord->steps, 0);
  EXPECT_TRUE(child_.expired());
  EXPECT_TRUE(weakAction.expired());
}

TEST_P(RemovalFromCallbackTest, FromARealSequenceCallback) {
  auto captured = std::make_shared<int>(7);
  child()->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5),
      engine::CallFunc::create([this, captured] { removeVictimAndCarryOn(*child(), captured); }),
      engine::CallFunc::create([] { ADD_FAILURE() << "ran after its node was cleaned up"; })));
  captured.reset();
  // The delay of 0.5 s is 30 frames at 60 per second, so after 29 the callback is still one frame
  // away.
  stepFrames(29);
  // The callback would have set the tag to 7, so an unset tag shows it has not run early.
  EXPECT_EQ(child()->getTag(), Node::kNoTag);
  director().stepFrame();
  EXPECT_TRUE(child_.expired());
}

TEST_P(RemovalFromCallbackTest, FromATouchHandler) {
  child()->setContentSize({100, 100});
  auto captured = std::make_shared<int>(7);
  auto listener = engine::TouchListener::create();
  listener->onTouchBegan = [this, captured](engine::Touch&) {
    removeVictimAndCarryOn(*child(), captured);
    // Accepts the touch, so the ended event queued later has a claimant that must have been
    // forgotten by then.
    return true;
  };
  listener->onTouchEnded = [](engine::Touch&) { ADD_FAILURE() << "ended reached a removed node"; };
  child()->addTouchListener(listener);
  // The listener below, on the parent, is called only while the parent is still on stage.
  auto below = engine::TouchListener::create();
  below->onTouchBegan = [this](engine::Touch&) {
    EXPECT_TRUE(parent()->isRunning()) << "began reached a removed node";
    return false;
  };
  parent()->addTouchListener(below);
  WeakRef<engine::TouchListener> weakListener = listener;
  listener.reset();
  below.reset();
  captured.reset();
  director().queueTouchBegan(0, {50, 50});
  director().stepFrame();
  // Queued after the frame that removed the node, when the child has already been freed.
  director().queueTouchEnded(0, {50, 50});
  director().stepFrame();
  EXPECT_TRUE(child_.expired());
  EXPECT_TRUE(weakListener.expired());
}

TEST_P(RemovalFromCallbackTest, KeptAliveUntilTheEndOfTheFrame) {
  // Removed in a schedule; an action of the scene, stepped later in the same frame, still sees it alive.
  auto captured = std::make_shared<int>(1);
  bool sawAlive = false;
  child()->scheduleOnce([this, captured](float) { removeVictimAndCarryOn(*child(), captured); }, 0, "k");
  auto witness = CountingAction::create(1.0, std::make_shared<CountingAction::Record>());
  // The flag starts false, so the test also fails if the witness is never stepped. It sits on the
  // scene because none of the three victims removes the scene itself.
  witness->onStep = [this, &sawAlive] { sawAlive = !child_.expired(); };
  scene_->runAction(witness);
  director().stepFrame();
  EXPECT_TRUE(sawAlive);
  EXPECT_TRUE(child_.expired());
}

INSTANTIATE_TEST_SUITE_P(Victims, RemovalFromCallbackTest,
                         testing::Values(RemovalCase{"own_node", Victim::OwnNode},
                                         RemovalCase{"parent", Victim::Parent},
                                         RemovalCase{"whole_tree", Victim::WholeTree}),
                         testing_support::rowName);

TEST_F(LifetimeTest, ReplacingTheSceneFromACallbackFreesTheOldOneNextFrame) {
  WeakRef<engine::Scene> oldScene = scene_;
  auto next = engine::Scene::create();
  int firings = 0;
  auto record = std::make_shared<CountingAction::Record>();
  // Far longer than the two frames stepped, so the single stop() counted below comes from the old
  // scene being torn down.
  child()->runAction(CountingAction::create(100.0, record));
  child()->schedule(
      [&, next](float) {
        ++firings;
        director().replaceScene(next);
      },
      "k");
  // Leaves the director's hold on the scene as the one that matters.
  scene_.reset();
  director().stepFrame();  // the callback asks for the replacement
  EXPECT_EQ(firings, 1);
  // The request is deferred: the scene whose callback is running must outlive that callback.
  EXPECT_FALSE(oldScene.expired());
  director().stepFrame();  // the replacement happens; the old scene's work stops
  // The schedule fires every frame, so a count still at 1 shows that the swap comes before the old
  // scene's schedules would run again.
  EXPECT_EQ(firings, 1);
  EXPECT_EQ(record->stops, 1);
  EXPECT_EQ(director().getRunningScene(), next.get());
  EXPECT_TRUE(oldScene.expired());
  EXPECT_TRUE(child_.expired());
}

TEST_F(LifetimeTest, AnActionReplacingTheSceneAndStoppingItselfIsStoppedOnce) {
  auto record = std::make_shared<CountingAction::Record>();
  auto action = CountingAction::create(100.0, record);
  action->onStep = [this] {
    director().replaceScene(engine::Scene::create());
    // Stops the very action that is being stepped. The scene change in the next frame is a second
    // reason to stop it, and must not lead to a second stop().
    child()->stopAllActions();
  };
  child()->runAction(action);
  action.reset();
  director().stepFrame();
  EXPECT_EQ(record->stops, 1);
  director().stepFrame();
  EXPECT_EQ(record->stops, 1);
  EXPECT_EQ(record->steps, 1);
}

TEST_F(LifetimeTest, CleanupBreaksACycleThroughACallback) {
  // A callback that holds its own node would keep it alive for ever; removal drops the callback.
  auto self = child()->shared_from_this();
  self->schedule([self](float) {}, 1.0f, "cycle");
  auto listener = engine::TouchListener::create();
  listener->onTouchBegan = [self](engine::Touch&) { return false; };
  self->addTouchListener(listener);
  self->runAction(engine::Sequence::create(engine::DelayTime::create(5),
                                           engine::CallFunc::create([self] { self->setTag(1); })));
  self->removeFromParent();
  // With the outside references gone, one cycle left unbroken by the removal would be enough to
  // keep the node alive.
  self.reset();
  listener.reset();
  director().stepFrame();
  EXPECT_TRUE(child_.expired());
}

TEST_F(LifetimeTest, ANodeNeverAddedIsReleased) {
  WeakRef<Node> weak;
  WeakRef<engine::Action> weakAction;
  {
    auto loose = engine::Sprite::create("nowhere.png");
    loose->addChild(Node::create());
    loose->schedule([](float) {}, 1.0f, "k");
    auto action = engine::MoveBy::create(1.0, {10, 0});
    weakAction = action;
    loose->runAction(action);
    loose->addTouchListener(engine::TouchListener::create());
    weak = loose;
  }
  // No frame has been stepped: a node that was never on stage is freed with its last reference,
  // together with its action, and does not wait for the end of a frame.
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(weakAction.expired());
}

TEST_F(LifetimeTest, AListenerHeldElsewhereForgetsItsDeadOwner) {
  auto listener = engine::TouchListener::create();
  {
    auto owner = Node::create();
    owner->addTouchListener(listener);
    EXPECT_EQ(listener->getOwner(), owner.get());
  }
  // The listener outlives the node, so it must report null and not a dangling pointer.
  EXPECT_EQ(listener->getOwner(), nullptr);
}

TEST_F(LifetimeTest, RemovedWithoutCleanupTheActionsWaitAndResume) {
  auto record = std::make_shared<CountingAction::Record>();
  child()->runAction(CountingAction::create(1.0, record));
  stepFrames(30);
  // Removal drops the tree's reference, so this one has to keep the parent, and the child under
  // it, alive until they are added again.
  auto keep = parent()->shared_from_this();
  keep->removeFromParentAndCleanup(false);
  stepFrames(50);
  // The 50 frames off stage add no steps: the count stays at the 30 made before the removal.
  EXPECT_EQ(record->steps, 30);
  EXPECT_EQ(child()->getNumberOfRunningActions(), 1u);
  scene_->addChild(keep);
  stepFrames(30);
  // One second is 60 steps, 30 before the removal and 30 after the return, so the action went on
  // where it stood and did not start again.
  EXPECT_EQ(record->steps, 60);
  EXPECT_EQ(record->stops, 1);
  EXPECT_EQ(child()->getNumberOfRunningActions(), 0u);
}

TEST_F(LifetimeTest, ResetFreesTheRunningScene) {
  WeakRef<engine::Scene> weakScene = scene_;
  scene_.reset();
  // Frees the scene during the call itself, as no frame is stepped before the checks.
  director().reset();
  EXPECT_TRUE(weakScene.expired());
  EXPECT_TRUE(child_.expired());
}

}  // namespace
}  // namespace core_test
