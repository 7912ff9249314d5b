// Touch and key dispatch: topmost first by drawing order, swallowing, claiming without swallowing,
// disabled and paused listeners, the global input switch, the Back key on release, and the TouchDriver.
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/input.h"

namespace core_test {
namespace {

using engine::Node;
using engine::Ref;
using engine::Touch;
using engine::TouchDriver;
using engine::TouchListener;
using engine::Vec2;

class InputTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene_ = runScene();
  }

  // A listener that records "<name> <phase>" and claims when asked to.
  Ref<TouchListener> listen(Node& node, const std::string& name, bool claim, bool swallow = false) {
    // The lambdas take name and claim by value because the node keeps the listener, and so the
    // callbacks, long after this call returns. The events go to the fixture, so several listeners
    // share one log and its order shows who was called first.
    auto l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this, name, claim](Touch&) {
      events_.push_back(name + " began");
      // The returned value is the claim: a listener that answers false hears "began" and nothing
      // more of that touch.
      return claim;
    };
    l->onTouchMoved = [this, name](Touch&) { events_.push_back(name + " moved"); };
    l->onTouchEnded = [this, name](Touch&) { events_.push_back(name + " ended"); };
    l->onTouchCancelled = [this, name](Touch&) { events_.push_back(name + " cancelled"); };
    node.addTouchListener(l);
    return l;
  }

  // Nodes added with the same depth lie in order of arrival, so the latest one is on top.
  Ref<Node> addNode(int z) {
    auto node = Node::create();
    scene_->addChild(node, z);
    return node;
  }

  Ref<engine::Scene> scene_;
  std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

// No listener claims here, so the touch passes through the whole tree and the log shows the full
// dispatch order.
TEST_F(InputTest, TopmostFirstByDrawingOrder) {
  auto back = Node::create(), front = Node::create(), under = Node::create(), over = Node::create();
  // The front node is added before the back one on purpose: if arrival alone decided, the order
  // would come out reversed.
  scene_->addChild(front, 5);
  scene_->addChild(back, 0);
  back->addChild(over, 2);
  back->addChild(under, -1);
  // Drawn: scene, under (negative depth, before its parent), back, over, front.
  for (auto [node, name] : {std::pair<Node*, const char*>{scene_.get(), "scene"}, {back.get(), "back"},
                            {front.get(), "front"}, {under.get(), "under"}, {over.get(), "over"}}) {
    listen(*node, name, false);
  }
  // Dispatch is the drawing order read backwards. A negative depth puts a child below its own
  // parent, which is why "under" hears the touch after "back" but still before the scene.
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"front began", "over began", "back began", "under began", "scene began"}));

  // Global depth lifts a node above the whole tree.
  events_.clear();
  // Global depth is compared before the place in the tree, so 1 beats even the local depth 5 of
  // the front node. The other four keep their order among themselves.
  under->setGlobalZOrder(1);
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"under began", "front began", "over began", "back began", "scene began"}));
}

// At equal depth the node added later is drawn on top and is asked first.
TEST_F(InputTest, EqualDepthsByArrivalAndReSorting) {
  auto first = addNode(3), second = addNode(3);
  listen(*first, "first", false);
  listen(*second, "second", false);
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"second began", "first began"}));
  events_.clear();
  // Raising the first node from 3 to 4 must reorder the siblings before the next touch, without
  // the node being removed and added again.
  first->setLocalZOrder(4);
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"first began", "second began"}));
}

TEST_F(InputTest, ASwallowingClaimStopsTheTouch) {
  auto bottom = addNode(0), top = addNode(1);
  // The bottom listener would claim as well, so its absence from the log can only come from the
  // swallowing above it.
  listen(*top, "top", true, true);
  listen(*bottom, "bottom", true);
  // A drag of 1/60 second has a single frame of moves, hence exactly one "moved" between "began"
  // and "ended".
  TouchDriver::drag({0, 0}, {10, 0}, 1.0 / 60);
  EXPECT_EQ(events_, (Events{"top began", "top moved", "top ended"}));
}

// The swallow flag has to be read after the began handler returns. Read before the call it would
// still be false, and the bottom listener would hear the touch too.
TEST_F(InputTest, SwallowingSetInsideBeganCountsForThatTouch) {
  auto bottom = addNode(0), top = addNode(1);
  auto l = listen(*top, "top", true, false);
  auto recorded = l->onTouchBegan;
  // The recording handler is copied first, since this assignment replaces it. The listener is
  // captured as a raw pointer because a counted reference inside its own callback would be a cycle
  // that never frees it.
  l->onTouchBegan = [l = l.get(), recorded](Touch& t) {
    l->setSwallowTouches(true);
    return recorded(t);
  };
  listen(*bottom, "bottom", true);
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"top began", "top ended"}));
}

