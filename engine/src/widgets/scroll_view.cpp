// Scroll views: the content follows the finger (its own touches at once, touches that began on a widget
// inside once they have moved far enough), jumps and timed scrolls run on the view's own update.
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/virtual_time.h"

namespace engine {
namespace {

// Scrolls by moving an inner node behind a fixed window; its position is the scroll state. Zero is
// the left or bottom end, and view size minus content size, zero or negative, is the right or top
// end. The view's own touches and those passed on by child widgets share drag_ and go through
// beginDrag, followDrag and endDrag. Timed scrolls, including the return after overscroll, live in
// autoScroll_ and are advanced by update(). A new drag or a jump cancels a running timed scroll.
float easeOutCubic(float t) {
  const float inverse = 1 - t;
  return 1 - inverse * inverse * inverse;
}

// Position along one axis: inside [lo, 0] as it is; past an end only half the excess counts.
float damp(float wanted, float lo) {
  // With lo = -200, a wanted 40 becomes 20 and a wanted -260 becomes -230, so the content lags
  // behind the finger past either end.
  if (wanted > 0) return wanted / 2;
  if (wanted < lo) return lo + (wanted - lo) / 2;
  return wanted;
}

constexpr float kScrollBarWidth = 4;
constexpr Color4B kScrollBarColor{255, 255, 255, 128};

}  // namespace

Ref<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() : inner_(Node::create()) {
  // The base version is called by name because this class's addChild puts nodes into inner_, which
  // would make inner_ its own child.
  Node::addChild(inner_);
}

void ScrollView::onExit() {
  // A view removed in mid-drag forgets the drag, so a late move event finds nothing to follow.
  drag_ = {};
  Widget::onExit();
}

void ScrollView::setContentSize(Size viewSize) {
  Node::setContentSize(viewSize);
  // Passing the current inner size through again grows the content to fill a larger view and
  // brings its position back into range.
  setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  const Size view = getContentSize();
  const Size old = inner_->getContentSize();
  // The content is never smaller than the view on either axis.
  const Size grown{std::max(size.width, view.width), std::max(size.height, view.height)};
  inner_->setContentSize(grown);
  // Keep the content's top edge where it is: the container's origin moves down by what it grew.
  Vec2 position = inner_->getPosition();
  // With a view 300 high, content growing from 300 to 800 at y = 0 moves to y = -500, which is
  // exactly the new top end.
  position.y -= grown.height - old.height;
  inner_->setPosition(clampInner(position));
}

// Takes the position as given, without the clamping that scrollToPosition() does.
void ScrollView::setInnerContainerPosition(Vec2 position) { inner_->setPosition(position); }

// A view 400 wide with content 1000 wide gives -600. The cap at zero keeps the lower bound from
// passing the upper one, which std::clamp requires.
float ScrollView::minInnerX() const { return std::min(0.0f, getContentSize().width - getInnerContainerSize().width); }

float ScrollView::minInnerY() const {
  return std::min(0.0f, getContentSize().height - getInnerContainerSize().height);
}

Vec2 ScrollView::clampInner(Vec2 position) const {
  return {std::clamp(position.x, minInnerX(), 0.0f), std::clamp(position.y, minInnerY(), 0.0f)};
}

Vec2 ScrollView::dampedInner(Vec2 wanted) const { return {damp(wanted.x, minInnerX()), damp(wanted.y, minInnerY())}; }

void ScrollView::addChild(const Ref<Node>& child) { inner_->addChild(child); }

void ScrollView::addChild(const Ref<Node>& child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::addChild(const Ref<Node>& child, int localZOrder, int tag) {
  inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(const Ref<Node>& child, int localZOrder, std::string_view name) {
  inner_->addChild(child, localZOrder, name);
}

// ---- Jumps and timed scrolls ----

void ScrollView::jumpToTop() {
  // Without this, the next update would pull the content back onto the path of the timed scroll.
  // update() unschedules itself when it finds nothing active.
  autoScroll_ = {};
  inner_->setPositionY(minInnerY());
}

void ScrollView::jumpToBottom() {
  autoScroll_ = {};
  inner_->setPositionY(0);
}

void ScrollView::jumpToLeft() {
  autoScroll_ = {};
  inner_->setPositionX(0);
}

void ScrollView::jumpToRight() {
  autoScroll_ = {};
  inner_->setPositionX(minInnerX());
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  scrollToPosition({inner_->getPositionX(), minInnerY()}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  scrollToPosition({inner_->getPositionX(), 0}, seconds, attenuated);
}

void ScrollView::scrollToPosition(Vec2 innerPosition, float seconds, bool attenuated) {
  startAutoScroll(clampInner(innerPosition), seconds, attenuated);
}

void ScrollView::startAutoScroll(Vec2 to, float seconds, bool attenuated) {
  // Zero, negative and NaN durations all land here and move the content at once.
  if (!(seconds > 0)) {
    autoScroll_ = {};
    inner_->setPosition(to);
    return;
  }
  autoScroll_ = {true, attenuated, inner_->getPosition(), to, 0, floatSecondsToTicks(seconds)};
  scheduleUpdate();
}

void ScrollView::update(float dt) {
  if (!autoScroll_.active) {
    unscheduleUpdate();
    return;
  }
  autoScroll_.elapsedTicks += floatSecondsToTicks(dt);
  // Tested before the division below, so a duration that comes to zero ticks ends here. Setting
  // the exact target also leaves no rounding error in the final position.
  if (autoScroll_.elapsedTicks >= autoScroll_.durationTicks) {
    inner_->setPosition(autoScroll_.to);
    autoScroll_ = {};
    unscheduleUpdate();
    return;
  }
  const auto linear =
      static_cast<float>(static_cast<double>(autoScroll_.elapsedTicks) / static_cast<double>(autoScroll_.durationTicks));
  // Attenuated scrolls start fast and slow down: at half the time, 1 - 0.5^3 = 0.875 of the way is
  // done.
  const float t = autoScroll_.attenuated ? easeOutCubic(linear) : linear;
  inner_->setPosition(autoScroll_.from + (autoScroll_.to - autoScroll_.from) * t);
}

// ---- Drawing ----

void ScrollView::drawSnapshot(SnapshotCanvas& canvas) const {
  if (!scrollBar_) return;
  const Size view = getContentSize();
  const Size inner = getInnerContainerSize();
  const Vec2 at = getInnerContainerPosition();
  // A thin bar along the right edge (vertical) or the bottom edge (horizontal), as long as the visible
  // share of the content and placed where the view is.
  if (canScrollY() && inner.height > view.height) {
    // With a view 400 high and content 1000 high the bar is 160 long. At the top end, y = -600, it
    // starts at 240 and so reaches exactly 400.
    const float length = view.height * view.height / inner.height;
    const float y = -at.y / inner.height * view.height;
    canvas.fillRect(Rect(view.width - kScrollBarWidth, y, kScrollBarWidth, length), kScrollBarColor);
  }
  if (canScrollX() && inner.width > view.width) {
    const float length = view.width * view.width / inner.width;
    const float x = -at.x / inner.width * view.width;
    canvas.fillRect(Rect(x, 0, length, kScrollBarWidth), kScrollBarColor);
  }
}

std::optional<SnapshotClip> ScrollView::snapshotClip() const {
  const Size view = getContentSize();
  return SnapshotClip{{Rect(0, 0, view.width, view.height)}, false};
}

// ---- Dragging ----

bool ScrollView::allowsHitAt(Vec2 worldPoint) const {
  const Size view = getContentSize();
  return Rect(0, 0, view.width, view.height).containsPoint(convertToNodeSpace(worldPoint));
}

void ScrollView::beginDrag(const Touch& touch, bool scrollingAtOnce) {
  autoScroll_ = {};
  // The touch is kept in the view's own space, not that of the inner node, which moves during the
  // drag and would distort the distance.
  drag_ = {true, scrollingAtOnce, convertToNodeSpace(touch.location), inner_->getPosition()};
}

void ScrollView::followDrag(const Touch& touch) {
  // Measured from the start of the drag, not from the last event, so damping is applied once to
  // the total and does not build up from move to move.
  const Vec2 moved = convertToNodeSpace(touch.location) - drag_.startTouch;
  const Vec2 wanted{drag_.startInner.x + (canScrollX() ? moved.x : 0),
                    drag_.startInner.y + (canScrollY() ? moved.y : 0)};
  inner_->setPosition(bounce_ ? dampedInner(wanted) : clampInner(wanted));
}

void ScrollView::endDrag() {
  // Read before drag_ is cleared. A child touch that never became a scroll starts no return
  // movement.
  const bool wasScrolling = drag_.scrolling;
  drag_ = {};
  const Vec2 position = inner_->getPosition();
  const Vec2 inRange = clampInner(position);
  if (wasScrolling && !(inRange == position)) startAutoScroll(inRange, kBounceBackSeconds, true);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
  if (!isTouchEnabled() || !isInteractive()) return;
  switch (type) {
    case TouchEventType::Began:
      beginDrag(touch, false);
      break;
    case TouchEventType::Moved: {
      if (!drag_.tracking) break;
      if (!drag_.scrolling) {
        const Vec2 moved = convertToNodeSpace(touch.location) - drag_.startTouch;
        // Only axes that can scroll count: in a vertical list, a sideways swipe leaves the touch
        // with the child.
        const float along = std::max(canScrollX() ? std::fabs(moved.x) : 0.0f, canScrollY() ? std::fabs(moved.y) : 0.0f);
        // Once true it stays true until the drag ends, even if the finger returns to its starting
        // point.
        drag_.scrolling = along > kChildCancelDistance;
      }
      if (drag_.scrolling) {
        // The child drops its pressed look as the view takes over. The start point is not shifted,
        // so the content catches up at once with the distance already covered.
        sender->setHighlighted(false);
        followDrag(touch);
      }
      break;
    }
    case TouchEventType::Ended:
    case TouchEventType::Cancelled:
      if (drag_.tracking) endDrag();
      break;
  }
}

bool ScrollView::onTouchBegan(Touch& touch) {
  // The base widget decides first; if it refuses the touch, no drag begins and a running scroll
  // goes on.
  if (!Widget::onTouchBegan(touch)) return false;
  beginDrag(touch, true);
  return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
  Widget::onTouchMoved(touch);
  // Checked on each move, so a view that stops being interactive in mid-drag stops following the
  // finger.
  if (drag_.tracking && isInteractive()) followDrag(touch);
}

void ScrollView::onTouchEnded(Touch& touch) {
  Widget::onTouchEnded(touch);
  endDrag();
}

void ScrollView::onTouchCancelled(Touch& touch) {
  Widget::onTouchCancelled(touch);
  endDrag();
}

}  // namespace engine
