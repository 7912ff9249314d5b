// The node tree: adding, finding and removing children, depth order, the stage lifecycle and listeners.
#include "engine/node.h"

#include <algorithm>

#include "core_internal.h"
#include "engine/input.h"
#include "engine/invariant.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace engine {
namespace {

// One counter for the whole process, so arrival order is total even across parents.
std::uint64_t nextArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

}  // namespace

Ref<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

Node::~Node() {
  // Children kept alive elsewhere must not point back at a dead parent.
  for (const Ref<Node>& child : children_) {
    PW_ASSERT(child->parent_ == this, "a child points at another parent");
    if (child->parent_ == this) child->parent_ = nullptr;
  }
  removeAllListeners();
  unlistNode(*this);
}

// ---- Tree ----

void Node::addChild(const Ref<Node>& child) {
  if (!child) {
    logMisuse("node", "addChild with a null child");
    return;
  }
  addChild(child, child->localZOrder_);
}

void Node::addChild(const Ref<Node>& child, int localZOrder, int tag) {
  if (!child) {
    logMisuse("node", "addChild with a null child");
    return;
  }
  const int oldTag = child->tag_;
  child->tag_ = tag;
  insertChild(child, localZOrder);
  if (child->parent_ != this) child->tag_ = oldTag;
}

void Node::addChild(const Ref<Node>& child, int localZOrder, std::string_view name) {
  if (!child) {
    logMisuse("node", "addChild with a null child");
    return;
  }
  std::string oldName = child->name_;
  child->name_ = std::string(name);
  insertChild(child, localZOrder);
  if (child->parent_ != this) child->name_ = std::move(oldName);
}

void Node::addChild(const Ref<Node>& child, int localZOrder) {
  if (!child) {
    logMisuse("node", "addChild with a null child");
    return;
  }
  insertChild(child, localZOrder);
}

bool Node::hasAncestorOrSelf(const Node* node) const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (n == node) return true;
  }
  return false;
}

void Node::insertChild(const Ref<Node>& child, int localZOrder) {
  if (child->parent_ != nullptr) {
    logMisuse("node", strprintf("addChild: the %.*s already has a parent",
                                static_cast<int>(child->className().size()), child->className().data()));
    return;
  }
  // A node under itself would own itself and never be freed.
  if (hasAncestorOrSelf(child.get())) {
    logMisuse("node", "addChild: a node cannot be added under itself");
    return;
  }
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextArrival();
  children_.push_back(child);
  childrenDirty_ = true;
  onChildrenChanged();
  if (running_) {
    // Hold it: its onEnter may remove it again.
    const Ref<Node> keep = child;
    keep->onEnter();
    if (transitionFinished_ && keep->running_) keep->onEnterTransitionDidFinish();
  }
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  childrenDirty_ = false;
  // Arrival numbers are unique, so this order is total and the sort needs no stability.
  std::sort(children_.begin(), children_.end(), [](const Ref<Node>& l, const Ref<Node>& r) {
    if (l->localZOrder_ != r->localZOrder_) return l->localZOrder_ < r->localZOrder_;
    return l->orderOfArrival_ < r->orderOfArrival_;
  });
}

const std::vector<Ref<Node>>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

std::size_t Node::getChildrenCount() const { return children_.size(); }

