// The game's own timed actions.
#include "ui/fx_actions.h"

#include "engine/animation.h"
#include "engine/resources.h"

namespace {

constexpr double kImageChangeFrameSeconds = 0.1;

// The file first, unlike TPSprite: these actions swap in loose pictures that may share a sheet's name.
engine::SpriteFrame fileThenCachedFrame(std::string_view name) {
  if (auto file = engine::findPictureFile(name)) return *file;
  if (auto frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) return *frame;
  return engine::animationFrame(name);
}

}  // namespace

engine::Ref<FxImageChange> FxImageChange::create(std::string_view pictureName) {
  return create(pictureName, 0);
}

engine::Ref<FxImageChange> FxImageChange::create(std::string_view pictureName, double durationSeconds) {
  return std::make_shared<FxImageChange>(pictureName, durationSeconds);
}

FxImageChange::FxImageChange(std::string_view pictureName, double durationSeconds)
    : engine::ActionInterval(durationSeconds), pictureName_(pictureName) {}

void FxImageChange::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  if (target == nullptr) return;
  // A repeating swap shows the same picture every time: the run made for an earlier start is used
  // again once it is over (only this action still holds it) and the picture has not changed, which
  // needs no new lookup while the picture sources stay as they were.
  const bool runIsFree = run_ && run_.use_count() == 1;
  const std::uint64_t generation = engine::pictureSourcesGeneration();
  if (!runIsFree || generation != runGeneration_) {
    engine::SpriteFrame frame = fileThenCachedFrame(pictureName_);
    const bool samePicture = runFrame_.name == frame.name && runFrame_.source == frame.source && runFrame_.size == frame.size;
    if (!runIsFree || !samePicture) {
      runFrame_ = frame;
      auto animation = engine::Animation::create({std::move(frame)}, kImageChangeFrameSeconds);
      run_ = engine::Sequence::create(engine::Animate::create(animation), engine::DelayTime::create(getDuration()));
    }
    runGeneration_ = generation;
  }
  target->runAction(run_);
}

engine::Ref<engine::Action> FxImageChange::clone() const {
  return std::make_shared<FxImageChange>(pictureName_, getDuration());
}

engine::Ref<FxTagChange> FxTagChange::create(int tag) { return std::make_shared<FxTagChange>(tag); }

engine::Ref<engine::Action> FxTagChange::clone() const { return std::make_shared<FxTagChange>(tag_); }

void FxTagChange::execute() {
  if (target_ != nullptr) target_->setTag(tag_);
}

engine::Ref<FxZorderLocal> FxZorderLocal::create(int localZOrder) {
  return std::make_shared<FxZorderLocal>(localZOrder);
}

engine::Ref<engine::Action> FxZorderLocal::clone() const { return std::make_shared<FxZorderLocal>(zOrder_); }

void FxZorderLocal::execute() {
  if (target_ != nullptr) target_->setLocalZOrder(zOrder_);
}
