// The concrete timed actions: interval actions (move, jump, scale, rotate, fade, tint, progress, animate,
// delay), instant actions (callbacks, show, hide, remove self), composites and eases.
//
// How time flows (the director steps whole frames of 1/60 s):
// - An interval action counts its elapsed time in the director's integer ticks (virtual_time.h, 1/60 s
//   is exactly 1,000,000 ticks), so no float is summed across frames and no tolerance is needed. It
//   finishes on the first step that reaches its duration and returns the rest of that step as
//   leftover. A duration of n whole frames ends on exactly the n-th frame it is stepped. A duration
//   that is exactly a float counts as the decimal it was written as (0.3f is 18 frames).
// - A node starts an action on the frame after runAction and steps it with that frame's full dt, so an
//   action of duration d run from a callback ends round(d * 60) frames later when d is whole frames.
// - Sequence hands each child's leftover to the next child in the same step, so Sequence(Delay 0.5,
//   Delay 0.5) ends on the same frame as Delay 1.0, and instant actions after a finished child run in the
//   frame that child finished. A child starts (reads its start values) when the previous one finishes.
// - Spawn steps all its children with the same dt and finishes when the longest one does.
// - Repeat restarts its inner action with the leftover; an inner action that takes no time runs all n
//   times within one step. RepeatForever never finishes; an inner action that takes no time runs once
//   per step rather than spinning.
// - Re-arming: a chain whose last callback runs a new chain on the same node loses the leftover of the
//   frame it finished in, because the new chain starts on the next frame. With a period of whole frames
//   that leftover is 0, so the drift per re-arm is zero (100 re-arms of a 2 s chain end on frame
//   12000). A period that is not whole frames is stretched to the next whole frame on every re-arm.
// - Eases and every composite under an ease are driven by progress (update) instead of steps; the eased
//   progress may leave 0..1 (back eases overshoot), and children then receive it unclamped.
//
// Stopping: a stopped action never runs again. Within a step, a composite checks after each child
// whether it was stopped (a direct stop() clears its target) or its node left the stage or was paused;
// then nothing further runs in that step, so after a callback that removes its node (RemoveSelf
// included) the later children never start. A stop through the node (stopAllActions, stopAction) from a
// callback of the very action that is stepping takes effect when that step returns, because the node
// defers stop() until then: children after that callback in the same step still run.
// Factories never return null: a null child or inner action is ignored with one log line.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

// Implemented by nodes with a fill level (bar and radial progress indicators); ProgressTo drives it.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  // Percent filled, 0..100.
  virtual void setPercentage(float percent) = 0;
  virtual float getPercentage() const = 0;
};

// Curves from progress 0..1 to eased progress; 0 maps to 0 and 1 to 1 exactly (inputs are clamped).
namespace easing {
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double bounceOut(double t);
double exponentialIn(double t);
double exponentialOut(double t);
// Power `rate` on each half: 0.5 (2t)^rate, then mirrored.
double inOut(double t, double rate);
}  // namespace easing

// An action with a duration, driven either by steps (its own clock) or by progress (from an ease).
// Subclass it for a custom interval action: override update() and clone(), and call the base from any
// startWithTarget() override.
class ActionInterval : public FiniteTimeAction {
 public:
  // Restarts the clock; an action may be started again after it finished or was stopped.
  void startWithTarget(Node* target) override;
  // A negative or non-finite dt logs and counts as 0.
  double step(double dt) override;
  bool isDone() const final { return done_; }
  // Applies the action at progress (0 start, 1 end). Called with exactly 1 when the action finishes.
  virtual void update(double progress) = 0;
  // Seconds counted since start (steps only).
  double getElapsed() const;
  // The duration in virtual-time ticks (virtual_time.h), the unit the clock counts in.
  std::int64_t getDurationTicks() const { return durationTicks_; }

