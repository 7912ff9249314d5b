// The interval-action clock and the interval actions that change one node property over time.
#include <algorithm>
#include <cmath>
#include <limits>

#include "actions_internal.h"
#include "engine/log.h"
#include "engine/text.h"

namespace engine {

using namespace actions_internal;

namespace {

// Maps NaN, infinities and negative values to 0. A zero duration is legal: the first step finishes
// the action and hands back the whole dt.
double validDuration(double seconds) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  logWarning(kModule, strprintf("duration %g is not a time span; using 0", seconds));
  return 0;
}

// std::lerp returns b exactly at t == 1, which is what makes every "to" action land on its value.
float lerpFloat(float a, float b, double t) {
  return static_cast<float>(std::lerp(static_cast<double>(a), static_cast<double>(b), t));
}

// Rounds to the nearest byte, then clamps, because an eased progress can leave 0..1. From 0 to
// 250, a progress of 1.1 gives 275, which is held at 255; the bare cast would wrap it to 19.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, double t) {
  const long v = std::lround(std::lerp(static_cast<double>(a), static_cast<double>(b), t));
  return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}

Vec2 scaleOf(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }

// hop is the fraction of the current jump, and 4 * hop * (1 - hop) is a parabola that is 0 at both
// ends and 1 in the middle. With height 80, two jumps and t = 0.25, hop is 0.5, so y is 80 plus a
// quarter of delta.y. At t = 1 hop wraps to 0, leaving exactly delta.
Vec2 jumpOffset(Vec2 delta, float height, unsigned jumps, double t) {
  const double hop = jumps == 0 ? 0.0 : std::fmod(t * jumps, 1.0);
  const double y = 4.0 * height * hop * (1.0 - hop) + delta.y * t;
  return {static_cast<float>(delta.x * t), static_cast<float>(y)};
}

}  // namespace

namespace actions_internal {

std::int64_t durationTicks(double seconds) {
  // Written as a negation so that NaN also gives 0.
  if (!(seconds > 0)) return 0;
  // Converting a double beyond float's range is undefined behaviour, so the range is checked
  // before the cast.
  if (seconds <= std::numeric_limits<float>::max()) {
    const auto asFloat = static_cast<float>(seconds);
    // The round trip tells the two origins apart: 0.3f widened to double survives it and is read
    // as the decimal 0.3, while the double literal 0.3 does not and takes the double conversion
    // below.
    if (static_cast<double>(asFloat) == seconds) return floatSecondsToTicks(asFloat);
  }
  return secondsToTicks(seconds);
}

// Zero-initialised, both memos are already correct entries for dt 0, so a lookup needs no separate
// "empty" flag.
StepMemo gFrameStepMemo;
StepMemo gOtherStepMemo;

namespace {
// Stores finite, non-negative steps and leaves the memo untouched for the rest. A rejected dt
// therefore does not match a memo later: it is logged and counted as 0 each time it comes through
// convertStep().
bool fillMemo(StepMemo& memo, double dt) {
  if (!std::isfinite(dt) || dt < 0) {
    logWarning(kModule, strprintf("step of %g s is not a time span; counted as 0", dt));
    return false;
  }
  memo.dt = dt;
  memo.ticks = secondsToTicks(dt);
  memo.seconds = ticksToSeconds(memo.ticks);
  return true;
}
}  // namespace

void rememberFrameStep(double dt) {
  if (dt != gFrameStepMemo.dt) fillMemo(gFrameStepMemo, dt);
}

// The explicit 0 matters on failure, when the memo still holds the ticks of some earlier dt.
std::int64_t convertStep(double dt) { return fillMemo(gOtherStepMemo, dt) ? gOtherStepMemo.ticks : 0; }

// Saturates at kMaxTicks. Expects ticks not to be negative.
std::int64_t multiplyTicks(std::int64_t ticks, std::uint64_t times) {
  if (ticks == 0 || times == 0) return 0;
  // Dividing first avoids the overflow that testing the product would cause. If ticks fits three
  // times into kMaxTicks, times = 3 multiplies and times = 4 saturates. Past this test times is
  // small enough for the signed cast.
  if (static_cast<std::uint64_t>(kMaxTicks / ticks) < times) return kMaxTicks;
  return ticks * static_cast<std::int64_t>(times);
}

}  // namespace actions_internal

// ---- ActionInterval ----

ActionInterval::ActionInterval(double durationSeconds)
    : FiniteTimeAction(validDuration(durationSeconds)), durationTicks_(durationTicks(duration_)) {}

// Takes the tick count separately so that a wrapper such as ActionEase lasts exactly as many ticks
// as its inner action, instead of converting the seconds again.
ActionInterval::ActionInterval(double durationSeconds, std::int64_t ticks)
    : FiniteTimeAction(validDuration(durationSeconds)), durationTicks_(std::clamp<std::int64_t>(ticks, 0, kMaxTicks)) {}

