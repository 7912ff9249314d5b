// Running actions on nodes and stepping them once per frame through the Action interface.
//
// An action run on a node starts (startWithTarget) on the first frame after runAction in which the
// node can advance, and is stepped with that frame's dt. Once isDone() it leaves the node and stop() is
// called. Stopping an action that has started calls stop(); an action that is stopped from inside its
// own step() (a callback that stops its node's actions or removes the node) gets stop() right after
// that step returns, never in the middle of it.
//
// Held time: an action that says its next steps would only count time (quietTicks) is not stepped
// until that time is up, and then gets it all in one step. On a node that cannot be seen (it or an
// ancestor hidden) the same goes for steps that would only scale or turn it (unseenTicks); that time
// is handed over as soon as the node shows, and before anything reads or writes its scale or rotation
// or stops the action, so what anyone sees is what stepping every frame would have shown.
#include <algorithm>

#include "actions_internal.h"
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

constexpr std::uint32_t kBusyStepsBeforeAskingLess = 4;

void letGo(Ref<Action>&& action) {
  if (action.get() == gActionInCall) gActionKeeper = std::move(action);
}

// Nothing of a node under a hidden one is drawn or touched.
bool cannotBeSeen(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return true;
  }
  return false;
}

}  // namespace

void Node::settleHeldLooks() const {
  // The held steps are part of the node's state that is only worked out late: a const read may do it.
  Node& self = const_cast<Node&>(*this);
  // Cleared first: the steps below set the scale, which would settle again.
  self.looksHeld_ = false;
  for (ActionSlot& slot : self.actions_) {
    if (!slot.unseen || slot.heldTicks == 0) continue;
    const std::int64_t held = slot.heldTicks;
    slot.heldTicks = 0;
    slot.quietTicks -= held;
    // Unseen steps run no callback, so nothing can change this list meanwhile.
    slot.action->step(ticksToSeconds(held));
    PW_ASSERT(!slot.action->isDone(), "held time finished an action");
  }
}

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
  // A stopped action leaves the node as it would be after every frame stepped.
  settleLooks();
  // Swap out first: a stop() may run actions on this node again.
  std::vector<ActionSlot> leaving;
  leaving.swap(actions_);
  for (ActionSlot& slot : leaving) {
    if (slot.started) stopStarted(*slot.action);
    letGo(std::move(slot.action));
  }
}

void Node::stopAction(Action* action) {
  settleLooks();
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

void NodeInternals::stepActions(const std::vector<DueAction>& due, std::uint64_t frame, std::int64_t ticks,
                                std::uint64_t chosenAt) {
  PW_ASSERT(gActionInCall == nullptr, "the action phase re-entered");
  // The slot of the action in its node's list, or null when the node let go of it meanwhile. Most
  // often it is still where it was when the frame began.
  const auto findSlot = [](Node& node, const Action* action, std::size_t place) -> Node::ActionSlot* {
    Node::ActionSlot* const first = node.actions_.data();
    Node::ActionSlot* const end = first + node.actions_.size();
    if (first + place < end && first[place].action.get() == action) return first + place;
    Node::ActionSlot* const found = std::find_if(first, end, [action](const Node::ActionSlot& s) { return s.action.get() == action; });
    return found == end ? nullptr : found;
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
  actions_internal::rememberFrameStep(dt);
  for (const auto& [node, action, place] : due) {
    PW_ASSERT(gAdvanceChanges != chosenAt || (!director.isPaused() && canAdvance(*node, frame)),
              "a node stopped advancing unnoticed");
    if (gAdvanceChanges != chosenAt && (director.isPaused() || !canAdvance(*node, frame))) continue;
    Node::ActionSlot* slot = findSlot(*node, action, place);
    // Gone meanwhile; a new action at a reused address is not ready before the next frame.
    if (slot == nullptr || slot->readyFrame > frame) continue;
    std::int64_t stepTicks = ticks;
    if (!slot->started) {
      slot->started = true;
      if (guardedCall(*action, [&] { action->startWithTarget(node); })) continue;
    } else {
      stepTicks += slot->heldTicks;
      // A busy action is stepped on every frame, one of no length included; unseen time is held only
      // while the node is hidden.
      if (slot->quietTicks > 0 && stepTicks <= slot->quietTicks && (!slot->unseen || cannotBeSeen(*node))) {
        slot->heldTicks = stepTicks;
        if (slot->unseen) node->looksHeld_ = true;
        continue;
      }
      slot->heldTicks = 0;
    }
    const double stepDt = stepTicks == ticks ? dt : ticksToSeconds(stepTicks);
    if (guardedCall(*action, [&] { action->step(stepDt); })) continue;
    if (!action->isDone()) {
      // The step may have moved the node's list. Holding time back only saves work, so an action busy
      // on every recent step (a scale back and forth) is asked on every eighth one.
      slot = findSlot(*node, action, place);
      if (slot != nullptr && (slot->busySteps < kBusyStepsBeforeAskingLess || slot->busySteps % 8 == 0)) {
        slot->unseen = cannotBeSeen(*node);
        slot->quietTicks = slot->unseen ? action->unseenTicks() : action->quietTicks();
        slot->busySteps = slot->quietTicks > 0 ? 0 : slot->busySteps + 1;
      } else if (slot != nullptr) {
        ++slot->busySteps;
      }
      continue;
    }
    // A node that let go of its action during the step has had it stopped above.
    slot = findSlot(*node, action, place);
    PW_ASSERT(slot != nullptr, "a finished action left its node unnoticed");
    if (slot == nullptr) continue;
    auto& list = node->actions_;
    const auto it = list.begin() + (slot - list.data());
    const Ref<Action> done = std::move(it->action);
    list.erase(it);
    done->stop();
  }
}

}  // namespace engine
