// Scroll views: the inner container's range, jumps and timed scrolls on the virtual clock, dragging
// with and without bounce, drags that start on a button, hits clipped to the view, and the switches.
#include "engine/scroll_view.h"

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/button.h"
#include "engine/input.h"
#include "widget_fixture.h"

namespace widget_test {
namespace {

using engine::Button;
using engine::Node;
using engine::Ref;
using engine::ScrollView;
using engine::Size;
using engine::TouchDriver;
using engine::Vec2;
using engine::Widget;

// A 400 x 300 view at (100, 100) over 400 x 1000 of content: the container's y runs from -700 (top
// shown) to 0 (bottom shown).
class ScrollViewTest : public WidgetTest {
 protected:
  // The base SetUp runs first because the rest uses scene_ and director(). Growing the container
  // to 1000 high puts its y at 300 - 1000 = -700, which is the state each test starts from unless
  // it jumps first.
  void SetUp() override {
    WidgetTest::SetUp();
    list_ = ScrollView::create();
    list_->setContentSize({400, 300});
    list_->setPosition(100, 100);
    list_->setInnerContainerSize({400, 1000});
    scene_->addChild(list_);
    director().stepFrame();
  }

  // Moving towards the bottom of the content raises this value, so a finger that moves up by 50
  // adds 50 to it.
  float innerY() const { return list_->getInnerContainerPosition().y; }

  // A button at a point of the content (container space), recording its events.
  Ref<Button> buttonAt(Vec2 contentPoint) {
    // The position is in content space because addChild on the view hands the button to the inner
    // container. The button therefore moves with the content, and tests must convert its points to
    // world space again after a scroll.
    auto button = Button::create("Row.png");
    button->setPosition(contentPoint);
    button->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
      events_.push_back(type == Widget::TouchEventType::Ended       ? "ended"
                        : type == Widget::TouchEventType::Cancelled ? "cancelled"
                        : type == Widget::TouchEventType::Began     ? "began"
                                                                    : "moved");
    });
    list_->addChild(button);
    return button;
  }

  Ref<ScrollView> list_;
  // Event names in the order they arrived. A test that looks at a second gesture clears the list
  // in between.
  std::vector<std::string> events_;
};

TEST_F(ScrollViewTest, GrowingTheContainerShowsItsTop) {
  EXPECT_EQ(list_->getInnerContainerSize(), Size(400, 1000));
  EXPECT_EQ(innerY(), -700);
  EXPECT_EQ(list_->minInnerY(), -700);
  // Never smaller than the view.
  list_->setInnerContainerSize({100, 100});
  // The request for 100 x 100 is raised to the view's own 400 x 300 in both axes.
  EXPECT_EQ(list_->getInnerContainerSize(), Size(400, 300));
}

TEST_F(ScrollViewTest, JumpsShowEitherEnd) {
  list_->jumpToBottom();
  EXPECT_EQ(innerY(), 0);
  list_->jumpToTop();
  EXPECT_EQ(innerY(), -700);
}

// Lookups by tag and the child count go through to the inner container as well. The count is 1 for
// the single row, so the container itself is not counted as a child.
TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
  auto row = Node::create();
  list_->addChild(row, 280, 77);
  EXPECT_EQ(row->getParent(), list_->getInnerContainer());
  EXPECT_EQ(list_->getChildByTag(77), row.get());
  EXPECT_EQ(list_->getChildrenCount(), 1u);
}

// 2 s is 120 frames of 1/60 s. The checks at frames 60, 119 and 120 prove that the scroll is
// gradual, does not end early and lands exactly on -700.
TEST_F(ScrollViewTest, ScrollToTopTakesItsDurationOnTheVirtualClock) {
  list_->jumpToBottom();
  list_->scrollToTop(2);
  stepFrames(60);
  EXPECT_LT(innerY(), 0);
  EXPECT_GT(innerY(), -700);
  stepFrames(59);
  EXPECT_GT(innerY(), -700);
  stepFrames(1);
  EXPECT_EQ(innerY(), -700);
  EXPECT_FALSE(list_->isAutoScrolling());
}

TEST_F(ScrollViewTest, ATouchOrAJumpStopsATimedScroll) {
  list_->jumpToBottom();
  list_->scrollToTop(2);
  stepFrames(30);
  press({300, 250});
  // Read after the press, since the press is what stops the scroll. The 120 frames that follow
  // outlast the 90 the scroll had left, so a scroll that merely paused would show up.
  const float held = innerY();
  EXPECT_FALSE(list_->isAutoScrolling());
  director().queueTouchEnded(0, {300, 250});
  stepFrames(120);
  EXPECT_EQ(innerY(), held);

  list_->scrollToTop(2);
  list_->jumpToBottom();
  // 150 frames is longer than the 2 s scroll, so a scroll that survived the jump would have left 0
  // by now.
  stepFrames(150);
  EXPECT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, ContentFollowsTheFingerAlongItsAxisOnly) {
  list_->jumpToBottom();
  // The finger moves 50 right and 120 down. Only the vertical part counts for this view, so y goes
  // from 0 to -120 and x stays 0.
  TouchDriver::drag({300, 300}, {350, 180}, 0.5);
  EXPECT_EQ(innerY(), -120);
  EXPECT_EQ(list_->getInnerContainerPosition().x, 0);

  // Without bounce the ends hold.
  TouchDriver::drag({300, 150}, {300, 390}, 0.5);
  // The finger moved up 240 from -120, which would give 120, but the range ends at 0. The next
  // drag would reach -980 and is held at -700 in the same way.
  EXPECT_EQ(innerY(), 0);
  list_->jumpToTop();
  TouchDriver::drag({300, 390}, {300, 110}, 0.5);
  EXPECT_EQ(innerY(), -700);
}