// Rewinds the clock, which lets one object be run again. Subclasses call this first and then
// capture their starting value from the node.
void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsedTicks_ = 0;
  done_ = false;
}

// Returns the part of dt the action did not use, in seconds. With a duration of 100 ticks, 90
// elapsed and a step of 25, it applies progress 1.0 and returns 15 ticks' worth. Once done, it
// returns the whole step and touches nothing.
double ActionInterval::step(double dt) {
  const std::int64_t dtTicks = stepTicks(dt);
  if (done_) return ticksToSeconds(dtTicks);
  elapsedTicks_ = addTicks(elapsedTicks_, dtTicks);
  // A zero duration takes this branch on any step, so the division below has a positive divisor.
  if (elapsedTicks_ >= durationTicks_) {
    // Set before update(), so code run from the final update already sees the action as finished
    // and a nested step() cannot apply it twice.
    done_ = true;
    update(1.0);
    return ticksToSeconds(elapsedTicks_ - durationTicks_);
  }
  update(static_cast<double>(elapsedTicks_) / static_cast<double>(durationTicks_));
  return 0;
}

double ActionInterval::getElapsed() const { return ticksToSeconds(elapsedTicks_); }

// The largest step that still leaves the action unfinished. With 100 ticks and 90 elapsed it is 9,
// because a tenth tick would meet the >= test in step(). An action that is done or has no target
// gives 0.
std::int64_t ActionInterval::ticksBeforeFinishing() const {
  if (done_ || target_ == nullptr) return 0;
  return std::max<std::int64_t>(durationTicks_ - elapsedTicks_ - 1, 0);
}

// ---- ActionInstant ----

void ActionInstant::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  executed_ = false;
}

// Runs execute() at most once per start, whatever the progress value. The flag goes up first, so a
// callback that leads back here does not fire again.
void ActionInstant::update(double) {
  if (executed_) return;
  executed_ = true;
  execute();
}

// ---- DelayTime ----

Ref<DelayTime> DelayTime::create(double seconds) { return std::make_shared<DelayTime>(seconds); }
Ref<Action> DelayTime::clone() const { return create(duration_); }

// ---- Moves and jumps ----

Ref<MoveTo> MoveTo::create(double seconds, Vec2 position) { return std::make_shared<MoveTo>(seconds, position); }
Ref<Action> MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = target_->getPosition();
}

// Computes from the captured start, so movement made by anything else in between is overwritten;
// MoveBy keeps it instead.
void MoveTo::update(double progress) {
  if (!target_) return;
  target_->setPosition(lerpFloat(start_.x, end_.x, progress), lerpFloat(start_.y, end_.y, progress));
}

Ref<MoveBy> MoveBy::create(double seconds, Vec2 delta) { return std::make_shared<MoveBy>(seconds, delta); }
Ref<Action> MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = previous_ = target_->getPosition();
}

// With delta 100 from x = 0, progress 0.5 writes 50. If something else then moves the node to 60,
// the next call shifts start_ to 10 and the action ends at 110. This is also how several relative
// moves on one node add up.
void MoveBy::update(double progress) {
  if (!target_) return;
  // Whatever else moved the node since our last update shifts our path along with it.
  start_ = start_ + (target_->getPosition() - previous_);
  const Vec2 p{static_cast<float>(start_.x + delta_.x * progress), static_cast<float>(start_.y + delta_.y * progress)};
  target_->setPosition(p);
  previous_ = p;
}

Ref<JumpBy> JumpBy::create(double seconds, Vec2 delta, float height, unsigned jumps) {
  return std::make_shared<JumpBy>(seconds, delta, height, jumps);
}
Ref<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = previous_ = target_->getPosition();
}

// Follows outside movement as MoveBy does. The offset is taken from start_ for the whole path, so
// the arc does not accumulate from one update to the next.
void JumpBy::update(double progress) {
  if (!target_) return;
  start_ = start_ + (target_->getPosition() - previous_);
  const Vec2 p = start_ + jumpOffset(delta_, height_, jumps_, progress);
  target_->setPosition(p);
  previous_ = p;
}

Ref<JumpTo> JumpTo::create(double seconds, Vec2 position, float height, unsigned jumps) {
  return std::make_shared<JumpTo>(seconds, position, height, jumps);
}
Ref<Action> JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = target_->getPosition();
}

void JumpTo::update(double progress) {
  if (!target_) return;
  // start_ + (end_ - start_) can miss end_ by float rounding, so the last update writes the target
  // itself. The exact comparison works because step() passes the literal 1.0 and the pinned easing
  // curves return exactly 1 there.
  if (progress == 1.0) {
    target_->setPosition(end_);
    return;
  }
  target_->setPosition(start_ + jumpOffset(end_ - start_, height_, jumps_, progress));
}

// ---- Scale and rotation ----

Ref<ScaleTo> ScaleTo::create(double seconds, float scale) { return std::make_shared<ScaleTo>(seconds, scale, scale); }
Ref<ScaleTo> ScaleTo::create(double seconds, float scaleX, float scaleY) {
  return std::make_shared<ScaleTo>(seconds, scaleX, scaleY);
}
Ref<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = scaleOf(*target_);
}

