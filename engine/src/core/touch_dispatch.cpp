// Input as data: queued touches and keys, delivered once per frame to the listeners of the running
// scene, topmost first by drawing order; and the TouchDriver that plays a finger for tests and scripts.
#include <algorithm>

#include "core_internal.h"
#include "engine/director.h"
#include "engine/invariant.h"
#include "engine/virtual_time.h"

namespace engine {
namespace {

struct InputEvent {
  InputKind kind;
  int touchId;
  Vec2 point;
  KeyCode key;
};

// A touch between began and ended, with the listeners that claimed it in the order they did.
struct ActiveTouch {
  Touch touch;
  std::vector<Ref<TouchListener>> claimers;
};

struct InputState {
  std::vector<InputEvent> queue;
  std::vector<ActiveTouch> active;
};

InputState& state() {
  static InputState s;
  return s;
}

bool isListening(const TouchListener& l) {
  const Node* owner = l.getOwner();
  return owner != nullptr && l.isEnabled() && NodeInternals::isInputActive(*owner);
}

bool isListening(const KeyListener& l) {
  const Node* owner = l.getOwner();
  return owner != nullptr && l.isEnabled() && NodeInternals::isInputActive(*owner);
}

ActiveTouch* findActive(int id) {
  for (ActiveTouch& t : state().active) {
    if (t.touch.id == id) return &t;
  }
  return nullptr;
}

// Takes the touch out of the table before calling anyone, so handlers may queue or cancel freely.
ActiveTouch takeActive(int id) {
  auto& active = state().active;
  const auto it = std::find_if(active.begin(), active.end(), [id](const ActiveTouch& t) { return t.touch.id == id; });
  PW_ASSERT(it != active.end(), "taking a touch that is not in the table");
  ActiveTouch taken = std::move(*it);
  active.erase(it);
  return taken;
}

// A snapshot of the listeners under root, topmost first; within a node in the order they were added.
template <typename Listener>
std::vector<Ref<Listener>> listenersTopmostFirst(const Ref<Node>& root,
                                                 const std::vector<Ref<Listener>>& (Node::*listOf)() const) {
  std::vector<Ref<Node>> nodes;
  NodeInternals::collectListenerNodesTopmostFirst(root, nodes);
  std::vector<Ref<Listener>> listeners;
  for (const Ref<Node>& node : nodes) {
    const auto& own = ((*node).*listOf)();
    listeners.insert(listeners.end(), own.begin(), own.end());
  }
  return listeners;
}

enum class Phase { Moved, Ended, Cancelled };

void notifyClaimers(const ActiveTouch& t, Phase phase) {
  for (const Ref<TouchListener>& l : t.claimers) {
    if (!isListening(*l)) continue;
    Touch copy = t.touch;
    switch (phase) {
      case Phase::Moved:
        if (l->onTouchMoved) l->onTouchMoved(copy);
        break;
      case Phase::Ended:
        if (l->onTouchEnded) l->onTouchEnded(copy);
        break;
      case Phase::Cancelled:
        if (l->onTouchCancelled) l->onTouchCancelled(copy);
        break;
    }
  }
}

void cancelAllActive() {
  while (!state().active.empty()) {
    const ActiveTouch t = takeActive(state().active.front().touch.id);
    notifyClaimers(t, Phase::Cancelled);
  }
}

void beginTouch(const Ref<Node>& root, int id, Vec2 point) {
  if (findActive(id) != nullptr) {
    // A finger cannot go down twice: the old touch is over.
    logMisuse("input", "touch began twice without ending; the first one is cancelled");
    const ActiveTouch old = takeActive(id);
    notifyClaimers(old, Phase::Cancelled);
  }
  if (root == nullptr) return;
  const auto candidates = listenersTopmostFirst(root, &Node::touchListeners);
  ActiveTouch touch;
  touch.touch.id = id;
  touch.touch.location = touch.touch.previousLocation = touch.touch.startLocation = point;
  for (const Ref<TouchListener>& l : candidates) {
    if (!isListening(*l) || !l->onTouchBegan) continue;
    Touch copy = touch.touch;
    if (!l->onTouchBegan(copy)) continue;
    touch.claimers.push_back(l);
    // Read after the handler: it may have changed the flag for this very touch.
    if (l->isSwallowTouches()) break;
  }
  if (touch.claimers.empty()) return;
  state().active.push_back(std::move(touch));
}

void moveOrEndTouch(InputKind kind, int id, Vec2 point) {
  ActiveTouch* t = findActive(id);
  if (t == nullptr) return;
  t->touch.previousLocation = t->touch.location;
  t->touch.location = point;
  if (kind == InputKind::TouchMoved) {
    // Copy: a handler may end or cancel touches meanwhile.
    const ActiveTouch snapshot = *t;
    notifyClaimers(snapshot, Phase::Moved);
    return;
  }
  const ActiveTouch done = takeActive(id);
  notifyClaimers(done, kind == InputKind::TouchEnded ? Phase::Ended : Phase::Cancelled);
}

void deliverKey(const Ref<Node>& root, InputKind kind, KeyCode key) {
  if (root == nullptr) return;
  for (const Ref<KeyListener>& l : listenersTopmostFirst(root, &Node::keyListeners)) {
    if (!isListening(*l)) continue;
    const auto& handler = kind == InputKind::KeyPressed ? l->onKeyPressed : l->onKeyReleased;
    if (handler) handler(key);
  }
}

struct DrawEntry {
  Ref<Node> node;
  float globalZ;
  std::uint64_t drawIndex;
};

}  // namespace

// Draw order: children with a negative local depth before their parent, the others after it; equal
// depths by arrival. Global depth sorts above all of that.
void NodeInternals::collectListenerNodesTopmostFirst(const Ref<Node>& root, std::vector<Ref<Node>>& out) {
  std::vector<DrawEntry> entries;
  std::uint64_t index = 0;
  const auto visit = [&](const auto& self, const Ref<Node>& node) -> void {
    node->sortChildrenIfNeeded();
    const auto& children = node->children_;
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) self(self, children[i]);
    if (!node->touchListeners_.empty() || !node->keyListeners_.empty()) {
      entries.push_back({node, node->globalZOrder_, index});
    }
    ++index;
    for (; i < children.size(); ++i) self(self, children[i]);
  };
  visit(visit, root);
  std::sort(entries.begin(), entries.end(), [](const DrawEntry& l, const DrawEntry& r) {
    if (l.globalZ != r.globalZ) return l.globalZ > r.globalZ;
    return l.drawIndex > r.drawIndex;
  });
  for (DrawEntry& e : entries) out.push_back(std::move(e.node));
}

