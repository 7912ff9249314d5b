// What script commands act on: the director's frames, its input queue, the manual wall clock, the
// application lifecycle and the output stream. Frames are virtual time; only --realtime sleeps, here.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>

#include "engine/clock.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace runner {

class Session {
 public:
  // clock is the manual wall clock that follows virtual time. With realtime, every frame waits until
  // its virtual time has passed on the steady clock.
  Session(std::ostream& out, std::shared_ptr<engine::ManualWallClock> clock, bool realtime);

  // Where print and tree write.
  std::ostream& out() { return out_; }
  engine::ManualWallClock& clock() { return *clock_; }
  // The director's running scene; null before one runs.
  engine::Scene* runningScene() const;

  // Runs one frame of the director's interval.
  void runFrame();
  // Runs whole frames until at least `seconds` of virtual time has passed (none for 0), counted in
  // the director's exact ticks as Director::advance does.
  void runFor(double seconds);

  // A touch that begins and ends on one frame, in design points.
  void tap(engine::Vec2 point);
  // A tap at the centre of the node's bounding box in world space.
  void tapNode(const engine::Node& node);
  // Begins at from on one frame, moves on every frame for `seconds` (the last move reaching to) and
  // ends at to on the frame after.
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  // The hardware Back key, pressed and released on one frame.
  void pressBack();

  // The application goes to the background, the wall clock moves on by seconds (no frame runs), and
  // the application comes back. Without an Application the director is paused and resumed instead.
  void sendToBackground(double seconds);
  // Moves the wall clock; negative moves it back.
  void moveClock(double seconds);

 private:
  void paceFrame() const;

  std::ostream& out_;
  std::shared_ptr<engine::ManualWallClock> clock_;
  bool realtime_;
  std::chrono::steady_clock::time_point realStart_;
  std::int64_t virtualStartMicros_;
};

}  // namespace runner
