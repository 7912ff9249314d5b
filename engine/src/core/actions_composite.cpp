// Composites: sequence, spawn, repeat and repeat-forever. Stepped, they hand leftover time from child to
// child; under an ease, they map one progress onto their children.
#include <algorithm>
#include <cmath>

#include "actions_internal.h"
#include "engine/log.h"
#include "engine/text.h"

namespace engine {

using namespace actions_internal;

namespace {

double sumOfSeconds(const std::vector<Ref<ActionInterval>>& actions) {
  double sum = 0;
  for (const auto& a : actions) {
    if (a) sum += a->getDuration();
  }
  return sum;
}

std::int64_t sumOfTicks(const std::vector<Ref<ActionInterval>>& actions) {
  std::int64_t sum = 0;
  for (const auto& a : actions) {
    if (a) sum = addTicks(sum, a->getDurationTicks());
  }
  return sum;
}

double longestSeconds(const std::vector<Ref<ActionInterval>>& actions) {
  double longest = 0;
  for (const auto& a : actions) {
    if (a) longest = std::max(longest, a->getDuration());
  }
  return longest;
}

std::int64_t longestTicks(const std::vector<Ref<ActionInterval>>& actions) {
  std::int64_t longest = 0;
  for (const auto& a : actions) {
    if (a) longest = std::max(longest, a->getDurationTicks());
  }
  return longest;
}

// Eased progress as a time in ticks; back eases may give a little below 0 or above the duration.
std::int64_t progressTicks(double progress, std::int64_t durationTicks) {
  return std::llround(progress * static_cast<double>(durationTicks));
}

double localProgress(std::int64_t ticks, std::int64_t startTicks, std::int64_t lengthTicks) {
  return static_cast<double>(ticks - startTicks) / static_cast<double>(lengthTicks);
}

}  // namespace

namespace actions_internal {

Ref<ActionInterval> cloneInterval(const Ref<ActionInterval>& action) {
  if (!action) return nullptr;
  auto copy = std::dynamic_pointer_cast<ActionInterval>(action->clone());
  if (!copy) logError(kModule, "clone() of an interval action gave no interval action; dropped");
  return copy;
}

std::vector<Ref<ActionInterval>> withoutNulls(std::vector<Ref<ActionInterval>> actions, const char* owner) {
  std::vector<Ref<ActionInterval>> kept;
  kept.reserve(actions.size());
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i]) {
      kept.push_back(std::move(actions[i]));
    } else {
      logWarning(kModule, strprintf("%s ignores the null action at position %zu", owner, i));
    }
  }
  return kept;
}

}  // namespace actions_internal

namespace {

enum class ChildStep { Running, Stopped, Finished, Interrupted };

// Starts the child if it has not started, then steps it. A finished child is stopped at once and its
// leftover put in `left`. Stopped: the owner itself was stopped from inside (its stop() already stopped
// the child). Interrupted: the child finished, but a callback took the node off stage or paused it.
ChildStep stepChild(const Action& owner, ActionInterval& child, bool& started, bool wasActive, double dt,
                    double& left) {
  if (!started) {
    started = true;
    child.startWithTarget(owner.getTarget());
  }
  left = child.step(dt);
  if (!owner.getTarget()) return ChildStep::Stopped;
  if (!child.isDone()) return ChildStep::Running;
  child.stop();
  started = false;
  return interrupted(owner.getTarget(), wasActive) ? ChildStep::Interrupted : ChildStep::Finished;
}

// Under an ease: moves the child to time t (ticks from the composite's start; the child starts at
// `start`). A child that t has passed gets progress 1 and is stopped, unless it is the last one, which
// takes any overshoot unclamped; an instant child waits for its moment. Returns true when the caller
// goes on with its next child, false when it is done for this update (or was stopped or interrupted).
bool driveChild(const Action& owner, ActionInterval& child, bool& started, bool wasActive, std::int64_t t,
                std::int64_t start, bool last) {
  if (!started) {
    started = true;
    child.startWithTarget(owner.getTarget());
  }
  const std::int64_t length = child.getDurationTicks();
  const bool reached = t >= start + length;
  if (reached && !last) {
    child.update(1.0);
    if (!owner.getTarget()) return false;
    child.stop();
    started = false;
    return !interrupted(owner.getTarget(), wasActive);
  }
  if (length > 0) {
    child.update(localProgress(t, start, length));
  } else if (reached) {
    child.update(1.0);
  }
  return false;
}

std::vector<Ref<ActionInterval>> cloneAll(const std::vector<Ref<ActionInterval>>& actions) {
  std::vector<Ref<ActionInterval>> copies;
  copies.reserve(actions.size());
  for (const auto& a : actions) copies.push_back(cloneInterval(a));
  return copies;
}

}  // namespace

