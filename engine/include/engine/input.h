// Input as data: touches and keys are queued, then delivered at the start of the next frame,
// before schedules and actions run.
#pragma once

#include <functional>

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;          // design-resolution points, y up
  Vec2 previousLocation;  // previous location of this touch
  Vec2 startLocation;     // where it began
  Vec2 getLocation() const { return location; }
};

// A one-by-one touch listener. onTouchBegan returns true to claim the touch (it then gets moved,
// ended or cancelled for it). A claiming listener that swallows stops the touch from reaching the
// listeners below; the swallow flag is read after onTouchBegan returns, so it may change inside it.
// Listeners are tried topmost first by the drawing order of their nodes.
class TouchListener {
 public:
  static Ref<TouchListener> create();

  std::function<bool(Touch&)> onTouchBegan;
  std::function<void(Touch&)> onTouchMoved;
  std::function<void(Touch&)> onTouchEnded;
  std::function<void(Touch&)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* getOwner() const { return owner_; }

 private:
  friend class Node;
  Node* owner_ = nullptr;
  bool swallow_ = false;
  bool enabled_ = true;
};

enum class KeyCode { Back, Menu, Other };

// Keyboard listener; the game acts on the hardware Back key when it is released.
class KeyListener {
 public:
  static Ref<KeyListener> create();
  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* getOwner() const { return owner_; }

 private:
  friend class Node;
  Node* owner_ = nullptr;
  bool enabled_ = true;
};

}  // namespace engine
