// The scene graph: a node owns its children, its running actions, its schedules and its input
// listeners, and all of them die with it. Nodes are held by Ref (shared ownership); a parent keeps its
// children alive, anything else that keeps a node beyond the current call holds a WeakRef.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

template <typename T>
using Ref = std::shared_ptr<T>;
template <typename T>
using WeakRef = std::weak_ptr<T>;

class Action;
class Scene;
class TouchListener;
class KeyListener;

// Per-schedule callback; dt is the time since the previous firing, in seconds.
using ScheduleCallback = std::function<void(float dt)>;
inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Node : public std::enable_shared_from_this<Node> {
 public:
  // "No tag": a sentinel that is not 0, because the game uses 0 as a real tag.
  static constexpr int kNoTag = -1;

  static Ref<Node> create();
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Class name for the runner's tree dump and selectors ("Node", "Sprite", "Playarea", ...).
  virtual std::string_view className() const { return "Node"; }
  // What the node shows, for tree dumps: a picture name, a label's text; empty for plain nodes.
  virtual std::string describeContent() const { return {}; }

  // ---- Tree ----
  // Adding null logs and does nothing; adding a node that already has a parent logs and does nothing.
  void addChild(const Ref<Node>& child);
  void addChild(const Ref<Node>& child, int localZOrder);
  void addChild(const Ref<Node>& child, int localZOrder, int tag);
  void addChild(const Ref<Node>& child, int localZOrder, std::string_view name);
  // First child with the tag / name in child order; null when none (kNoTag and "" find nothing).
  // Valid for the current call.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(std::string_view name) const;
  template <typename T>
  T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
  template <typename T>
  T* getChildByName(std::string_view name) const { return dynamic_cast<T*>(getChildByName(name)); }
  // Children sorted by local depth, equal depths in order of arrival.
  const std::vector<Ref<Node>>& getChildren() const;
  std::size_t getChildrenCount() const;
  Node* getParent() const { return parent_; }
  // The running scene this node belongs to, or null.
  Scene* getScene() const;

  // Removal is safe at any time, also from the node's own callbacks: the node leaves the tree at once
  // (no more touches, actions or schedules when cleanup is true) and is destroyed at the end of the frame
  // at the earliest. cleanup = false keeps its actions and schedules (paused while it is off-stage).
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeAllChildren();
  void removeAllChildrenWithCleanup(bool cleanup);

  // True while the node is part of the running scene (between onEnter and onExit).
  bool isRunning() const { return running_; }

  // Lifecycle hooks; overrides must call the base.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  // Stops every action and schedule and drops the input listeners of this node and its subtree, so
  // nothing they captured outlives the removal.
  virtual void cleanup();

  // ---- Identity ----
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(std::string_view name) { name_ = std::string(name); }

  // ---- Drawing order ----
  // Changing the local depth at run time re-sorts the parent's children.
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  // Global drawing order: nodes of a higher value are drawn (and hit) above all nodes of lower values,
  // regardless of the tree; equal values keep tree order. Default 0.
  void setGlobalZOrder(float z) { globalZOrder_ = z; }
  float getGlobalZOrder() const { return globalZOrder_; }

  // ---- Geometry ----
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 getPosition() const { return position_; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // Normalised anchor (0,0 bottom-left .. 1,1 top-right), default (0,0) for nodes, (0.5,0.5) for sprites,
  // layers and scenes (which ignore it for position but scale and turn about it).
  void setAnchorPoint(Vec2 a) { anchorPoint_ = a; }
  Vec2 getAnchorPoint() const { return anchorPoint_; }
  virtual void setContentSize(Size s) { contentSize_ = s; }
  Size getContentSize() const { return contentSize_; }
  // When true (layers and scenes) the anchor does not shift the node: position is its bottom-left corner.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  // Negative scale mirrors along that axis.
  void setScale(float s) {
    settleLooks();
    scaleX_ = scaleY_ = s;
  }
  void setScale(float sx, float sy) {
    settleLooks();
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float sx) {
    settleLooks();
    scaleX_ = sx;
  }
  void setScaleY(float sy) {
    settleLooks();
    scaleY_ = sy;
  }
  // Scale of x; meaningful as one number only when both axes agree.
  float getScale() const { return getScaleX(); }
  float getScaleX() const {
    settleLooks();
    return scaleX_;
  }
  float getScaleY() const {
    settleLooks();
    return scaleY_;
  }
  // Degrees, clockwise.
  void setRotation(float degrees) {
    settleLooks();
    rotation_ = degrees;
  }
  float getRotation() const {
    settleLooks();
    return rotation_;
  }

  // Transform from this node's space to its parent's, and chains of it.
  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // Like convertToNodeSpace, but relative to the anchor point.
  Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
  Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
  // The content rectangle in the parent's space (axis-aligned bounds after scale and rotation).
  Rect getBoundingBox() const;

  // ---- Appearance ----
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Opacity is an exact integer 0..255: the game reads exact values back as state.
  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  std::uint8_t getOpacity() const { return opacity_; }
  // With cascading on, children draw with their opacity multiplied by this node's displayed opacity.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  std::uint8_t getDisplayedOpacity() const;
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }

  // ---- Actions ----
  // Runs the action on this node; it starts (startWithTarget) and is first stepped on the next frame in
  // which the node is running, and leaves the node when isDone(). While the action says it is only
  // counting time (Action::quietTicks), or only turning or scaling a node that cannot be seen
  // (Action::unseenTicks), its frames are handed over in one step when that time is up, so its own
  // clock (ActionInterval::getElapsed) may lag meanwhile; the node's scale and rotation never do.
  // Returns the action (owned by the node) for tagging or stopping. Null actions are ignored. Stopping
  // calls stop() on an action that started.
  Action* runAction(const Ref<Action>& action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  // Actions not yet done; the game uses "> 0" as a busy lock.
  std::size_t getNumberOfRunningActions() const;

  // ---- Scheduling ----
  // A schedule fires only while its node is running and not paused; time off-stage does not count.
  // Per frame: calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  // Every frame (interval 0) or every intervalSeconds; the first firing comes one interval (plus
  // delaySeconds) after scheduling; fires repeat + 1 times, or forever with kRepeatForever.
  // Scheduling an existing key again replaces it (its timing restarts). At most one firing per frame:
  // a frame longer than the interval fires it once, drops the firings it jumped over and keeps the
  // timing on its grid. A schedule made during a frame starts counting in the next one.
  void schedule(ScheduleCallback callback, std::string_view key);
  void schedule(ScheduleCallback callback, float intervalSeconds, std::string_view key);
  void schedule(ScheduleCallback callback, float intervalSeconds, unsigned repeat, float delaySeconds,
                std::string_view key);
  // Fires once after delaySeconds; scheduling the same key again replaces the pending one.
  void scheduleOnce(ScheduleCallback callback, float delaySeconds, std::string_view key);
  void unschedule(std::string_view key);
  void unscheduleAllCallbacks();
  bool isScheduled(std::string_view key) const;

  // Pauses / resumes this node's actions and schedules (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // ---- Input ----
  // Listeners belong to the node: they work while it is running and die with it.
  void addTouchListener(const Ref<TouchListener>& listener);
  void addKeyListener(const Ref<KeyListener>& listener);
  void removeTouchListener(TouchListener* listener);
  void removeAllListeners();
  const std::vector<Ref<TouchListener>>& touchListeners() const { return touchListeners_; }
  const std::vector<Ref<KeyListener>>& keyListeners() const { return keyListeners_; }

  // Order in which this node was last added or re-sorted; ties between equal depths.
  std::uint64_t orderOfArrival() const { return orderOfArrival_; }

 protected:
  // Subclasses that keep per-node engine state (e.g. sprites) hook here; called after the base work.
  virtual void onChildrenChanged() {}

 private:
  friend class Director;
  friend class NodeInternals;

  // One action run on this node; it starts on the first frame after runAction.
  struct ActionSlot {
    Ref<Action> action;
    std::uint64_t readyFrame = 0;  // first frame that may start it
    bool started = false;
    // Time the action said would pass quietly (Action::quietTicks), and how much of it is held back.
    std::int64_t quietTicks = 0;
    std::int64_t heldTicks = 0;
    // Steps since the action last had quiet time; one that keeps changing things is asked less often.
    std::uint32_t busySteps = 0;
    // The quiet time is time the node cannot be seen (Action::unseenTicks): held only while it is
    // hidden, and handed over before its scale or rotation is used.
    bool unseen = false;
  };
  struct ScheduleSlot;  // scheduler.cpp

  void insertChild(const Ref<Node>& child, int localZOrder);
  // Takes a child out of the tree: onExit while running, cleanup when asked, then release at frame end.
  void detachChild(Node* child, bool cleanup);
  void sortChildrenIfNeeded() const;
  // Steps the actions that hold unseen time on to now, so scale and rotation read and write as if
  // every frame had been stepped.
  void settleLooks() const {
    if (looksHeld_) [[unlikely]]
      settleHeldLooks();
  }
  void settleHeldLooks() const;
  bool hasAncestorOrSelf(const Node* node) const;

  Node* parent_ = nullptr;
  mutable std::vector<Ref<Node>> children_;
  mutable bool childrenDirty_ = false;
  int tag_ = kNoTag;
  std::string name_;
  int localZOrder_ = 0;
  float globalZOrder_ = 0;
  std::uint64_t orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  bool ignoreAnchor_ = false;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  // Some action holds unseen time (ActionSlot::unseen) that may change scale or rotation.
  mutable bool looksHeld_ = false;

  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;

  bool running_ = false;
  bool paused_ = false;
  bool transitionFinished_ = false;
  // Frame during which the node last entered the stage; its work counts from the frame after.
  std::uint64_t enteredFrame_ = 0;

  std::vector<ActionSlot> actions_;
  std::vector<std::shared_ptr<ScheduleSlot>> schedules_;
  bool updateScheduled_ = false;
  std::uint64_t updateReadyFrame_ = 0;
  // Place in the director's list of nodes with schedules or actions; kNotListed when not in it.
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t workListIndex_ = kNotListed;

  std::vector<Ref<TouchListener>> touchListeners_;
  std::vector<Ref<KeyListener>> keyListeners_;
};

// Creates a node of type T with its default set-up; returns null when T::init() fails.
// Every T with a bool init() gets the same create-and-init protocol the game's screens use.
template <typename T, typename... Args>
Ref<T> makeNode(Args&&... args) {
  auto node = std::make_shared<T>(std::forward<Args>(args)...);
  if constexpr (requires(T& t) { { t.init() } -> std::convertible_to<bool>; }) {
    if (!node->init()) return nullptr;
  }
  return node;
}

}  // namespace engine