TEST_F(InputTest, AClaimWithoutSwallowingLetsLowerListenersClaimToo) {
  // Depth 20 lies over 19, so the panel is asked first. Both claim without swallowing and both get
  // the end, in the same order as the beginning. The scene hears the touch but declines it, so it
  // has no "ended".
  auto panel = addNode(20), popup = addNode(19);
  listen(*panel, "panel", true);
  listen(*popup, "popup", true);
  listen(*scene_, "scene", false);
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"panel began", "popup began", "scene began", "panel ended", "popup ended"}));
}

// Three ways to be silent, each undone later to show that the listener itself survived.
TEST_F(InputTest, DisabledPausedAndOffStageListenersHearNothing) {
  auto disabled = addNode(0), paused = addNode(0), gone = addNode(0);
  auto d = listen(*disabled, "disabled", true);
  listen(*paused, "paused", true);
  listen(*gone, "gone", true);
  d->setEnabled(false);
  paused->pause();
  // Passing false skips the cleanup, so the listener stays attached and works again once the node
  // is back on stage.
  gone->removeFromParentAndCleanup(false);
  TouchDriver::tap({1, 1});
  EXPECT_TRUE(events_.empty());
  d->setEnabled(true);
  paused->resume();
  // All three nodes have depth 0, so coming back last puts this one on top. That is why "gone"
  // leads the second log although it was created last and removed in between.
  scene_->addChild(gone);
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"gone began", "paused began", "disabled began", "gone ended", "paused ended",
                             "disabled ended"}));
}

TEST_F(InputTest, TheGlobalSwitchDropsNewTouchesAndCancelsClaimedOnes) {
  listen(*scene_, "scene", true);
  // A touch that arrives while input is off is dropped, not kept for later: nothing of this tap
  // shows up once input is on again.
  director().setInputEnabled(false);
  TouchDriver::tap({1, 1});
  EXPECT_TRUE(events_.empty());
  director().setInputEnabled(true);
  director().queueTouchBegan(0, {1, 1});
  director().stepFrame();
  // The scene has claimed finger 0 by now. Switching off must end that claim with a cancel, or the
  // listener would wait for an end that never comes. The queued move and end are then dropped.
  director().setInputEnabled(false);
  director().queueTouchMoved(0, {2, 2});
  director().queueTouchEnded(0, {2, 2});
  director().stepFrame();
  director().setInputEnabled(true);
  director().stepFrame();
  EXPECT_EQ(events_, (Events{"scene began", "scene cancelled"}));
}

TEST_F(InputTest, AHandlerSwitchingInputOffDropsTheRestOfTheQueue) {
  auto l = listen(*scene_, "scene", true);
  auto recorded = l->onTouchBegan;
  // Input goes off in the middle of dispatch, while the handler still returns its claim. The claim
  // is therefore cancelled, and the end that the tap sends afterwards is not delivered.
  l->onTouchBegan = [recorded](Touch& t) {
    engine::Director::instance().setInputEnabled(false);
    return recorded(t);
  };
  TouchDriver::tap({1, 1});
  EXPECT_EQ(events_, (Events{"scene began", "scene cancelled"}));
}

TEST_F(InputTest, ARemovedClaimerGetsNoMoreOfItsTouch) {
  auto popup = Node::create();
  scene_->addChild(popup);
  listen(*popup, "popup", true);
  director().queueTouchBegan(0, {1, 1});
  director().stepFrame();
  // The frame before this line let the popup claim the touch. Removal takes it out of the touch
  // silently, with neither "ended" nor "cancelled".
  popup->removeFromParent();
  director().queueTouchEnded(0, {1, 1});
  director().stepFrame();
  EXPECT_EQ(events_, (Events{"popup began"}));
}

