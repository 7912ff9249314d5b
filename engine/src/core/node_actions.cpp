// Running actions on nodes and stepping them once per frame through the Action interface.
//
// An action run on a node starts (startWithTarget) on the first frame after runAction in which the
// node can advance, and is stepped with that frame's dt. Once isDone() it leaves the node and stop() is
// called. Stopping an action that has started calls stop(); an action that is stopped from inside its
// own step() (a callback that stops its node's actions or removes the node) gets stop() right after
// that step returns, never in the middle of it.
#include <algorithm>

#include "core_internal.h"
#include "engine/director.h"
#include "engine/action.h"
#include "engine/invariant.h"
#include "engine/virtual_time.h"

namespace engine {
namespace {

// The action whose startWithTarget() or step() is on the stack (they never nest). If its node lets go
// of it meanwhile (stopped, or the node cleaned up), the keeper takes over the node's reference, so the
// action outlives the call, and its stop() is put off until the call returns.
Action* gActionInCall = nullptr;
Ref<Action> gActionKeeper;
bool gStopDeferred = false;

void stopStarted(Action& action) {
  if (&action == gActionInCall) {
    gStopDeferred = true;
    return;
  }
  action.stop();
}

void letGo(Ref<Action>&& action) {
  if (action.get() == gActionInCall) gActionKeeper = std::move(action);
}

}  // namespace

Action* Node::runAction(const Ref<Action>& action) {
  if (!action) {
    logMisuse("node", "runAction with a null action ignored");
    return nullptr;
  }
  const bool alreadyHere = std::any_of(actions_.begin(), actions_.end(),
                                       [&](const ActionSlot& s) { return s.action == action; });
  if (alreadyHere) {
    logMisuse("node", "runAction: the action already runs on this node");
    return action.get();
  }
  actions_.push_back({action, currentFrameSerial() + 1, false});
  listNodeWithWork(*this);
  return action.get();
}

void Node::stopAllActions() {
  // Swap out first: a stop() may run actions on this node again.
  std::vector<ActionSlot> leaving;
  leaving.swap(actions_);
  for (ActionSlot& slot : leaving) {
    if (slot.started) stopStarted(*slot.action);
    letGo(std::move(slot.action));
  }
}

void Node::stopAction(Action* action) {
  const auto it = std::find_if(actions_.begin(), actions_.end(),
                               [action](const ActionSlot& s) { return s.action.get() == action; });
  if (it == actions_.end()) return;
  Ref<Action> keep = std::move(it->action);
  const bool started = it->started;
  actions_.erase(it);
  if (started) stopStarted(*keep);
  letGo(std::move(keep));
}

void Node::stopActionByTag(int tag) {
  if (Action* action = getActionByTag(tag)) stopAction(action);
}

void Node::stopAllActionsByTag(int tag) {
  if (tag == Action::kNoTag) return;
  while (Action* action = getActionByTag(tag)) stopAction(action);
}

Action* Node::getActionByTag(int tag) const {
  if (tag == Action::kNoTag) return nullptr;
  for (const ActionSlot& slot : actions_) {
    if (slot.action->getTag() == tag) return slot.action.get();
  }
  return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const { return actions_.size(); }

void NodeInternals::stepActions(const std::vector<Node*>& nodes, std::uint64_t frame, std::int64_t ticks) {
  // Raw pointers: an entry is used only after it is found again in its node's list (which holds it),
  // and while it runs the keeper holds it, so no callback can free it under its own feet.
  static std::vector<std::pair<Node*, Action*>> due;
  PW_ASSERT(due.empty(), "the action phase re-entered");
  due.clear();
  for (Node* node : nodes) {
    if (!canAdvance(*node, frame)) continue;
    for (const Node::ActionSlot& slot : node->actions_) {
      if (slot.readyFrame <= frame) due.emplace_back(node, slot.action.get());
    }
  }
  const auto findSlot = [](Node& node, const Action* action) {
    auto& list = node.actions_;
    return std::find_if(list.begin(), list.end(), [action](const Node::ActionSlot& s) { return s.action.get() == action; });
  };
  // Runs one call; true when the node let go of the action during it (its stop() has then been made).
  const auto guardedCall = [](Action& action, auto&& call) {
    PW_ASSERT(gActionInCall == nullptr && !gActionKeeper, "action calls nested");
    gActionInCall = &action;
    gStopDeferred = false;
    call();
    gActionInCall = nullptr;
    // Most calls leave the keeper empty; what it took over is released once the call is settled.
    Ref<Action> kept;
    if (gActionKeeper) kept.swap(gActionKeeper);
    if (!gStopDeferred) return false;
    gStopDeferred = false;
    action.stop();
    return true;
  };
  const Director& director = Director::instance();
  const double dt = ticksToSeconds(ticks);
  for (const auto& [node, action] : due) {
    if (director.isPaused() || !canAdvance(*node, frame)) continue;
    auto it = findSlot(*node, action);
    // Gone meanwhile; a new action at a reused address is not ready before the next frame.
    if (it == node->actions_.end() || it->readyFrame > frame) continue;
    if (!it->started) {
      it->started = true;
      if (guardedCall(*action, [&] { action->startWithTarget(node); })) continue;
    }
    if (guardedCall(*action, [&] { action->step(dt); })) continue;
    if (!action->isDone()) continue;
    // A node that let go of its action during the step has had it stopped above.
    it = findSlot(*node, action);
    PW_ASSERT(it != node->actions_.end(), "a finished action left its node unnoticed");
    if (it == node->actions_.end()) continue;
    const Ref<Action> done = std::move(it->action);
    node->actions_.erase(it);
    done->stop();
  }
  due.clear();
}

}  // namespace engine
