// Scroll views: a view rectangle (the content size) over an inner container that holds the children
// and moves when the player drags, when the game jumps or scrolls, or when an action moves it.
// Hits are clipped to the view rectangle. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/snapshot.h"
#include "engine/widget.h"

namespace engine {

class ScrollView : public Widget, public HitClip, public Drawable {
 public:
  enum class Direction { Vertical, Horizontal, Both };
  // A drag that began on a widget inside scrolls the view once it has moved this far along a scroll
  // axis; the widget then loses its highlight, so its release arrives as Cancelled.
  static constexpr float kChildCancelDistance = 10;
  // Seconds a bounced view takes to spring back into range after the finger lifts.
  static constexpr float kBounceBackSeconds = 0.3f;

  static Ref<ScrollView> create();
  ScrollView();
  std::string_view className() const override { return "ScrollView"; }
  void onExit() override;

  // The axes a drag moves the content along. Default Vertical.
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  // The view size; the inner container is never smaller.
  void setContentSize(Size viewSize) override;

  // ---- Inner container ----
  // The node that holds the content; owned by the view, alive as long as it is.
  Node* getInnerContainer() const { return inner_.get(); }
  // Growing the container keeps the content's top edge and left edge where they are on screen.
  void setInnerContainerSize(Size size);
  Size getInnerContainerSize() const { return inner_->getContentSize(); }
  // Position of the container's bottom-left corner in the view, as given (actions may also move it).
  void setInnerContainerPosition(Vec2 position);
  Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
  // Ranges of the container position: x in [minX, 0], y in [minY, 0].
  float minInnerX() const;
  float minInnerY() const;

  // Children go into the inner container. These hide Node's own versions, so they apply when called on
  // a ScrollView; called through a plain Node pointer they act on the view itself.
  void addChild(const Ref<Node>& child);
  void addChild(const Ref<Node>& child, int localZOrder);
  void addChild(const Ref<Node>& child, int localZOrder, int tag);
  void addChild(const Ref<Node>& child, int localZOrder, std::string_view name);
  const std::vector<Ref<Node>>& getChildren() const { return inner_->getChildren(); }
  std::size_t getChildrenCount() const { return inner_->getChildrenCount(); }
  Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
  Node* getChildByName(std::string_view name) const { return inner_->getChildByName(name); }
  template <typename T>
  T* getChildByTag(int tag) const { return inner_->getChildByTag<T>(tag); }
  template <typename T>
  T* getChildByName(std::string_view name) const { return inner_->getChildByName<T>(name); }
  void removeChild(Node* child, bool cleanup = true) { inner_->removeChild(child, cleanup); }
  void removeChildByTag(int tag, bool cleanup = true) { inner_->removeChildByTag(tag, cleanup); }
  void removeAllChildren() { inner_->removeAllChildren(); }

  // ---- Behaviour ----
  // With bounce on, a drag may pull the content past its ends (at half speed) and it springs back.
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  // Whether a snapshot shows the scroll bar; no effect on behaviour. Default on.
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }

  // ---- Moving the content ----
  // Jumps stop any running scroll. Top shows the content's top edge, bottom its bottom edge.
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // Moves there over `seconds` of virtual time (eased out when attenuated). A touch on the view stops
  // it; a jump or another scroll replaces it. seconds <= 0 jumps.
  void scrollToTop(float seconds, bool attenuated = true);
  void scrollToBottom(float seconds, bool attenuated = true);
  void scrollToPosition(Vec2 innerPosition, float seconds, bool attenuated = true);
  bool isAutoScrolling() const { return autoScroll_.active; }
  bool isDragging() const { return drag_.scrolling; }

  // HitClip: descendants can be hit only inside the view rectangle.
  bool allowsHitAt(Vec2 worldPoint) const override;

  void update(float dt) override;

  // The scroll bar when enabled; the content is clipped to the view rectangle.
  void drawSnapshot(SnapshotCanvas& canvas) const override;
  std::optional<SnapshotClip> snapshotClip() const override;

 protected:
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;
  bool onTouchBegan(Touch& touch) override;
  void onTouchMoved(Touch& touch) override;
  void onTouchEnded(Touch& touch) override;
  void onTouchCancelled(Touch& touch) override;

 private:
  struct Drag {
    bool tracking = false;   // a touch is being followed
    bool scrolling = false;  // the content follows the finger
    Vec2 startTouch;
    Vec2 startInner;
  };
  struct AutoScroll {
    bool active = false;
    bool attenuated = true;
    Vec2 from;
    Vec2 to;
    std::int64_t elapsedTicks = 0;
    std::int64_t durationTicks = 0;
  };

  void beginDrag(const Touch& touch, bool scrollingAtOnce);
  void followDrag(const Touch& touch);
  void endDrag();
  Vec2 clampInner(Vec2 position) const;
  Vec2 dampedInner(Vec2 wanted) const;
  void startAutoScroll(Vec2 to, float seconds, bool attenuated);
  bool canScrollX() const { return direction_ != Direction::Vertical; }
  bool canScrollY() const { return direction_ != Direction::Horizontal; }

  Ref<Node> inner_;
  Direction direction_ = Direction::Vertical;
  bool bounce_ = false;
  bool scrollBar_ = true;
  Drag drag_;
  AutoScroll autoScroll_;
};

}  // namespace engine