TEST_F(InputTest, ASecondBeganOfTheSameFingerCancelsTheFirst) {
  listen(*scene_, "scene", true);
  // All three events wait in one queue and are handled in order within one frame. Finger 3 goes
  // down twice without an end, so the first touch is cancelled before the second begins, and the
  // mishap is logged once.
  director().queueTouchBegan(3, {1, 1});
  director().queueTouchBegan(3, {2, 2});
  director().queueTouchEnded(3, {2, 2});
  director().stepFrame();
  EXPECT_EQ(events_, (Events{"scene began", "scene cancelled", "scene began", "scene ended"}));
  EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(InputTest, BackKeyIsSeenOnRelease) {
  std::vector<std::string> keys;
  auto menu = Node::create();
  scene_->addChild(menu);
  auto listener = engine::KeyListener::create();
  listener->onKeyPressed = [&](engine::KeyCode k) { keys.push_back(k == engine::KeyCode::Back ? "press back" : "?"); };
  listener->onKeyReleased = [&](engine::KeyCode k) {
    keys.push_back(k == engine::KeyCode::Back ? "release back" : "?");
  };
  menu->addKeyListener(listener);
  TouchDriver::pressBack();
  EXPECT_EQ(keys, (std::vector<std::string>{"press back", "release back"}));
  // Disabled (as every screen's is for its first second), and with input off, it hears nothing.
  listener->setEnabled(false);
  TouchDriver::pressBack();
  listener->setEnabled(true);
  // The listener is enabled again before this, so its silence here comes from the global switch
  // alone. The count stays at the two entries of the first press.
  director().setInputEnabled(false);
  TouchDriver::pressBack();
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(InputTest, TapNodeHitsTheCentreOfTheNodeInWorldSpace) {
  auto layer = engine::Layer::create();
  layer->setPosition(0, 54);
  layer->setScale(0.9f);
  scene_->addChild(layer);
  auto button = engine::Sprite::create();
  // The sprite has no picture, so its size is given by hand.
  button->setContentSize({80, 40});
  button->setPosition(100, 200);
  layer->addChild(button);
  bool hit = false;
  Vec2 where;
  auto l = TouchListener::create();
  l->onTouchBegan = [&](Touch& t) {
    where = t.getLocation();
    // The box of a node is in its parent's space, so the world point is first taken into the
    // layer's space. Comparing world coordinates with the box would miss under the layer's offset
    // and scale.
    hit = button->getBoundingBox().containsPoint(layer->convertToNodeSpace(t.getLocation()));
    return false;
  };
  layer->addTouchListener(l);
  TouchDriver::tapNode(*button);
  EXPECT_TRUE(hit);
  // 320 + 0.9 * (100 - 320), 622 + 0.9 * (200 - 568)
  EXPECT_NEAR(where.x, 122, 1e-3);
  EXPECT_NEAR(where.y, 290.8, 1e-3);
}

TEST_F(InputTest, DragMovesEveryFrameAndEndsOnTime) {
  std::vector<Touch> moves;
  Touch ended;
  auto l = TouchListener::create();
  l->onTouchBegan = [](Touch&) { return true; };
  // Touches are copied because the handler gets only a reference.
  l->onTouchMoved = [&](Touch& t) { moves.push_back(t); };
  l->onTouchEnded = [&](Touch& t) { ended = t; };
  scene_->addTouchListener(l);
  const std::uint64_t start = director().frameCount();
  // Half a second is 30 frames, and 300 units over 30 frames is 10 a frame, so the first move
  // lands on x = 10. The end shares the frame of the last move, which makes 31 frames in all and
  // not 32.
  TouchDriver::drag({0, 100}, {300, 100}, 0.5);
  EXPECT_EQ(director().frameCount() - start, 31u);  // the began frame, then 30 frames of moves
  ASSERT_EQ(moves.size(), 30u);
  EXPECT_EQ(moves[0].location, Vec2(10, 100));
  EXPECT_EQ(moves[1].previousLocation, Vec2(10, 100));
  EXPECT_EQ(moves.back().location, Vec2(300, 100));
  EXPECT_EQ(ended.location, Vec2(300, 100));
  EXPECT_EQ(ended.startLocation, Vec2(0, 100));
}

TEST_F(InputTest, AListenerBelongsToOneNode) {
  auto a = Node::create(), b = Node::create();
  auto l = TouchListener::create();
  a->addTouchListener(l);
  // The second node is refused with one log line and the first stays the owner. Removing the
  // listener from its node clears the owner again.
  b->addTouchListener(l);
  EXPECT_EQ(l->getOwner(), a.get());
  EXPECT_EQ(logLines().size(), 1u);
  a->removeTouchListener(l.get());
  EXPECT_EQ(l->getOwner(), nullptr);
  EXPECT_TRUE(a->touchListeners().empty());
}

}  // namespace
}  // namespace core_test