 protected:
  // A negative or non-finite duration logs and becomes 0.
  explicit ActionInterval(double durationSeconds);
  // For composites: the duration already counted in ticks (their children's sum or maximum).
  ActionInterval(double durationSeconds, std::int64_t durationTicks);
  // For composites that count time through their children.
  void setDone(bool done) { done_ = done; }
  std::int64_t getElapsedTicks() const { return elapsedTicks_; }
  // quietTicks() of an action whose update() changes nothing: every step short of the finishing one.
  std::int64_t ticksBeforeFinishing() const;

 private:
  std::int64_t durationTicks_ = 0;
  std::int64_t elapsedTicks_ = 0;
  bool done_ = false;
};

// An action of zero duration that does its work once per start, in the step it is reached.
// Subclass it for a custom instant action: override execute() and clone().
class ActionInstant : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(double progress) final;

 protected:
  ActionInstant() : ActionInterval(0) {}
  // Runs once per start. May stop the action or remove the target (cleanup included).
  virtual void execute() = 0;

 private:
  bool executed_ = false;
};

// ---- Instant actions ----

// Calls a function; the function may run actions on, stop or remove the target.
class CallFunc final : public ActionInstant {
 public:
  static Ref<CallFunc> create(std::function<void()> fn);
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  Ref<Action> clone() const override;

 protected:
  void execute() override;

 private:
  std::function<void()> fn_;
};

// Calls a function with the target node.
class CallFuncN final : public ActionInstant {
 public:
  static Ref<CallFuncN> create(std::function<void(Node*)> fn);
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  Ref<Action> clone() const override;

 protected:
  void execute() override;

 private:
  std::function<void(Node*)> fn_;
};

class Show final : public ActionInstant {
 public:
  static Ref<Show> create();
  Ref<Action> clone() const override;

 protected:
  void execute() override;
};

class Hide final : public ActionInstant {
 public:
  static Ref<Hide> create();
  Ref<Action> clone() const override;

 protected:
  void execute() override;
};

// Removes the target from its parent (with cleanup by default, which stops this very action).
class RemoveSelf final : public ActionInstant {
 public:
  static Ref<RemoveSelf> create(bool cleanup = true);
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  Ref<Action> clone() const override;

 protected:
  void execute() override;

 private:
  bool cleanup_;
};

// ---- Interval actions ----

class DelayTime final : public ActionInterval {
 public:
  static Ref<DelayTime> create(double seconds);
  explicit DelayTime(double seconds) : ActionInterval(seconds) {}
  void update(double) override {}
  std::int64_t quietTicks() const override { return ticksBeforeFinishing(); }
  Ref<Action> clone() const override;
};

// Moves to an absolute position; ends exactly on it.
class MoveTo final : public ActionInterval {
 public:
  static Ref<MoveTo> create(double seconds, Vec2 position);
  MoveTo(double seconds, Vec2 position) : ActionInterval(seconds), end_(position) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  Ref<Action> clone() const override;

 private:
  Vec2 start_;
  Vec2 end_;
};

// Moves by an offset. Relative: a position change made meanwhile by anything else is kept, so two
// MoveBy on one node add up.
class MoveBy final : public ActionInterval {
 public:
  static Ref<MoveBy> create(double seconds, Vec2 delta);
  MoveBy(double seconds, Vec2 delta) : ActionInterval(seconds), delta_(delta) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  Ref<Action> clone() const override;

 private:
  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

// Jumps by an offset: `jumps` parabolic hops of `height` points while travelling delta. Relative like
// MoveBy. Zero jumps is a straight move.
class JumpBy final : public ActionInterval {
 public:
  static Ref<JumpBy> create(double seconds, Vec2 delta, float height, unsigned jumps);
  JumpBy(double seconds, Vec2 delta, float height, unsigned jumps)
      : ActionInterval(seconds), delta_(delta), height_(height), jumps_(jumps) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  Ref<Action> clone() const override;

 private:
  Vec2 delta_;
  float height_;
  unsigned jumps_;
  Vec2 start_;
  Vec2 previous_;
};

// Jumps to an absolute position (the offset is taken when it starts); ends exactly on it.
class JumpTo final : public ActionInterval {
 public:
  static Ref<JumpTo> create(double seconds, Vec2 position, float height, unsigned jumps);
  JumpTo(double seconds, Vec2 position, float height, unsigned jumps)
      : ActionInterval(seconds), end_(position), height_(height), jumps_(jumps) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  Ref<Action> clone() const override;

