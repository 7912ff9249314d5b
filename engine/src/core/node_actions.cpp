// Running actions on nodes and stepping them once per frame through the Action interface.
//
// An action run on a node starts (startWithTarget) on the first frame after runAction in which the
// node can advance, and is stepped with that frame's dt. Once isDone() it leaves the node and stop() is
// called. Stopping an action that has started calls stop(); an action that is stopped from inside its
// own step() (a callback that stops its node's actions or removes the node) gets stop() right after
// that step returns, never in the middle of it.
#include <algorithm>

#include "core_internal.h"
#include "engine/action.h"
#include "engine/virtual_time.h"

namespace engine {
namespace {

// The action whose step() is on the stack; stepping never nests.
Action* gActionInStep = nullptr;
bool gStopDeferred = false;

void stopStarted(Action& action) {
  if (&action == gActionInStep) {
    gStopDeferred = true;
    return;
  }
  action.stop();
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
  return action.get();
}

void Node::stopAllActions() {
  // Swap out first: a stop() may run actions on this node again.
  std::vector<ActionSlot> leaving;
  leaving.swap(actions_);
  for (const ActionSlot& slot : leaving) {
    if (slot.started) stopStarted(*slot.action);
  }
}

void Node::stopAction(Action* action) {
  const auto it = std::find_if(actions_.begin(), actions_.end(),
                               [action](const ActionSlot& s) { return s.action.get() == action; });
  if (it == actions_.end()) return;
  const Ref<Action> keep = it->action;
  const bool started = it->started;
  actions_.erase(it);
  if (started) stopStarted(*keep);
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

void NodeInternals::stepActions(const std::vector<Ref<Node>>& nodes, std::uint64_t frame,
                                std::int64_t ticks) {
  // Each action is held here while it steps, so a callback that removes its node, the node's parent or
  // the whole scene never frees the action under its own feet.
  static std::vector<std::pair<Node*, Ref<Action>>> due;
  due.clear();
  for (const Ref<Node>& node : nodes) {
    if (!canAdvance(*node, frame)) continue;
    for (const Node::ActionSlot& slot : node->actions_) {
      if (slot.readyFrame <= frame) due.emplace_back(node.get(), slot.action);
    }
  }
  const auto findSlot = [](Node& node, const Action* action) -> Node::ActionSlot* {
    for (Node::ActionSlot& slot : node.actions_) {
      if (slot.action.get() == action) return &slot;
    }
    return nullptr;
  };
  const double dt = ticksToSeconds(ticks);
  for (std::size_t i = 0; i < due.size(); ++i) {
    Node& node = *due[i].first;
    Action& action = *due[i].second;
    if (isDirectorPaused() || !canAdvance(node, frame)) continue;
    Node::ActionSlot* slot = findSlot(node, &action);
    if (slot == nullptr) continue;
    if (!slot->started) {
      slot->started = true;
      action.startWithTarget(&node);
      if (findSlot(node, &action) == nullptr) continue;
    }
    gActionInStep = &action;
    gStopDeferred = false;
    action.step(dt);
    gActionInStep = nullptr;
    if (gStopDeferred) {
      gStopDeferred = false;
      action.stop();
      continue;
    }
    if (!action.isDone()) continue;
    auto& list = node.actions_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Node::ActionSlot& s) { return s.action.get() == &action; });
    if (it == list.end()) continue;
    list.erase(it);
    action.stop();
  }
  due.clear();
}

}  // namespace engine