void queueInputEvent(InputKind kind, int touchId, Vec2 point, KeyCode key) {
  state().queue.push_back({kind, touchId, point, key});
}

void deliverQueuedInput(const Ref<Node>& sceneRoot, bool acceptNew) {
  std::vector<InputEvent> events;
  events.swap(state().queue);
  for (const InputEvent& e : events) {
    // A handler may switch input off in the middle of the queue: the rest is dropped.
    if (!Director::instance().isInputEnabled()) {
      cancelAllActive();
      continue;
    }
    switch (e.kind) {
      case InputKind::TouchBegan:
        if (acceptNew) beginTouch(sceneRoot, e.touchId, e.point);
        break;
      case InputKind::TouchMoved:
      case InputKind::TouchEnded:
      case InputKind::TouchCancelled:
        moveOrEndTouch(e.kind, e.touchId, e.point);
        break;
      case InputKind::KeyPressed:
      case InputKind::KeyReleased:
        if (acceptNew) deliverKey(sceneRoot, e.kind, e.key);
        break;
    }
  }
  if (!Director::instance().isInputEnabled()) cancelAllActive();
}

void resetInput() {
  state().queue.clear();
  state().active.clear();
}

// ---- Listeners ----

Ref<TouchListener> TouchListener::create() { return std::make_shared<TouchListener>(); }

Ref<KeyListener> KeyListener::create() { return std::make_shared<KeyListener>(); }

// ---- Director's input queue ----

void Director::queueTouchBegan(int id, Vec2 point) { queueInputEvent(InputKind::TouchBegan, id, point, KeyCode::Other); }
void Director::queueTouchMoved(int id, Vec2 point) { queueInputEvent(InputKind::TouchMoved, id, point, KeyCode::Other); }
void Director::queueTouchEnded(int id, Vec2 point) { queueInputEvent(InputKind::TouchEnded, id, point, KeyCode::Other); }
void Director::queueTouchCancelled(int id, Vec2 point) {
  queueInputEvent(InputKind::TouchCancelled, id, point, KeyCode::Other);
}
void Director::queueKeyPressed(KeyCode key) { queueInputEvent(InputKind::KeyPressed, 0, {}, key); }
void Director::queueKeyReleased(KeyCode key) { queueInputEvent(InputKind::KeyReleased, 0, {}, key); }

// ---- TouchDriver ----

namespace {
constexpr int kDriverTouchId = 0;
}

void TouchDriver::tap(Vec2 point) {
  Director& director = Director::instance();
  director.queueTouchBegan(kDriverTouchId, point);
  director.queueTouchEnded(kDriverTouchId, point);
  director.stepFrame();
}

void TouchDriver::tapNode(const Node& node) {
  const Size size = node.getContentSize();
  tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

void TouchDriver::drag(Vec2 from, Vec2 to, double seconds) {
  Director& director = Director::instance();
  const std::int64_t frameTicks = secondsToTicks(director.getAnimationInterval());
  const std::int64_t wanted = (secondsToTicks(seconds) + frameTicks - 1) / frameTicks;
  const std::int64_t moves = std::max<std::int64_t>(wanted, 1);
  director.queueTouchBegan(kDriverTouchId, from);
  director.stepFrame();
  for (std::int64_t i = 1; i <= moves; ++i) {
    // In double, so the points of an even drag land on exact values.
    const double f = static_cast<double>(i) / static_cast<double>(moves);
    const Vec2 p{static_cast<float>(from.x + (to.x - from.x) * f), static_cast<float>(from.y + (to.y - from.y) * f)};
    director.queueTouchMoved(kDriverTouchId, p);
    if (i == moves) director.queueTouchEnded(kDriverTouchId, to);
    director.stepFrame();
  }
}

void TouchDriver::pressBack() {
  Director& director = Director::instance();
  director.queueKeyPressed(KeyCode::Back);
  director.queueKeyReleased(KeyCode::Back);
  director.stepFrame();
}

}  // namespace engine