 private:
  Vec2 end_;
  float height_;
  unsigned jumps_;
  Vec2 start_;
};

// Scales to absolute factors (negative mirrors); ends exactly on them.
class ScaleTo final : public ActionInterval {
 public:
  static Ref<ScaleTo> create(double seconds, float scale);
  static Ref<ScaleTo> create(double seconds, float scaleX, float scaleY);
  ScaleTo(double seconds, float scaleX, float scaleY) : ActionInterval(seconds), endX_(scaleX), endY_(scaleY) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  // Changes nothing but the target's scale before its last step.
  std::int64_t unseenTicks() const override { return ticksBeforeFinishing(); }
  Ref<Action> clone() const override;

 private:
  float endX_;
  float endY_;
  Vec2 start_{1, 1};
};

// Multiplies the scale at start by the factors.
class ScaleBy final : public ActionInterval {
 public:
  static Ref<ScaleBy> create(double seconds, float factor);
  static Ref<ScaleBy> create(double seconds, float factorX, float factorY);
  ScaleBy(double seconds, float factorX, float factorY)
      : ActionInterval(seconds), factorX_(factorX), factorY_(factorY) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  // Changes nothing but the target's scale before its last step.
  std::int64_t unseenTicks() const override { return ticksBeforeFinishing(); }
  Ref<Action> clone() const override;

 private:
  float factorX_;
  float factorY_;
  Vec2 start_{1, 1};
};

// Rotates to an angle in degrees (clockwise) the short way round (at most 180 degrees); ends exactly on
// the angle given, so the rotation may jump by whole turns when it starts (350 -> 10 runs from -10).
class RotateTo final : public ActionInterval {
 public:
  static Ref<RotateTo> create(double seconds, float degrees);
  RotateTo(double seconds, float degrees) : ActionInterval(seconds), end_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  // Changes nothing but the target's rotation before its last step.
  std::int64_t unseenTicks() const override { return ticksBeforeFinishing(); }
  Ref<Action> clone() const override;

 private:
  float end_;
  float start_ = 0;
};

// Rotates by degrees (clockwise; any amount, several turns included).
class RotateBy final : public ActionInterval {
 public:
  static Ref<RotateBy> create(double seconds, float degrees);
  RotateBy(double seconds, float degrees) : ActionInterval(seconds), delta_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  // Changes nothing but the target's rotation before its last step.
  std::int64_t unseenTicks() const override { return ticksBeforeFinishing(); }
  Ref<Action> clone() const override;

 private:
  float delta_;
  float start_ = 0;
};

// Fades to an opacity. Every value set is a whole number rounded from the exact path (clamped to
// 0..255 when an ease overshoots), and the last one is exactly the opacity given.
class FadeTo : public ActionInterval {
 public:
  static Ref<FadeTo> create(double seconds, std::uint8_t opacity);
  FadeTo(double seconds, std::uint8_t opacity) : ActionInterval(seconds), end_(opacity) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  Ref<Action> clone() const override;

 private:
  std::uint8_t end_;
  std::uint8_t start_ = 255;
};

// Fades from the current opacity to 255.
class FadeIn final : public FadeTo {
 public:
  static Ref<FadeIn> create(double seconds);
  explicit FadeIn(double seconds) : FadeTo(seconds, 255) {}
  Ref<Action> clone() const override;
};

// Fades from the current opacity to 0.
class FadeOut final : public FadeTo {
 public:
  static Ref<FadeOut> create(double seconds);
  explicit FadeOut(double seconds) : FadeTo(seconds, 0) {}
  Ref<Action> clone() const override;
};

// Tints to a colour; channels are whole numbers like FadeTo, ending exactly on the colour.
class TintTo final : public ActionInterval {
 public:
  static Ref<TintTo> create(double seconds, Color3B color);
  static Ref<TintTo> create(double seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  TintTo(double seconds, Color3B color) : ActionInterval(seconds), end_(color) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  Ref<Action> clone() const override;

 private:
  Color3B end_;
  Color3B start_;
};

// Fills a ProgressTarget node from one percentage to another; ends exactly on `to`. On any other node
// it logs once when started and does nothing.
class ProgressFromTo : public ActionInterval {
 public:
  static Ref<ProgressFromTo> create(double seconds, float fromPercent, float toPercent);
  ProgressFromTo(double seconds, float fromPercent, float toPercent)
      : ActionInterval(seconds), from_(fromPercent), to_(toPercent) {}
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  Ref<Action> clone() const override;

