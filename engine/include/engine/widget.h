// The touch protocol shared by buttons and scroll views: enabled and touch-enabled flags, began / moved /
// ended / cancelled events with the sender, an action tag, and hits clipped by scroll views and clipping
// nodes above the widget. Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

// A node that limits where its descendants can be hit (a scroll view's view rectangle, a clipping
// node's stencil). Widgets ask every such ancestor before they claim a touch.
class HitClip {
 public:
  virtual ~HitClip() = default;
  // True when a descendant may be hit at this world point.
  virtual bool allowsHitAt(Vec2 worldPoint) const = 0;
};

class Widget : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Cancelled };
  // sender is the widget itself; valid for the call. The callback may remove or disable the sender.
  using TouchEventCallback = std::function<void(Widget* sender, TouchEventType type)>;

  // Registers the widget's own touch listener, which lives and dies with the widget.
  Widget();
  std::string_view className() const override { return "Widget"; }

  // A disabled widget, and every widget below a disabled one, ignores touches. Default on.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Whether this widget claims touches itself. Default on for buttons and scroll views. A widget whose
  // own touches are off still lets the widgets inside it work.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Whether a claimed touch stops at this widget. Default on.
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const;

  // Replaces the touch callback (an empty function removes it).
  void addTouchEventListener(TouchEventCallback callback) { callback_ = std::move(callback); }

  // A second tag for game logic, separate from the node tag. Default kNoTag.
  void setActionTag(int tag) { actionTag_ = tag; }
  int getActionTag() const { return actionTag_; }

  // True between a touch that began on the widget and its end, while the finger is still over it.
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  // True when a touch at this world point would be claimed now: running, visible with every ancestor,
  // enabled with every widget ancestor, touch-enabled, inside the widget and inside every clipping
  // ancestor.
  bool acceptsTouchAt(Vec2 worldPoint) const;
  // Inside the widget's own area (the content rectangle in node space by default).
  virtual bool hitTest(Vec2 worldPoint) const;
  // Visible with every ancestor, enabled with every widget ancestor.
  bool isInteractive() const;

 protected:
  // A widget inside this one reports its touches here first (a scroll view takes over a drag that
  // began on a button). The default hands them on to the next widget above.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);
  // Own touch handling; overrides call the base to keep highlight and events right.
  virtual bool onTouchBegan(Touch& touch);
  virtual void onTouchMoved(Touch& touch);
  virtual void onTouchEnded(Touch& touch);
  virtual void onTouchCancelled(Touch& touch);
  void fireEvent(TouchEventType type);
  // The nearest widget among the ancestors, or null.
  Widget* widgetParent() const;

 private:
  bool insideClippingAncestors(Vec2 worldPoint) const;

  Ref<TouchListener> listener_;
  TouchEventCallback callback_;
  bool enabled_ = true;
  bool touchEnabled_ = true;
  bool highlighted_ = false;
  int actionTag_ = kNoTag;
};

}  // namespace engine
