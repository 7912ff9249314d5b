// The director: scenes, the frame loop on virtual time, the window and design resolution, and the
// main-thread queue.
#include "engine/director.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "core_internal.h"
#include "engine/clock.h"
#include "engine/invariant.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/virtual_time.h"

namespace engine {

namespace {
constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
constexpr Size kDefaultSize{640, 1136};
}  // namespace

struct Director::Impl {
  Ref<Scene> running;
  // The scene asked for last. It takes over in phase 2 of a frame, and a later request before then
  // overwrites it.
  Ref<Scene> pending;
  std::int64_t pendingFadeTicks = 0;

  bool inTransition = false;
  std::int64_t transitionTicks = 0;
  std::int64_t transitionElapsedTicks = 0;

  std::int64_t frameTicks = kTicksPerSecond / 60;
  std::int64_t elapsedTicks = 0;
  bool inFrame = false;

  // Holds removed nodes until the frame ends, which keeps the raw node pointers in due valid
  // through the phases.
  std::vector<Ref<Node>> releasePool;
  // Does not own its nodes. Each node stores its own index here, and null entries are places given
  // up since the last compaction.
  std::vector<Node*> workList;
  NodeInternals::FrameWork due;

  std::mutex queueMutex;
  std::vector<std::function<void()>> mainThreadQueue;
  // Set with every function queued, so a frame with nothing queued takes no lock. Written under the lock.
  std::atomic<bool> mainThreadQueued{false};
};

// Lets the free functions below reach the director's private state without putting Impl in the
// public header.
class DirectorInternals {
 public:
  static Director::Impl& impl() { return *Director::instance().impl_; }
  static const Director& director() { return Director::instance(); }
};

std::uint64_t currentFrameSerial() { return DirectorInternals::director().frameCount(); }

void releaseAtFrameEnd(Ref<Node> node) { DirectorInternals::impl().releasePool.push_back(std::move(node)); }

Node* runningSceneRoot() { return DirectorInternals::impl().running.get(); }

bool isDirectorPaused() { return DirectorInternals::director().isPaused(); }

// Keeps the file name without its directories, so "src/ui/menu.cpp" is logged as "menu.cpp". The
// lengths are passed to the format because string views need not end in a null character.
void logMisuse(std::string_view module, std::string_view message, std::source_location where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  logWarning(module, strprintf("%.*s:%u: %.*s", static_cast<int>(file.size()), file.data(),
                               static_cast<unsigned>(where.line()), static_cast<int>(message.size()),
                               message.data()));
}

void listNodeWithWork(Node& node) {
  std::size_t& index = NodeInternals::workListIndex(node);
  // Listing twice is harmless: a node keeps its first place, and with it its order among the
  // others.
  if (index != NodeInternals::kNotListed) return;
  auto& list = DirectorInternals::impl().workList;
  index = list.size();
  list.push_back(&node);
}

void unlistNode(Node& node) {
  std::size_t& index = NodeInternals::workListIndex(node);
  if (index == NodeInternals::kNotListed) return;
  auto& list = DirectorInternals::impl().workList;
  PW_ASSERT(index < list.size() && list[index] == &node, "a node's work-list place holds another node");
  // Leaves a hole rather than erasing, since erasing would shift later nodes away from the index
  // they remember. compactWorkList() closes the holes.
  list[index] = nullptr;
  index = NodeInternals::kNotListed;
}

namespace {

// Drops the nodes that ran out of work (or died) from the list, keeping the order of the rest, and
// collects the work of those that may advance in this frame.
void compactWorkList(std::vector<Node*>& list, NodeInternals::FrameWork& due, std::uint64_t frame) {
  // Compacts in place: kept is where the next survivor goes and cannot pass place. From [A, null,
  // B, C] with B out of work, A stays at 0, C moves to 1 and the list shrinks to two.
  due.clear();
  std::size_t kept = 0;
  const std::size_t listed = list.size();
  for (std::size_t place = 0; place < listed; ++place) {
    Node* node = list[place];
    if (node == nullptr) continue;
    std::size_t& index = NodeInternals::workListIndex(*node);
    PW_ASSERT(index == place, "a listed node does not know its place in the work list");
    if (!NodeInternals::hasWork(*node)) {
      // Marks the node as unlisted, so listNodeWithWork() can append it again when it gets new
      // work.
      index = NodeInternals::kNotListed;
      continue;
    }
    if (kept != place) {
      index = kept;
      list[kept] = node;
    }
    ++kept;
    // A node that is paused or entered in this frame keeps its place but contributes nothing to
    // due.
    if (NodeInternals::canAdvance(*node, frame)) NodeInternals::collectDueWork(*node, frame, due);
  }
  list.resize(kept);
}

}  // namespace

Director& Director::instance() {
  // Never destroyed: nodes freed during static destruction must still find it.
  static Director* const director = new Director();
  return *director;
}

Director::Director() : impl_(std::make_unique<Impl>()) {}

Director::~Director() = default;

void Director::reset() {
  if (impl_->inFrame) {
    logMisuse("director", "reset during a frame ignored");
    return;
  }
  Impl& impl = *impl_;
  // The scene exits while it is still registered, so runningSceneRoot() finds it during its exit
  // callbacks. The references are then moved to locals, which delays freeing until the director is
  // back at its defaults.
  if (impl.running) NodeInternals::exitAndCleanup(*impl.running);
  Ref<Scene> running = std::move(impl.running);
  Ref<Scene> pending = std::move(impl.pending);
  impl.running = nullptr;
  impl.pending = nullptr;
  impl.pendingFadeTicks = 0;
  impl.inTransition = false;
  impl.transitionTicks = 0;
  impl.transitionElapsedTicks = 0;
  impl.frameTicks = secondsToTicks(kDefaultFrameSeconds);
  impl.elapsedTicks = 0;
  {
    std::lock_guard lock(impl.queueMutex);
    impl.mainThreadQueue.clear();
    impl.mainThreadQueued.store(false, std::memory_order_relaxed);
  }
  resetInput();
  // Nodes can outlive the reset. Without clearing their indices, a later unlistNode() would look
  // up a place in a list that has been emptied.
  for (Node* node : impl.workList) {
    if (node != nullptr) NodeInternals::workListIndex(*node) = NodeInternals::kNotListed;
  }
  impl.workList.clear();
  paused_ = false;
  frameSeconds_ = kDefaultFrameSeconds;
  frames_ = 0;
  elapsedMicros_ = 0;
  followingClock_ = nullptr;
  frameSize_ = kDefaultSize;
  designSize_ = kDefaultSize;
  displayStats_ = false;
  inputEnabled_ = true;
  running = nullptr;
  pending = nullptr;
  // Freeing may release further nodes into the pool.
  while (!impl.releasePool.empty()) {
    // The pool is swapped out before its nodes are freed, so a destructor that releases another
    // node appends to the empty pool and not to a vector being destroyed. The loop then picks that
    // node up.
    std::vector<Ref<Node>> dying;
    dying.swap(impl.releasePool);
  }
}

// ---- Scenes ----

void Director::runWithScene(const Ref<Scene>& scene) {
  if (impl_->running || impl_->pending) {
    logMisuse("director", "runWithScene while a scene runs: replacing it");
  }
  replaceScene(scene);
}

void Director::replaceScene(const Ref<Scene>& scene) { replaceSceneWithFade(scene, 0.0f); }

// Only records the request; stepFrame() carries it out, so a scene may ask for its own replacement
// from a callback.
void Director::replaceSceneWithFade(const Ref<Scene>& scene, float fadeSeconds) {
  if (!scene) {
    logMisuse("director", "replacing the scene with null ignored");
    return;
  }
  // Accepted while another scene is pending: the request then displaces that one.
  if (scene == impl_->running && !impl_->pending) {
    logMisuse("director", "replacing the running scene with itself ignored");
    return;
  }
  if (fadeSeconds < 0) {
    logMisuse("director", "negative fade taken as 0");
    fadeSeconds = 0;
  }
  impl_->pending = scene;
  impl_->pendingFadeTicks = floatSecondsToTicks(fadeSeconds);
}

Scene* Director::getRunningScene() const { return impl_->running.get(); }

bool Director::isInTransition() const { return impl_->inTransition; }

// ---- Time ----

void Director::pause() {
  paused_ = true;
  // Makes the counter differ from the chosenAt taken in stepFrame(), so work already collected for
  // this frame is checked again before it runs.
  noteAdvanceChange();
}

void Director::resume() { paused_ = false; }

void Director::setAnimationInterval(double seconds) {
  const std::int64_t ticks = secondsToTicks(seconds);
  // Also refuses intervals that round to zero ticks, with which the loop in advance() would make
  // no progress.
  if (ticks <= 0) {
    logMisuse("director", strprintf("frame interval %g s ignored", seconds));
    return;
  }
  frameSeconds_ = seconds;
  impl_->frameTicks = ticks;
}

void Director::stepFrame() { stepFrame(ticksToSeconds(impl_->frameTicks)); }

void Director::stepFrame(double seconds) {
  Impl& impl = *impl_;
  if (impl.inFrame) {
    logMisuse("director", "stepFrame from inside a frame ignored");
    return;
  }
  if (seconds < 0) {
    logMisuse("director", "negative frame length taken as 0");
    seconds = 0;
  }
  const std::int64_t ticks = secondsToTicks(seconds);
  impl.inFrame = true;

  // 0. Time.
  ++frames_;
  // The serial is raised before any callback runs, so work created during this frame carries its
  // number and becomes ready in the next one.
  const std::uint64_t frame = frames_;
  impl.elapsedTicks += ticks;
  // Derived from the running total, so truncation does not add up. With frames of 1.5 microseconds
  // the clock advances by 1, then 2; truncating each frame alone would give 1 and 1.
  const std::int64_t micros = impl.elapsedTicks / kTicksPerMicrosecond;
  if (followingClock_) followingClock_->advanceMicros(micros - elapsedMicros_);
  elapsedMicros_ = micros;

  // 1. Main-thread queue.
  std::vector<std::function<void()>> queued;
  // Relaxed order is enough, since the mutex orders access to the queue itself. A function queued
  // just after this check waits for the next frame.
  if (impl.mainThreadQueued.load(std::memory_order_relaxed)) {
    std::lock_guard lock(impl.queueMutex);
    // The functions run after the lock is released, so one may call runOnMainThread() without
    // deadlock; what it queues runs in the next frame.
    queued.swap(impl.mainThreadQueue);
    impl.mainThreadQueued.store(false, std::memory_order_relaxed);
  }
  for (std::function<void()>& fn : queued) fn();
  queued.clear();

  // 2. Scene replacement or the fade in progress.
  if (impl.pending) {
    // Emptied before any scene callback runs, so a replacement requested while scenes exit or
    // enter is kept for the next frame.
    const Ref<Scene> next = std::move(impl.pending);
    impl.pending = nullptr;
    const std::int64_t fadeTicks = impl.pendingFadeTicks;
    if (const Ref<Scene> old = std::move(impl.running)) {
      impl.running = nullptr;
      NodeInternals::exitAndCleanup(*old);
      releaseAtFrameEnd(old);
    }
    impl.running = next;
    // The new scene enters at once even with a fade. The fade delays the end-of-transition call
    // and holds back new touches and keys.
    impl.inTransition = fadeTicks > 0;
    impl.transitionTicks = fadeTicks;
    impl.transitionElapsedTicks = 0;
    NodeInternals::enter(*next);
    if (fadeTicks == 0 && impl.running == next) NodeInternals::finishTransition(*next);
  } else if (impl.inTransition && !paused_) {
    // Counting starts in the frame after the scene entered, and stands still while the director is
    // paused. A fade three frames long ends in the third frame after entry.
    impl.transitionElapsedTicks += ticks;
    if (impl.transitionElapsedTicks >= impl.transitionTicks) {
      impl.inTransition = false;
      if (const Ref<Scene> scene = impl.running) NodeInternals::finishTransition(*scene);
    }
  }

  // 3. Input.
  deliverQueuedInput(impl.running, !impl.inTransition);

  // 4 and 5. Schedules, then actions, of the nodes that could advance when the schedules began.
  if (!paused_) {
    compactWorkList(impl.workList, impl.due, frame);
    // The two phases compare the counter with this value to tell whether a pause, or a node
    // leaving or entering the stage, has made the selection out of date.
    const std::uint64_t chosenAt = gAdvanceChanges;
    NodeInternals::runSchedules(impl.due.schedules, frame, ticks, chosenAt);
    // Asked again because a schedule may have paused the director, which holds back this frame's
    // actions.
    if (!paused_) NodeInternals::stepActions(impl.due.actions, frame, ticks, chosenAt);
    impl.due.clear();
  }

  // 6. Free what left the tree; freeing may release further nodes.
  while (!impl.releasePool.empty()) {
    std::vector<Ref<Node>> dying;
    dying.swap(impl.releasePool);
  }
  // Cleared after the pool is emptied, so a stepFrame() or reset() called from a dying node's
  // destructor is refused.
  impl.inFrame = false;
}

void Director::advance(double seconds) {
  // Runs whole frames up to a fixed target, so it may pass it: with 40 ms frames, 0.1 s takes
  // three frames and ends at 0.12 s.
  const std::int64_t target = impl_->elapsedTicks + secondsToTicks(seconds);
  while (impl_->elapsedTicks < target) stepFrame();
}

// ---- Window ----

void Director::setFrameSize(Size windowSize) {
  // The negated test rejects NaN too, and keeps the divisors in windowToDesign() above zero.
  if (!(windowSize.width > 0 && windowSize.height > 0)) {
    logMisuse("director", "window size must be positive");
    return;
  }
  frameSize_ = windowSize;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (!(width > 0 && height > 0)) {
    logMisuse("director", "design size must be positive");
    return;
  }
  designSize_ = {width, height};
}

// With a 320 x 568 window and a 640 x 1136 design size, window point (80, 142) becomes (160, 852):
// x doubles, and y is (568 - 142) * 2.
Vec2 Director::windowToDesign(Vec2 windowPoint) const {
  // Stretch to fill: each axis scales on its own; the window's y runs down.
  return {windowPoint.x * designSize_.width / frameSize_.width,
          (frameSize_.height - windowPoint.y) * designSize_.height / frameSize_.height};
}

// ---- Input switch and main-thread queue ----

void Director::setInputEnabled(bool on) { inputEnabled_ = on; }

void Director::runOnMainThread(std::function<void()> fn) {
  // Calling an empty std::function throws, so it is dropped here, before it can reach the frame
  // loop.
  if (!fn) return;
  std::lock_guard lock(impl_->queueMutex);
  impl_->mainThreadQueue.push_back(std::move(fn));
  impl_->mainThreadQueued.store(true, std::memory_order_relaxed);
}

}  // namespace engine