 protected:
  // The ProgressTarget at start; null when the target is not one.
  ProgressTarget* bar_ = nullptr;
  float from_;
  float to_;
};

// Fills from the node's current percentage to `to`.
class ProgressTo final : public ProgressFromTo {
 public:
  static Ref<ProgressTo> create(double seconds, float toPercent);
  ProgressTo(double seconds, float toPercent) : ProgressFromTo(seconds, 0, toPercent) {}
  void startWithTarget(Node* target) override;
  Ref<Action> clone() const override;
};

// Plays a frame animation on a Sprite: a step that ends within (i/n, (i+1)/n] of a loop shows frame i of
// n, so the first frame comes with the first step and each frame stays for its share (a frame time of
// 1/15 s shows each picture on 4 frames of 1/60 s). The last frame stays after the end. Reads the animation (frames, frame time, loops, restore flag) when created, and keeps
// it alive while the action exists. On a node that is not a Sprite it logs once when started.
class Animate final : public ActionInterval {
 public:
  static Ref<Animate> create(Ref<Animation> animation);
  explicit Animate(Ref<Animation> animation);
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  // Until the next picture is due.
  std::int64_t quietTicks() const override;
  void stop() override;
  Ref<Action> clone() const override;
  const Ref<Animation>& getAnimation() const { return animation_; }

 private:
  Ref<Animation> animation_;
  std::vector<SpriteFrame> frames_;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
  Sprite* sprite_ = nullptr;
  SpriteFrame originalFrame_;
  std::int64_t shownIndex_ = -1;
};

// ---- Composites ----

namespace detail {
template <typename... Actions>
concept IntervalActions = (std::is_convertible_v<Actions, Ref<ActionInterval>> && ...);
}  // namespace detail

// Runs its children one after another (see the top of this file for how time passes between them).
// Duration: the sum of its children's.
class Sequence final : public ActionInterval {
 public:
  // Sequence::create(a, b, c) or Sequence::create({a, b, c}); null entries are ignored with a log line.
  template <typename... Actions>
    requires detail::IntervalActions<Actions...>
  static Ref<Sequence> create(Actions&&... actions) {
    return create(std::vector<Ref<ActionInterval>>{Ref<ActionInterval>(std::forward<Actions>(actions))...});
  }
  static Ref<Sequence> create(std::vector<Ref<ActionInterval>> actions);
  explicit Sequence(std::vector<Ref<ActionInterval>> actions);

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void update(double progress) override;
  // The running child's.
  std::int64_t quietTicks() const override;
  std::int64_t unseenTicks() const override;
  void stop() override;
  Ref<Action> clone() const override;

 private:
  // The child that runs now; null before the start, once done or stopped.
  const ActionInterval* runningChild() const;

  std::vector<Ref<ActionInterval>> children_;
  // Where each child starts, in ticks from the sequence's start.
  std::vector<std::int64_t> startTicks_;
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its children together; finishes when the longest one does. Children that finish earlier are
// stopped then. Duration: the longest child's.
class Spawn final : public ActionInterval {
 public:
  template <typename... Actions>
    requires detail::IntervalActions<Actions...>
  static Ref<Spawn> create(Actions&&... actions) {
    return create(std::vector<Ref<ActionInterval>>{Ref<ActionInterval>(std::forward<Actions>(actions))...});
  }
  static Ref<Spawn> create(std::vector<Ref<ActionInterval>> actions);
  explicit Spawn(std::vector<Ref<ActionInterval>> actions);

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void update(double progress) override;
  void stop() override;
  Ref<Action> clone() const override;