// ---- Sequence ----

Ref<Sequence> Sequence::create(std::vector<Ref<ActionInterval>> actions) {
  return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<Ref<ActionInterval>> actions)
    : ActionInterval(sumOfSeconds(actions), sumOfTicks(actions)),
      children_(withoutNulls(std::move(actions), "Sequence")) {
  std::int64_t start = 0;
  for (const auto& child : children_) {
    startTicks_.push_back(start);
    start = addTicks(start, child->getDurationTicks());
  }
}

Ref<Action> Sequence::clone() const { return create(cloneAll(children_)); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

double Sequence::step(double dt) {
  double remaining = sanitizedStep(dt);
  if (isDone()) return remaining;
  const bool wasActive = isActive(target_);
  while (current_ < children_.size()) {
    double left = 0;
    const ChildStep result = stepChild(*this, *children_[current_], currentStarted_, wasActive, remaining, left);
    if (result == ChildStep::Running || result == ChildStep::Stopped) return 0;
    ++current_;
    if (result == ChildStep::Interrupted) return 0;
    remaining = left;
  }
  setDone(true);
  return remaining;
}

void Sequence::update(double progress) {
  const std::int64_t t = progressTicks(progress, getDurationTicks());
  const bool wasActive = isActive(target_);
  while (current_ < children_.size() && driveChild(*this, *children_[current_], currentStarted_, wasActive, t,
                                                   startTicks_[current_], current_ + 1 == children_.size())) {
    ++current_;
  }
}

const ActionInterval* Sequence::runningChild() const {
  if (!target_ || isDone() || !currentStarted_ || current_ >= children_.size()) return nullptr;
  return children_[current_].get();
}

std::int64_t Sequence::quietTicks() const {
  const ActionInterval* child = runningChild();
  return child ? child->quietTicks() : 0;
}

// Held time ends before the child does, so the next child starts on the frame it would have.
std::int64_t Sequence::unseenTicks() const {
  const ActionInterval* child = runningChild();
  return child ? child->unseenTicks() : 0;
}

void Sequence::stop() {
  if (target_ && currentStarted_ && current_ < children_.size()) children_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// ---- Spawn ----

Ref<Spawn> Spawn::create(std::vector<Ref<ActionInterval>> actions) {
  return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ref<ActionInterval>> actions)
    : ActionInterval(longestSeconds(actions), longestTicks(actions)) {
  for (auto& a : withoutNulls(std::move(actions), "Spawn")) children_.push_back({std::move(a)});
}

Ref<Action> Spawn::clone() const {
  std::vector<Ref<ActionInterval>> copies;
  copies.reserve(children_.size());
  for (const auto& c : children_) copies.push_back(cloneInterval(c.action));
  return create(std::move(copies));
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (auto& c : children_) c.started = c.finished = false;
}

void Spawn::finishChild(Child& child) {
  child.action->stop();
  child.finished = true;
}

double Spawn::step(double dt) {
  const double given = sanitizedStep(dt);
  if (isDone()) return given;
  const bool wasActive = isActive(target_);
  // What the longest child left over; children that finished on earlier steps used none of this one.
  double leastLeft = given;
  bool allFinished = true;
  for (auto& c : children_) {
    if (c.finished) continue;
    double left = 0;
    const ChildStep result = stepChild(*this, *c.action, c.started, wasActive, given, left);
    if (result == ChildStep::Stopped) return 0;
    if (result == ChildStep::Running) {
      allFinished = false;
      continue;
    }
    c.finished = true;
    leastLeft = std::min(leastLeft, left);
    if (result == ChildStep::Interrupted) return 0;
  }
  if (!allFinished) return 0;
  setDone(true);
  return leastLeft;
}

void Spawn::update(double progress) {
  const std::int64_t t = progressTicks(progress, getDurationTicks());
  const bool wasActive = isActive(target_);
  for (auto& c : children_) {
    if (c.finished) continue;
    if (!c.started) {
      c.started = true;
      c.action->startWithTarget(target_);
    }
    const std::int64_t length = c.action->getDurationTicks();
    // Shorter children end at their own length; the longest ones follow the (maybe overshooting) curve.
    if (length < getDurationTicks() && t >= length) {
      c.action->update(1.0);
      if (!target_) return;
      finishChild(c);
    } else {
      c.action->update(length > 0 ? localProgress(t, 0, length) : 1.0);
    }
    if (interrupted(target_, wasActive)) return;
  }
}

void Spawn::stop() {
  if (target_) {
    for (auto& c : children_) {
      if (c.started && !c.finished) c.action->stop();
    }
  }
  for (auto& c : children_) c.started = false;
  ActionInterval::stop();
}

// ---- Repeat ----

Ref<Repeat> Repeat::create(Ref<ActionInterval> inner, unsigned times) {
  return std::make_shared<Repeat>(std::move(inner), times);
}

Repeat::Repeat(Ref<ActionInterval> inner, unsigned times)
    : ActionInterval(inner ? inner->getDuration() * times : 0,
                     inner ? multiplyTicks(inner->getDurationTicks(), times) : 0),
      inner_(std::move(inner)),
      times_(times) {
  if (!inner_) logWarning(kModule, "Repeat of a null action finishes at once");
}

Ref<Action> Repeat::clone() const { return create(cloneInterval(inner_), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  innerStarted_ = false;
}

double Repeat::step(double dt) {
  double remaining = sanitizedStep(dt);
  if (isDone()) return remaining;
  const bool wasActive = isActive(target_);
  while (inner_ && completed_ < times_) {
    double left = 0;
    const ChildStep result = stepChild(*this, *inner_, innerStarted_, wasActive, remaining, left);
    if (result == ChildStep::Running || result == ChildStep::Stopped) return 0;
    ++completed_;
    if (result == ChildStep::Interrupted) return 0;
    remaining = left;
  }
  setDone(true);
  return remaining;
}

void Repeat::update(double progress) {
  if (!inner_) return;
  const std::int64_t t = progressTicks(progress, getDurationTicks());
  const bool wasActive = isActive(target_);
  while (completed_ < times_ && driveChild(*this, *inner_, innerStarted_, wasActive, t,
                                           multiplyTicks(inner_->getDurationTicks(), completed_),
                                           completed_ + 1 == times_)) {
    ++completed_;
  }
}

const ActionInterval* Repeat::runningInner() const {
  if (!target_ || isDone() || !inner_ || !innerStarted_ || completed_ >= times_) return nullptr;
  return inner_.get();
}

std::int64_t Repeat::quietTicks() const {
  const ActionInterval* inner = runningInner();
  return inner ? inner->quietTicks() : 0;
}

std::int64_t Repeat::unseenTicks() const {
  const ActionInterval* inner = runningInner();
  return inner ? inner->unseenTicks() : 0;
}

void Repeat::stop() {
  if (target_ && innerStarted_) inner_->stop();
  innerStarted_ = false;
  ActionInterval::stop();
}

// ---- RepeatForever ----

Ref<RepeatForever> RepeatForever::create(Ref<ActionInterval> inner) {
  if (!inner) logWarning(kModule, "RepeatForever of a null action finishes at once");
  return std::make_shared<RepeatForever>(std::move(inner));
}

Ref<Action> RepeatForever::clone() const { return std::make_shared<RepeatForever>(cloneInterval(inner_)); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  innerStarted_ = false;
  finished_ = false;
}

double RepeatForever::step(double dt) {
  double remaining = sanitizedStep(dt);
  if (finished_) return remaining;
  if (!inner_) {
    finished_ = true;
    return remaining;
  }
  const bool wasActive = isActive(target_);
  while (true) {
    double left = 0;
    const ChildStep result = stepChild(*this, *inner_, innerStarted_, wasActive, remaining, left);
    if (result != ChildStep::Finished) return 0;
    // A run that used none of this step would spin here forever; it runs again on the next step.
    if (stepTicks(remaining) == stepTicks(left)) return 0;
    remaining = left;
  }
}

const ActionInterval* RepeatForever::runningInner() const {
  if (!target_ || finished_ || !inner_ || !innerStarted_) return nullptr;
  return inner_.get();
}

std::int64_t RepeatForever::quietTicks() const {
  const ActionInterval* inner = runningInner();
  return inner ? inner->quietTicks() : 0;
}

std::int64_t RepeatForever::unseenTicks() const {
  const ActionInterval* inner = runningInner();
  return inner ? inner->unseenTicks() : 0;
}

void RepeatForever::stop() {
  if (target_ && innerStarted_) inner_->stop();
  innerStarted_ = false;
  Action::stop();
}

}  // namespace engine
