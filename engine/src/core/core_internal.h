// Private glue between the node tree, the scheduler, action stepping, input dispatch and the director.
// Nothing outside engine/src/core includes this.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"

namespace engine {

// A misuse of an engine API: one warning naming the caller's file and line; the caller returns safely.
void logMisuse(std::string_view module, std::string_view message,
               std::source_location where = std::source_location::current());

// Counts the changes that can stop a node from advancing in the frame in progress (a node or the
// director paused, a node leaving or entering the stage). While it stands still, the nodes chosen at
// the start of the frame's work need no second look.
inline std::uint64_t gAdvanceChanges = 0;
inline void noteAdvanceChange() { ++gAdvanceChanges; }

// ---- Director services used by nodes ----
// Serial of the frame in progress, or of the last finished frame between frames. Work created now is
// ready from the frame after it.
std::uint64_t currentFrameSerial();
// Keeps a node that left the tree alive until the end of the current (or next) frame.
void releaseAtFrameEnd(Ref<Node> node);
// The work list: nodes that have (or recently had) schedules or actions, in the order they got them.
// A node joins when it gets work; the director drops it once it has none; its destructor unlists it.
void listNodeWithWork(Node& node);
void unlistNode(Node& node);
// The root of the running scene, or null.
Node* runningSceneRoot();
bool isDirectorPaused();

// ---- Input queue (touch_dispatch.cpp) ----
enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
void queueInputEvent(InputKind kind, int touchId, Vec2 point, KeyCode key);
// Delivers every queued event to the listeners under sceneRoot (may be null). With the input switch
// off, claimed touches are cancelled and every event is dropped; with acceptNew false only new touches
// and keys are dropped.
void deliverQueuedInput(const Ref<Node>& sceneRoot, bool acceptNew);
void resetInput();

// One schedule of a node (scheduler.cpp keeps the timing rules).
struct Node::ScheduleSlot {
  std::string key;
  ScheduleCallback callback;
  std::int64_t intervalTicks = 0;
  std::int64_t delayTicks = 0;
  unsigned repeat = 0;  // further firings after the first; kRepeatForever never ends
  std::uint64_t readyFrame = 0;
  std::int64_t countedTicks = 0;    // time counted since scheduling
  std::int64_t lastFiredTicks = 0;  // countedTicks at the previous firing
  std::int64_t nextGridIndex = 0;   // k of the next due firing (interval > 0)
  unsigned fired = 0;
  bool dead = false;  // unscheduled, replaced or finished; a due entry may still point at it
};

// Private access to nodes for the per-frame phases.
class NodeInternals {
 public:
  // True when the node's own schedules and actions may advance in this frame: on stage since an
  // earlier frame and not paused.
  static bool canAdvance(const Node& node, std::uint64_t frame) {
    return node.running_ && !node.paused_ && node.enteredFrame_ < frame;
  }

  static bool hasWork(const Node& node) {
    return node.updateScheduled_ || !node.schedules_.empty() || !node.actions_.empty();
  }
  static std::size_t& workListIndex(Node& node) { return node.workListIndex_; }
  static constexpr std::size_t kNotListed = Node::kNotListed;

  // One frame's due work, collected in the director's single pass over its work list, in node order.
  // An update entry has no slot. Raw pointers throughout: a node that was in the running scene when
  // the phases began can only leave it through removal, which parks it in the release pool until the
  // end of the frame; a schedule taken off its node during the schedule phase is kept until the phase
  // ends (scheduler.cpp); an action is used only after it is found again in its node's list.
  using ScheduleSlot = Node::ScheduleSlot;
  struct DueSchedule {
    Node* node;
    ScheduleSlot* slot;
  };
  struct DueAction {
    Node* node;
    Action* action;
    std::size_t place;  // where it was in the node's list; checked before use
  };
  struct FrameWork {
    std::vector<DueSchedule> schedules;
    std::vector<DueAction> actions;
    void clear() {
      schedules.clear();
      actions.clear();
    }
  };
  // Adds the node's work that may run in this frame; the node must be able to advance.
  static void collectDueWork(Node& node, std::uint64_t frame, FrameWork& work) {
    if (node.updateScheduled_ && node.updateReadyFrame_ <= frame) work.schedules.push_back({&node, nullptr});
    for (const auto& slot : node.schedules_) {
      if (slot->readyFrame <= frame) work.schedules.push_back({&node, slot.get()});
    }
    std::size_t place = 0;
    for (const Node::ActionSlot& slot : node.actions_) {
      if (slot.readyFrame <= frame) work.actions.push_back({&node, slot.action.get(), place});
      ++place;
    }
  }
  // Fires the due schedules (scheduler.cpp). chosenAt: gAdvanceChanges when the work was collected.
  static void runSchedules(const std::vector<DueSchedule>& due, std::uint64_t frame, std::int64_t ticks,
                           std::uint64_t chosenAt);
  // Starts, steps and retires the due actions (node_actions.cpp).
  static void stepActions(const std::vector<DueAction>& due, std::uint64_t frame, std::int64_t ticks,
                          std::uint64_t chosenAt);

  // Nodes with touch or key listeners under root, topmost first by drawing order.
  static void collectListenerNodesTopmostFirst(const Ref<Node>& root, std::vector<Ref<Node>>& out);
  static bool isInputActive(const Node& node) { return node.running_ && !node.paused_; }

  static void enter(Node& node) { node.onEnter(); }
  static void finishTransition(Node& node) { node.onEnterTransitionDidFinish(); }
  static void exitAndCleanup(Node& node) {
    if (node.running_) node.onExit();
    node.cleanup();
  }
};

}  // namespace engine