 private:
  struct Child {
    Ref<ActionInterval> action;
    bool started = false;
    bool finished = false;
  };
  void finishChild(Child& child);

  std::vector<Child> children_;
};

// Runs its inner action `times` times (0 finishes at once; 4294967295 is a count like any other).
// Duration: inner duration x times.
class Repeat final : public ActionInterval {
 public:
  static Ref<Repeat> create(Ref<ActionInterval> inner, unsigned times);
  Repeat(Ref<ActionInterval> inner, unsigned times);

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void update(double progress) override;
  // The running inner action's.
  std::int64_t quietTicks() const override;
  std::int64_t unseenTicks() const override;
  void stop() override;
  Ref<Action> clone() const override;
  const Ref<ActionInterval>& getInnerAction() const { return inner_; }
  // Runs completed since start.
  unsigned getCompletedRuns() const { return completed_; }

 private:
  // The inner action while it runs; null before the start, once done or stopped.
  const ActionInterval* runningInner() const;

  Ref<ActionInterval> inner_;
  unsigned times_;
  unsigned completed_ = 0;
  bool innerStarted_ = false;
};

// Runs its inner action again and again; never finishes (it is stopped, or dies with its node).
// With a null inner action it finishes at once.
class RepeatForever final : public Action {
 public:
  static Ref<RepeatForever> create(Ref<ActionInterval> inner);
  explicit RepeatForever(Ref<ActionInterval> inner) : inner_(std::move(inner)) {}

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return finished_; }
  // The running inner action's.
  std::int64_t quietTicks() const override;
  std::int64_t unseenTicks() const override;
  void stop() override;
  Ref<Action> clone() const override;
  const Ref<ActionInterval>& getInnerAction() const { return inner_; }

 private:
  // The inner action while it runs; null before the start, once finished or stopped.
  const ActionInterval* runningInner() const;

  Ref<ActionInterval> inner_;
  bool innerStarted_ = false;
  bool finished_ = false;
};

// ---- Eases ----

// Drives its inner action with an eased progress over the inner action's duration.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(double progress) override;
  void stop() override;
  const Ref<ActionInterval>& getInnerAction() const { return inner_; }

 protected:
  explicit ActionEase(Ref<ActionInterval> inner);
  virtual double ease(double t) const = 0;
  // A fresh copy of the inner action for clone().
  Ref<ActionInterval> cloneInner() const;

 private:
  Ref<ActionInterval> inner_;
};

// An ease by one fixed curve of `easing`.
template <double (*Curve)(double)>
class CurveEase final : public ActionEase {
 public:
  static Ref<CurveEase> create(Ref<ActionInterval> inner) { return std::make_shared<CurveEase>(std::move(inner)); }
  explicit CurveEase(Ref<ActionInterval> inner) : ActionEase(std::move(inner)) {}
  Ref<Action> clone() const override { return std::make_shared<CurveEase>(cloneInner()); }

 protected:
  double ease(double t) const override { return Curve(t); }
};

using EaseBackIn = CurveEase<&easing::backIn>;
using EaseBackOut = CurveEase<&easing::backOut>;
using EaseBackInOut = CurveEase<&easing::backInOut>;
using EaseBounceOut = CurveEase<&easing::bounceOut>;
using EaseExponentialIn = CurveEase<&easing::exponentialIn>;
using EaseExponentialOut = CurveEase<&easing::exponentialOut>;

// Slow start and end with the power `rate` (2 quadratic, 3 cubic, ...).
class EaseInOut final : public ActionEase {
 public:
  static Ref<EaseInOut> create(Ref<ActionInterval> inner, double rate);
  EaseInOut(Ref<ActionInterval> inner, double rate) : ActionEase(std::move(inner)), rate_(rate) {}
  Ref<Action> clone() const override;

 protected:
  double ease(double t) const override { return easing::inOut(t, rate_); }

 private:
  double rate_;
};

}  // namespace engine
