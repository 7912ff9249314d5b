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

  // The nodes passed to the two phases below are raw pointers: a node that was in the running scene
  // when a phase began can only leave it through removal, which parks it in the release pool until
  // the end of the frame, so none of them is freed during the phase.
  // Fires the due schedules of the given nodes, which must all be able to advance in this frame
  // (scheduler.cpp).
  static void runSchedules(const std::vector<Node*>& nodes, std::uint64_t frame, std::int64_t ticks);
  // Starts, steps and retires the actions of the given nodes (node_actions.cpp).
  static void stepActions(const std::vector<Node*>& nodes, std::uint64_t frame, std::int64_t ticks);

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
