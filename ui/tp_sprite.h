// Pictures by name across the packed sheets and loose image files: the sheets' frame cache first,
// then a file of that name on the search paths.
#pragma once

#include <string_view>

#include "engine/animation.h"
#include "engine/sprite.h"

class TPSprite {
 public:
  TPSprite() = delete;

  // Empty name: an empty sprite, without any lookup. A cached frame of that name, else the image file;
  // a picture found nowhere gets the engine's fallback picture and one log line. Never null.
  static engine::Ref<engine::Sprite> create(std::string_view name);
  // Shows the named picture on sprite, looked up like create; a null sprite logs and does nothing.
  static void setTPTexture(engine::Sprite* sprite, std::string_view name);
  static engine::Ref<engine::Sprite> createWithTPSpriteFrame(const engine::SpriteFrame& frame);
};

class TPAnimation {
 public:
  TPAnimation() = delete;

  // Appends the picture, looked up like TPSprite::create, as the next frame; null animation logs.
  static void addSpriteFrameWithTPFile(engine::Animation* animation, std::string_view name);
};

// The frame for name: cached frame first, then the image file, then the logged fallback.
engine::SpriteFrame findTPFrame(std::string_view name);