TEST_F(ScrollViewTest, BounceOverscrollsAtHalfSpeedAndSpringsBack) {
  list_->setBounceEnabled(true);
  list_->jumpToBottom();
  press({300, 150});
  moveTo({300, 250});
  // The content already rests at its end, 0, so the whole 100 of finger movement is overscroll and
  // counts half: 50.
  EXPECT_EQ(innerY(), 50);
  release({300, 250});
  EXPECT_GT(innerY(), 0);
  // kBounceBackSeconds is 0.3 s: 18 frames.
  stepFrames(18);
  EXPECT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, HorizontalViewsScrollSideways) {
  auto strip = ScrollView::create();
  strip->setDirection(ScrollView::Direction::Horizontal);
  strip->setContentSize({568, 158});
  strip->setInnerContainerSize({1000, 158});
  strip->setPosition(0, 500);
  scene_->addChild(strip);
  director().stepFrame();
  EXPECT_EQ(strip->getInnerContainerPosition().x, 0);
  TouchDriver::drag({400, 550}, {250, 600}, 0.5);
  // The finger moves 150 left and 50 up, and only x follows. The far end is view width minus
  // content width, 568 - 1000 = -432.
  EXPECT_EQ(strip->getInnerContainerPosition(), Vec2(-150, 0));
  strip->jumpToRight();
  EXPECT_EQ(strip->getInnerContainerPosition().x, 568 - 1000);
}

TEST_F(ScrollViewTest, ButtonsOutsideTheViewCannotBeTapped) {
  list_->jumpToBottom();
  // Content y 400 is 100 above the view's top edge while the bottom is shown.
  auto hidden = buttonAt({200, 400});
  TouchDriver::tap(hidden->convertToWorldSpace({32, 32}));
  EXPECT_TRUE(events_.empty());

  // With the container at -300 the button's content y of 400 becomes 100 in the view, inside its
  // height of 300. The tap point is converted again because the button has moved.
  list_->setInnerContainerPosition({0, -300});
  TouchDriver::tap(hidden->convertToWorldSpace({32, 32}));
  EXPECT_EQ(events_, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsAndCancelsIt) {
  list_->jumpToBottom();
  auto row = buttonAt({200, 150});
  const Vec2 start = row->convertToWorldSpace({32, 32});
  // The button gets the touch first and reports "began". Once the finger has gone too far the view
  // takes over, so the last event must be "cancelled" and not "ended".
  TouchDriver::drag(start, start - Vec2(0, 100), 0.5);
  EXPECT_EQ(innerY(), -100);
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_.front(), "began");
  EXPECT_EQ(events_.back(), "cancelled");

  // A small wobble stays a tap.
  events_.clear();
  const Vec2 now = row->convertToWorldSpace({32, 32});
  press(now);
  // Moves by exactly the limit, which still counts as a tap: the content stays at -100 and the
  // button reports "ended". Only a longer move cancels.
  moveTo(now - Vec2(0, ScrollView::kChildCancelDistance));
  release(now - Vec2(0, ScrollView::kChildCancelDistance));
  EXPECT_EQ(innerY(), -100);
  EXPECT_EQ(events_.back(), "ended");
}

TEST_F(ScrollViewTest, ScrollTouchesOffKeepsTheContentButNotTheButtons) {
  list_->jumpToBottom();
  auto row = buttonAt({200, 150});
  list_->setTouchEnabled(false);
  TouchDriver::drag({300, 300}, {300, 200}, 0.5);
  EXPECT_EQ(innerY(), 0);
  const Vec2 start = row->convertToWorldSpace({32, 32});
  // The same drag begun on the button must not scroll either. As the content has not moved, start
  // is still a point on the button for the tap below.
  TouchDriver::drag(start, start - Vec2(0, 100), 0.5);
  EXPECT_EQ(innerY(), 0);
  TouchDriver::tap(start);
  EXPECT_EQ(events_.back(), "ended");
}

TEST_F(ScrollViewTest, DisabledViewNeitherScrollsNorLetsItsButtonsAct) {
  list_->jumpToBottom();
  auto row = buttonAt({200, 150});
  list_->setEnabled(false);
  TouchDriver::drag({300, 300}, {300, 200}, 0.5);
  TouchDriver::tap(row->convertToWorldSpace({32, 32}));
  EXPECT_EQ(innerY(), 0);
  EXPECT_TRUE(events_.empty());
  // Enabling the view again is enough for the button to work. The list holds just one "began" and
  // "ended" pair, so nothing was kept from the tap made while disabled.
  list_->setEnabled(true);
  TouchDriver::tap(row->convertToWorldSpace({32, 32}));
  EXPECT_EQ(events_, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ScrollViewTest, ReportsItsOwnTouchBegan) {
  int began = 0;
  list_->addTouchEventListener([&](Widget* sender, Widget::TouchEventType type) {
    EXPECT_EQ(sender, list_.get());
    began += type == Widget::TouchEventType::Began ? 1 : 0;
  });
  TouchDriver::tap({300, 250});
  // The view spans y 100 to 400, so a tap at 450 misses it and the count stays at 1.
  TouchDriver::tap({300, 450});  // above the view
  EXPECT_EQ(began, 1);
}

TEST_F(ScrollViewTest, ActionsMayMoveTheInnerContainer) {
  list_->jumpToTop();
  // 2.5 s is 150 frames. The target of -108 lies within -700 to 0, and the view leaves the
  // position to the action.
  list_->getInnerContainer()->runAction(engine::MoveTo::create(2.5, {0, -108}));
  stepFrames(150);
  EXPECT_EQ(innerY(), -108);
}

}  // namespace
}  // namespace widget_test
