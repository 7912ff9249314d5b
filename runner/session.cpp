/*
 * Turns script commands into director frames: input events are queued first and the frame that
 * follows picks them up. Every frame goes through runFrame, which steps the director and then lets
 * paceFrame hold the thread back in realtime mode. Durations are counted in whole engine ticks,
 * while the manual wall clock is moved separately by moveClock, which runs no frame.
 */
#include "runner/session.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/virtual_time.h"

namespace runner {
namespace {

// The one finger a script has.
constexpr int kTouchId = 0;

std::int64_t toMicros(double seconds) { return std::llround(seconds * 1e6); }

engine::Director& director() { return engine::Director::instance(); }

std::int64_t nextFrameTicks() { return engine::secondsToTicks(director().getAnimationInterval()); }

}  // namespace

Session::Session(std::ostream& out, std::shared_ptr<engine::ManualWallClock> clock, bool realtime)
    : out_(out),
      clock_(std::move(clock)),
      realtime_(realtime),
      realStart_(std::chrono::steady_clock::now()),
      virtualStartMicros_(director().elapsedMicros()) {}

engine::Scene* Session::runningScene() const { return director().getRunningScene(); }

void Session::runFrame() {
  director().stepFrame();
  paceFrame();
}

void Session::paceFrame() const {
  if (!realtime_) return;
  // The wake-up time is counted from the session's start, not from the previous frame, so a late
  // wake-up does not add to later ones; a deadline already past returns at once.
  const std::chrono::microseconds virtualElapsed(director().elapsedMicros() - virtualStartMicros_);
  std::this_thread::sleep_until(realStart_ + virtualElapsed);
}

void Session::runFor(double seconds) {
  // Director::advance's rule, frame by frame so that --realtime can pace each one.
  const std::int64_t target = engine::secondsToTicks(seconds);
  std::int64_t done = 0;
  while (done < target) {
    // The interval is read again before each frame and the last frame may overshoot: with 10 ticks
    // a frame and a target of 25, done goes 10, 20, 30 and three frames run.
    done += nextFrameTicks();
    runFrame();
  }
}

void Session::tap(engine::Vec2 point) {
  director().queueTouchBegan(kTouchId, point);
  director().queueTouchEnded(kTouchId, point);
  runFrame();
}

void Session::tapNode(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  const engine::Rect world = node.nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
  tap({world.midX(), world.midY()});
}

void Session::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  director().queueTouchBegan(kTouchId, from);
  runFrame();
  const std::int64_t total = engine::secondsToTicks(seconds);
  std::int64_t done = 0;
  while (done < total) {
    // Each move is where the finger is when its frame ends.
    done += nextFrameTicks();
    // The cap keeps an overshooting last frame at the end point: 10-tick frames over 25 ticks give
    // 0.4, 0.8, then 1.0 instead of 1.2. A total of zero never enters the loop, so nothing divides
    // by it.
    const double progress = std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
    director().queueTouchMoved(kTouchId, from + (to - from) * static_cast<float>(progress));
    runFrame();
  }
  director().queueTouchEnded(kTouchId, to);
  runFrame();
}

void Session::pressBack() {
  director().queueKeyPressed(engine::KeyCode::Back);
  director().queueKeyReleased(engine::KeyCode::Back);
  runFrame();
}

void Session::sendToBackground(double seconds) {
  if (engine::Application* app = engine::Application::instance()) {
    app->applicationDidEnterBackground();
    moveClock(seconds);
    app->applicationWillEnterForeground();
    return;
  }
  // Resume only what this call paused.
  const bool wasPaused = director().isPaused();
  if (!wasPaused) director().pause();
  moveClock(seconds);
  if (!wasPaused) director().resume();
}

void Session::moveClock(double seconds) { clock_->advanceMicros(toMicros(seconds)); }

}  // namespace runner
