// The director runs one scene at a time on virtual time: every frame it delivers queued input, then
// runs schedules and actions of the running scene, then frees what was removed during the frame.
// Nothing sleeps; advancing N virtual seconds costs only the work of those frames.
//
// One frame of length dt, in this order:
//   0. virtual time (and the following wall clock) moves on by dt, so frame k runs at k * dt;
//   1. the runOnMainThread queue is drained (functions queued meanwhile wait for the next frame);
//   2. a pending scene replacement takes effect: the old scene exits and is cleaned up, the new one
//      enters; or a running fade counts dt and, when it is over, onEnterTransitionDidFinish runs;
//   3. queued input is delivered (touches, then keys, in the order queued);
//   4. schedules fire, node by node in the order the nodes got their first schedule or action (a node
//      that ran out of both joins again at the back), per node update() first, then its schedules in
//      the order made;
//   5. actions step, in the same node order, per node in the order run;
//   6. nodes removed during the frame (or since the last one) are freed.
// Steps 4 and 5 are skipped while the director is paused. Schedules, actions and input listeners work
// only for nodes of the running scene; what is made (or enters the stage) during a frame first counts
// in the next frame. Time is counted in exact integer ticks (virtual_time.h): 60 frames of 1/60 s are
// exactly 1 s, and a 2 s schedule or action made before frame 1 finishes on frame 120.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ManualWallClock;

enum class ResolutionPolicy { ExactFit };

class Director {
 public:
  static Director& instance();

  // Forgets every scene, queued event and setting (tests call it between cases).
  void reset();

  // ---- Scenes ----
  void runWithScene(const Ref<Scene>& scene);
  // The replacement takes effect at the start of the next frame, so a callback may replace the scene
  // it runs in. The outgoing scene exits then (its schedules and actions stop) and the new one enters.
  // Several replacements before that frame: the last one wins.
  void replaceScene(const Ref<Scene>& scene);
  // The same with a round-fade transition of fadeSeconds: the new scene enters at once as above and its
  // onEnterTransitionDidFinish runs fadeSeconds later (replaced in frame F with a 0.6 s fade at 60 fps:
  // frame F + 36); the fade itself is only drawn. While it runs, new touches and keys are dropped, as
  // the platform's transitions do.
  void replaceSceneWithFade(const Ref<Scene>& scene, float fadeSeconds);
  Scene* getRunningScene() const;
  bool isInTransition() const;

  // ---- Time ----
  // While paused, frames still pass (input is delivered) but no schedule or action advances.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return frameSeconds_; }
  // Runs one frame of the given length (default: the animation interval). Not from inside a frame.
  void stepFrame();
  void stepFrame(double seconds);
  // Runs whole frames until at least `seconds` of virtual time has passed.
  void advance(double seconds);
  std::uint64_t frameCount() const { return frames_; }
  // Virtual seconds since reset, counted exactly in microseconds.
  double elapsedSeconds() const { return static_cast<double>(elapsedMicros_) / 1e6; }
  std::int64_t elapsedMicros() const { return elapsedMicros_; }
  // When set, every frame also moves this wall clock forward by the frame's length.
  void setFollowingClock(std::shared_ptr<ManualWallClock> clock) { followingClock_ = std::move(clock); }

  // ---- Window ----
  void setFrameSize(Size windowSize);
  Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size (what the game lays out in).
  Size getWinSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {}; }
  // Window point (y down, pixels) to design point (y up), under stretch-to-fill.
  Vec2 windowToDesign(Vec2 windowPoint) const;
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  // ---- Input ----
  // The global input switch: while off, touches and keys are dropped; touches claimed before are
  // cancelled at the next input delivery.
  void setInputEnabled(bool on);
  bool isInputEnabled() const { return inputEnabled_; }
  // Queue events for the next frame, in design points.
  void queueTouchBegan(int id, Vec2 point);
  void queueTouchMoved(int id, Vec2 point);
  void queueTouchEnded(int id, Vec2 point);
  void queueTouchCancelled(int id, Vec2 point);
  void queueKeyPressed(KeyCode key);
  void queueKeyReleased(KeyCode key);

  // Runs fn on the main thread at the start of the next frame. Safe to call from any thread.
  void runOnMainThread(std::function<void()> fn);

 private:
  friend class DirectorInternals;
  Director();
  ~Director();
  struct Impl;
  std::unique_ptr<Impl> impl_;

  bool paused_ = false;
  double frameSeconds_ = 1.0 / 60.0;
  std::uint64_t frames_ = 0;
  std::int64_t elapsedMicros_ = 0;
  std::shared_ptr<ManualWallClock> followingClock_;
  Size frameSize_{640, 1136};
  Size designSize_{640, 1136};
  bool displayStats_ = false;
  bool inputEnabled_ = true;
};

// Drives input the way a finger would, in design points. Each call queues its events and runs the
// frames they need, so a test reads the result right after the call.
class TouchDriver {
 public:
  // Began and ended on the same frame.
  static void tap(Vec2 point);
  // A tap at the centre of the node's bounding box in world space.
  static void tapNode(const Node& node);
  // Began at from, moves every frame, ended at to after `seconds`.
  static void drag(Vec2 from, Vec2 to, double seconds);
  static void pressBack();
};

}  // namespace engine
