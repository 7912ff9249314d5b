// Widget touch protocol: claim on a clipped hit, track the highlight, report to widgets above.
#include "engine/widget.h"

namespace engine {

Widget::Widget() : listener_(TouchListener::create()) {
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch& touch) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](Touch& touch) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](Touch& touch) { onTouchEnded(touch); };
  listener_->onTouchCancelled = [this](Touch& touch) { onTouchCancelled(touch); };
  addTouchListener(listener_);
}

void Widget::setEnabled(bool enabled) { enabled_ = enabled; }

void Widget::setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

void Widget::setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }

bool Widget::isSwallowTouches() const { return listener_->isSwallowTouches(); }

Widget* Widget::widgetParent() const {
  for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
    if (auto* w = dynamic_cast<Widget*>(n)) return w;
  }
  return nullptr;
}

bool Widget::isInteractive() const {
  if (!enabled_ || !isVisible()) return false;
  for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
    if (auto* w = dynamic_cast<Widget*>(n); w != nullptr && !w->isEnabled()) return false;
  }
  return true;
}

bool Widget::hitTest(Vec2 worldPoint) const {
  const Size size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::insideClippingAncestors(Vec2 worldPoint) const {
  for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
    if (auto* clip = dynamic_cast<HitClip*>(n); clip != nullptr && !clip->allowsHitAt(worldPoint)) return false;
  }
  return true;
}

bool Widget::acceptsTouchAt(Vec2 worldPoint) const {
  return isRunning() && touchEnabled_ && isInteractive() && hitTest(worldPoint) &&
         insideClippingAncestors(worldPoint);
}

void Widget::fireEvent(TouchEventType type) {
  if (!callback_) return;
  // A copy, so a callback that replaces the listener does not destroy the running function.
  const TouchEventCallback callback = callback_;
  callback(this, type);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
  if (Widget* parent = widgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch& touch) {
  if (!acceptsTouchAt(touch.location)) return false;
  highlighted_ = true;
  if (Widget* parent = widgetParent()) parent->interceptTouchEvent(TouchEventType::Began, this, touch);
  fireEvent(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(Touch& touch) {
  setHighlighted(isInteractive() && hitTest(touch.location) && insideClippingAncestors(touch.location));
  if (Widget* parent = widgetParent()) parent->interceptTouchEvent(TouchEventType::Moved, this, touch);
  fireEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch& touch) {
  // A release counts only over the widget (where the finger lifts, not where it last moved) and only
  // while it may still be used: a widget disabled or hidden during the touch reports a cancel.
  const bool released =
      highlighted_ && isInteractive() && hitTest(touch.location) && insideClippingAncestors(touch.location);
  setHighlighted(false);
  if (Widget* parent = widgetParent()) parent->interceptTouchEvent(TouchEventType::Ended, this, touch);
  fireEvent(released ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(Touch& touch) {
  setHighlighted(false);
  if (Widget* parent = widgetParent()) parent->interceptTouchEvent(TouchEventType::Cancelled, this, touch);
  fireEvent(TouchEventType::Cancelled);
}

}  // namespace engine