Node* Node::getChildByTag(int tag) const {
  if (tag == kNoTag) return nullptr;
  sortChildrenIfNeeded();
  for (const Ref<Node>& child : children_) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  if (name.empty()) return nullptr;
  sortChildrenIfNeeded();
  for (const Ref<Node>& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

Scene* Node::getScene() const {
  if (!running_) return nullptr;
  const Node* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root != runningSceneRoot()) return nullptr;
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  // Like a fresh arrival: among equal depths the re-sorted node goes last.
  orderOfArrival_ = nextArrival();
  if (parent_ != nullptr) parent_->childrenDirty_ = true;
}

// ---- Removal ----

void Node::detachChild(Node* child, bool cleanup) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [child](const Ref<Node>& c) { return c.get() == child; });
  // Every caller found the child through its parent link or the list itself.
  PW_ASSERT(it != children_.end(), "a node's parent does not list it");
  if (it == children_.end()) return;
  const Ref<Node> keep = *it;
  // Leave the tree first, so whatever onExit or cleanup triggers already sees the node gone.
  children_.erase(it);
  keep->parent_ = nullptr;
  onChildrenChanged();
  if (keep->running_) keep->onExit();
  if (cleanup) keep->cleanup();
  releaseAtFrameEnd(keep);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_ != nullptr) parent_->detachChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
  if (Node* child = getChildByName(name)) detachChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Ref<Node>> leaving;
  leaving.swap(children_);
  for (const Ref<Node>& child : leaving) child->parent_ = nullptr;
  if (!leaving.empty()) onChildrenChanged();
  for (const Ref<Node>& child : leaving) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    releaseAtFrameEnd(child);
  }
}

// ---- Stage lifecycle ----

void Node::onEnter() {
  // Running before the children enter, so a child added meanwhile enters through addChild.
  running_ = true;
  transitionFinished_ = false;
  enteredFrame_ = currentFrameSerial();
  noteAdvanceChange();
  sortChildrenIfNeeded();
  const std::vector<Ref<Node>> snapshot = children_;
  for (const Ref<Node>& child : snapshot) {
    if (running_ && child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  transitionFinished_ = true;
  const std::vector<Ref<Node>> snapshot = children_;
  for (const Ref<Node>& child : snapshot) {
    if (running_ && child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
  }
}

void Node::onExit() {
  running_ = false;
  noteAdvanceChange();
  transitionFinished_ = false;
  const std::vector<Ref<Node>> snapshot = children_;
  for (const Ref<Node>& child : snapshot) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  removeAllListeners();
  const std::vector<Ref<Node>> snapshot = children_;
  for (const Ref<Node>& child : snapshot) child->cleanup();
}

void Node::pause() {
  paused_ = true;
  noteAdvanceChange();
}

void Node::resume() { paused_ = false; }

// ---- Input ----

namespace {

// Touch and key listeners are adopted alike: one owner each, for as long as the owner keeps them.
template <typename Listener>
void adoptListener(Node* self, const Ref<Listener>& listener, Node*& owner, std::vector<Ref<Listener>>& list) {
  if (owner == self) return;
  if (owner != nullptr) {
    logMisuse("node", "a listener already belongs to another node");
    return;
  }
  owner = self;
  list.push_back(listener);
}

}  // namespace

void Node::addTouchListener(const Ref<TouchListener>& listener) {
  if (!listener) {
    logMisuse("node", "addTouchListener with a null listener");
    return;
  }
  adoptListener(this, listener, listener->owner_, touchListeners_);
}

void Node::addKeyListener(const Ref<KeyListener>& listener) {
  if (!listener) {
    logMisuse("node", "addKeyListener with a null listener");
    return;
  }
  adoptListener(this, listener, listener->owner_, keyListeners_);
}

void Node::removeTouchListener(TouchListener* listener) {
  const auto it = std::find_if(touchListeners_.begin(), touchListeners_.end(),
                               [listener](const Ref<TouchListener>& l) { return l.get() == listener; });
  if (it == touchListeners_.end()) return;
  (*it)->owner_ = nullptr;
  touchListeners_.erase(it);
}

void Node::removeAllListeners() {
  // Swap out first: a listener's destructor may run user code that touches this node.
  std::vector<Ref<TouchListener>> touches;
  std::vector<Ref<KeyListener>> keys;
  touches.swap(touchListeners_);
  keys.swap(keyListeners_);
  for (const Ref<TouchListener>& l : touches) l->owner_ = nullptr;
  for (const Ref<KeyListener>& l : keys) l->owner_ = nullptr;
}

}  // namespace engine
