// Easing curves (Penner's standard forms) and the ease actions that apply them to an inner action.
#include <algorithm>
#include <cmath>

#include "actions_internal.h"
#include "engine/log.h"

namespace engine {

using namespace actions_internal;

namespace easing {

namespace {
// The classic overshoot: about 10% past the end for backOut.
constexpr double kBackOvershoot = 1.70158;
// backInOut scales the overshoot so each half overshoots as much as backIn/backOut over the whole.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;

// Every curve pins its ends so an eased action finishes exactly on its target.
bool pinned(double& t, double& out) {
  if (t <= 0) {
    out = 0;
    return true;
  }
  if (t >= 1) {
    out = 1;
    return true;
  }
  return false;
}
}  // namespace

double backIn(double t) {
  double out = 0;
  if (pinned(t, out)) return out;
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

double backOut(double t) {
  double out = 0;
  if (pinned(t, out)) return out;
  const double u = t - 1;
  return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

double backInOut(double t) {
  double out = 0;
  if (pinned(t, out)) return out;
  const double s = kBackInOutOvershoot;
  double u = t * 2;
  if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
  u -= 2;
  return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}

double bounceOut(double t) {
  double out = 0;
  if (pinned(t, out)) return out;
  constexpr double k = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    const double u = t - 1.5 / d;
    return k * u * u + 0.75;
  }
  if (t < 2.5 / d) {
    const double u = t - 2.25 / d;
    return k * u * u + 0.9375;
  }
  const double u = t - 2.625 / d;
  return k * u * u + 0.984375;
}

double exponentialIn(double t) {
  double out = 0;
  if (pinned(t, out)) return out;
  return std::pow(2.0, 10 * (t - 1));
}

double exponentialOut(double t) {
  double out = 0;
  if (pinned(t, out)) return out;
  return 1 - std::pow(2.0, -10 * t);
}

double inOut(double t, double rate) {
  double out = 0;
  if (pinned(t, out)) return out;
  const double u = t * 2;
  if (u < 1) return 0.5 * std::pow(u, rate);
  return 1 - 0.5 * std::pow(2 - u, rate);
}

}  // namespace easing

ActionEase::ActionEase(Ref<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0, inner ? inner->getDurationTicks() : 0),
      inner_(std::move(inner)) {
  if (!inner_) logWarning(kModule, "ease of a null action does nothing");
}

Ref<ActionInterval> ActionEase::cloneInner() const { return cloneInterval(inner_); }

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void ActionEase::update(double progress) {
  if (inner_ && target_) inner_->update(ease(progress));
}

void ActionEase::stop() {
  if (inner_ && target_) inner_->stop();
  ActionInterval::stop();
}

Ref<EaseInOut> EaseInOut::create(Ref<ActionInterval> inner, double rate) {
  return std::make_shared<EaseInOut>(std::move(inner), rate);
}
Ref<Action> EaseInOut::clone() const { return create(cloneInner(), rate_); }

}  // namespace engine
