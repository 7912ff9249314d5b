// Scenes, layers and sprites, and the picture lookup sprites take their size from.
#include "engine/sprite.h"

#include <set>
#include <string>

#include "engine/director.h"
#include "engine/log.h"

namespace engine {
namespace {

PictureResolver& installedResolver() {
  static PictureResolver resolver;
  return resolver;
}

// Full-screen nodes: design size, positioned by their bottom-left corner, scaled and turned about
// their centre as the platform's layers are.
void makeFullScreen(Node& node) {
  node.setIgnoreAnchorPointForPosition(true);
  node.setAnchorPoint({0.5f, 0.5f});
  node.setContentSize(Director::instance().getWinSize());
}

}  // namespace

Ref<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() { makeFullScreen(*this); }

Ref<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() { makeFullScreen(*this); }

Ref<LayerColor> LayerColor::create(Color4B color) {
  auto layer = std::make_shared<LayerColor>();
  layer->setColor({color.r, color.g, color.b});
  layer->setOpacity(color.a);
  return layer;
}

Ref<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  auto layer = create(color);
  layer->setContentSize({width, height});
  return layer;
}

namespace {
std::uint64_t gPictureSourcesGeneration = 0;
}  // namespace

std::uint64_t pictureSourcesGeneration() { return gPictureSourcesGeneration; }

void notePictureSourcesChanged() { ++gPictureSourcesGeneration; }

void setPictureResolver(PictureResolver resolver) {
  installedResolver() = std::move(resolver);
  notePictureSourcesChanged();
}

SpriteFrame resolvePicture(std::string_view name) {
  if (const PictureResolver& resolver = installedResolver()) {
    if (std::optional<SpriteFrame> frame = resolver(name)) return *std::move(frame);
  }
  // One line per name: a missing picture drawn every frame must not flood the log.
  static std::set<std::string, std::less<>> reported;
  if (reported.find(name) == reported.end()) {
    reported.emplace(name);
    logWarning("sprite", "missing picture \"" + std::string(name) + "\", using a fallback");
  }
  return {std::string(name), kFallbackPictureSize, {}};
}

Ref<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

Ref<Sprite> Sprite::create(std::string_view pictureName) {
  auto sprite = std::make_shared<Sprite>();
  sprite->setPicture(pictureName);
  return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
  frame_ = frame;
  setContentSize(frame.size);
}

}  // namespace engine
