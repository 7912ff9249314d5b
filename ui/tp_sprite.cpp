// Picture lookup for sprites and frame animations.
#include "ui/tp_sprite.h"

#include "engine/log.h"
#include "engine/resources.h"

engine::SpriteFrame findTPFrame(std::string_view name) {
  // A cached frame hides a loose file of the same name, so the file is used only when no loaded
  // sheet holds that name.
  if (auto frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) return *frame;
  if (auto file = engine::findPictureFile(name)) return *file;
  // Nowhere: the engine's fallback picture, logged once per name.
  return engine::animationFrame(name);
}

engine::Ref<engine::Sprite> TPSprite::create(std::string_view name) {
  // Must come before the lookup, which would otherwise treat the empty name as a picture to be
  // found.
  if (name.empty()) return engine::Sprite::create();
  return createWithTPSpriteFrame(findTPFrame(name));
}

void TPSprite::setTPTexture(engine::Sprite* sprite, std::string_view name) {
  if (sprite == nullptr) {
    engine::logWarning("ui", "setTPTexture on a null sprite ignored");
    return;
  }
  sprite->setSpriteFrame(findTPFrame(name));
}

engine::Ref<engine::Sprite> TPSprite::createWithTPSpriteFrame(const engine::SpriteFrame& frame) {
  auto sprite = engine::Sprite::create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

void TPAnimation::addSpriteFrameWithTPFile(engine::Animation* animation, std::string_view name) {
  if (animation == nullptr) {
    engine::logWarning("ui", "addSpriteFrameWithTPFile on a null animation ignored");
    return;
  }
  // Frames play in the order they are added, so callers add them in playing order. A picture found
  // nowhere still takes its turn, as the fallback.
  animation->addSpriteFrame(findTPFrame(name));
}
