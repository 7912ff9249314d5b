// Frame animations and the Animate action that shows them on a sprite.
#include <algorithm>
#include <cmath>

#include "actions_internal.h"
#include "engine/log.h"
#include "engine/text.h"

namespace engine {

using namespace actions_internal;

Ref<Animation> Animation::create() { return std::make_shared<Animation>(); }

Ref<Animation> Animation::create(std::vector<SpriteFrame> frames, double delayPerFrameSeconds, unsigned loops) {
  auto animation = std::make_shared<Animation>();
  animation->frames_ = std::move(frames);
  animation->setDelayPerFrame(delayPerFrameSeconds);
  animation->loops_ = loops;
  return animation;
}

void Animation::setDelayPerFrame(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    logWarning(kModule, strprintf("animation frame time %g is not a time span; using 0", seconds));
    seconds = 0;
  }
  delayPerFrameSeconds_ = seconds;
}

double Animation::getDuration() const {
  return static_cast<double>(frames_.size()) * delayPerFrameSeconds_ * loops_;
}

namespace {

// Whole frames of equal length, so every frame boundary falls on an exact tick.
std::int64_t animationTicks(const Animation* animation) {
  if (!animation) return 0;
  const std::int64_t frames = multiplyTicks(durationTicks(animation->getDelayPerFrame()), animation->getFrames().size());
  return multiplyTicks(frames, animation->getLoops());
}

}  // namespace

Ref<Animate> Animate::create(Ref<Animation> animation) { return std::make_shared<Animate>(std::move(animation)); }

Animate::Animate(Ref<Animation> animation)
    : ActionInterval(animation ? animation->getDuration() : 0, animationTicks(animation.get())),
      animation_(std::move(animation)) {
  if (!animation_) {
    logWarning(kModule, "Animate of a null animation does nothing");
    return;
  }
  frames_ = animation_->getFrames();
  loops_ = animation_->getLoops();
  restoreOriginalFrame_ = animation_->getRestoreOriginalFrame();
}

// The copy shows what this action shows, even if the shared animation changed since.
Ref<Action> Animate::clone() const {
  auto copy = std::make_shared<Animate>(*this);
  copy->sprite_ = nullptr;
  copy->shownIndex_ = -1;
  copy->target_ = nullptr;
  copy->setTag(kNoTag);
  return copy;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  shownIndex_ = -1;
  if (target && !sprite_ && animation_) {
    logWarning(kModule, strprintf("Animate on a %.*s node, which shows no picture; ignored",
                                  static_cast<int>(target->className().size()), target->className().data()));
  }
  if (sprite_ && restoreOriginalFrame_) originalFrame_ = sprite_->spriteFrame();
}

void Animate::update(double progress) {
  if (!target_ || !sprite_ || frames_.empty() || loops_ == 0) return;
  const auto total = static_cast<std::int64_t>(frames_.size()) * loops_;
  // A step that ends within (i, i + 1] frame lengths shows frame i, so the first picture comes with the
  // first step and every picture stays for its full share. The bias absorbs the division's rounding.
  const double reached = std::ceil(progress * static_cast<double>(total) - 1e-6) - 1;
  const auto index = std::clamp(static_cast<std::int64_t>(reached), std::int64_t{0}, total - 1);
  if (index == shownIndex_) return;
  shownIndex_ = index;
  sprite_->setSpriteFrame(frames_[static_cast<std::size_t>(index % static_cast<std::int64_t>(frames_.size()))]);
}

std::int64_t Animate::quietTicks() const {
  if (!target_ || !sprite_ || frames_.empty() || loops_ == 0) return ticksBeforeFinishing();
  const auto total = static_cast<std::int64_t>(frames_.size()) * loops_;
  // Frames of whole ticks only (a duration clamped to the longest one has none): picture i stays up
  // while the elapsed time is at most (i + 1) frame lengths less a tick.
  if (shownIndex_ < 0 || getDurationTicks() % total != 0) return 0;
  const std::int64_t frameTicks = getDurationTicks() / total;
  const std::int64_t nextPictureAt = (shownIndex_ + 1) * frameTicks;
  return std::clamp<std::int64_t>(nextPictureAt - getElapsedTicks() - 1, 0, ticksBeforeFinishing());
}

void Animate::stop() {
  if (target_ && sprite_ && restoreOriginalFrame_) sprite_->setSpriteFrame(originalFrame_);
  sprite_ = nullptr;
  ActionInterval::stop();
}

}  // namespace engine