void ScaleTo::update(double progress) {
  if (target_) target_->setScale(lerpFloat(start_.x, endX_, progress), lerpFloat(start_.y, endY_, progress));
}

Ref<ScaleBy> ScaleBy::create(double seconds, float factor) { return std::make_shared<ScaleBy>(seconds, factor, factor); }
Ref<ScaleBy> ScaleBy::create(double seconds, float factorX, float factorY) {
  return std::make_shared<ScaleBy>(seconds, factorX, factorY);
}
Ref<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = scaleOf(*target_);
}

// The factor applies to the scale captured at the start: from 2 with factor 1.5 the node passes
// 2.5 halfway and ends at 3. Scale changes made by others meanwhile are overwritten.
void ScaleBy::update(double progress) {
  if (!target_) return;
  target_->setScale(lerpFloat(start_.x, start_.x * factorX_, progress),
                    lerpFloat(start_.y, start_.y * factorY_, progress));
}

Ref<RotateTo> RotateTo::create(double seconds, float degrees) { return std::make_shared<RotateTo>(seconds, degrees); }
Ref<Action> RotateTo::clone() const { return create(duration_, end_); }

// Turns the short way round. For a node at 350 and an end of 10, the difference -340 folds to 20,
// so start_ becomes -10 and the action runs from -10 to 10. The stored angle changes from 350 to
// about -10 at the first update, which is the same direction on screen.
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target_) return;
  // remainder() folds the turn into [-180, 180]; starting from end - turn keeps the end exact.
  const double turn = std::remainder(static_cast<double>(end_) - target_->getRotation(), 360.0);
  start_ = static_cast<float>(end_ - turn);
}

void RotateTo::update(double progress) {
  if (target_) target_->setRotation(lerpFloat(start_, end_, progress));
}

Ref<RotateBy> RotateBy::create(double seconds, float degrees) { return std::make_shared<RotateBy>(seconds, degrees); }
Ref<Action> RotateBy::clone() const { return create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = target_->getRotation();
}

// Unlike RotateTo, the turn is not folded, so a delta of 720 makes two full turns.
void RotateBy::update(double progress) {
  if (target_) target_->setRotation(lerpFloat(start_, start_ + delta_, progress));
}

// ---- Opacity and colour ----

Ref<FadeTo> FadeTo::create(double seconds, std::uint8_t opacity) { return std::make_shared<FadeTo>(seconds, opacity); }
Ref<Action> FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = target_->getOpacity();
}

void FadeTo::update(double progress) {
  if (target_) target_->setOpacity(lerpByte(start_, end_, progress));
}

Ref<FadeIn> FadeIn::create(double seconds) { return std::make_shared<FadeIn>(seconds); }
Ref<Action> FadeIn::clone() const { return create(duration_); }
Ref<FadeOut> FadeOut::create(double seconds) { return std::make_shared<FadeOut>(seconds); }
Ref<Action> FadeOut::clone() const { return create(duration_); }

Ref<TintTo> TintTo::create(double seconds, Color3B color) { return std::make_shared<TintTo>(seconds, color); }
Ref<TintTo> TintTo::create(double seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return create(seconds, Color3B{r, g, b});
}
Ref<Action> TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target_) start_ = target_->getColor();
}

void TintTo::update(double progress) {
  if (!target_) return;
  target_->setColor({lerpByte(start_.r, end_.r, progress), lerpByte(start_.g, end_.g, progress),
                     lerpByte(start_.b, end_.b, progress)});
}

// ---- Progress ----

Ref<ProgressFromTo> ProgressFromTo::create(double seconds, float fromPercent, float toPercent) {
  return std::make_shared<ProgressFromTo>(seconds, fromPercent, toPercent);
}
Ref<Action> ProgressFromTo::clone() const { return create(duration_, from_, to_); }

// The cast gives null for a null target as well as for a node without a fill level, and only the
// second is logged. The action then still runs for its full time without effect.
void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  bar_ = dynamic_cast<ProgressTarget*>(target);
  if (target && !bar_) {
    logWarning(kModule, strprintf("progress action on a %.*s node, which has no fill level; ignored",
                                  static_cast<int>(target->className().size()), target->className().data()));
  }
}

void ProgressFromTo::update(double progress) {
  // Both are checked because stopping clears target_, while bar_ is reassigned only at a start.
  if (target_ && bar_) bar_->setPercentage(lerpFloat(from_, to_, progress));
}

Ref<ProgressTo> ProgressTo::create(double seconds, float toPercent) {
  return std::make_shared<ProgressTo>(seconds, toPercent);
}
Ref<Action> ProgressTo::clone() const { return create(duration_, to_); }

// The base call must come first: it finds bar_, from which the current fill then replaces from_.
// That is why clone() passes on the end value alone.
void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  if (bar_) from_ = bar_->getPercentage();
}

}  // namespace engine
