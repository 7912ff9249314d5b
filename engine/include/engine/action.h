// The action protocol: an action steps a target node over virtual time. Concrete actions live in
// actions.h. An action is owned by the node that runs it and never outlives it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/node.h"

namespace engine {

class Action {
 public:
  static constexpr int kNoTag = -1;

  virtual ~Action() = default;

  // Called once when the action starts on target (the first frame after runAction).
  virtual void startWithTarget(Node* target);
  // Advances by dt seconds of virtual time. Returns the part of dt the action did not use once it
  // finished (0 while it still runs), so a sequence can carry leftover time into its next action.
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  // How many ticks (virtual_time.h) of further steps would only move this action's own clock: no
  // change to the target, no callback, no finish. A node may hold that much time back and hand it
  // over in one longer step when it runs out; the outcome is the same. 0 when the action cannot tell.
  virtual std::int64_t quietTicks() const { return 0; }
  // How many ticks of further steps would change nothing but the target's scale and rotation: no
  // callback, no finish, nothing else of the target and nothing of any other node. While the target
  // cannot be seen (it or an ancestor is hidden), a node may hold that much time back; it hands the
  // time over before the target's scale or rotation is read or written, so nothing can tell.
  virtual std::int64_t unseenTicks() const { return quietTicks(); }
  // Called when the action is stopped or finishes; the target must not be touched afterwards.
  virtual void stop();
  // A fresh copy that has not started.
  virtual Ref<Action> clone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = kNoTag;
};

// An action with a fixed duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(double durationSeconds) : duration_(durationSeconds) {}
  double duration_;
};

}  // namespace engine
