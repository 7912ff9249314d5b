// Scenes, layers and sprites: the node kinds every screen is built from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

// The root of a tree the director runs. Its content size is the design size; its anchor is ignored
// for position.
class Scene : public Node {
 public:
  static Ref<Scene> create();
  Scene();
  std::string_view className() const override { return "Scene"; }
};

// A full-screen layer: design-size content, positioned at the origin by its bottom-left corner; it
// scales and turns about its centre.
class Layer : public Node {
 public:
  static Ref<Layer> create();
  Layer();
  std::string_view className() const override { return "Layer"; }
};

// A layer filled with one colour (opacity from the colour's alpha).
class LayerColor : public Layer {
 public:
  static Ref<LayerColor> create(Color4B color);
  static Ref<LayerColor> create(Color4B color, float width, float height);
  std::string_view className() const override { return "LayerColor"; }
};

// A named picture: a frame of a packed sheet or a loose image file, with its size in design points.
struct SpriteFrame {
  std::string name;
  Size size;
  // Name of the sheet or image file it came from; empty for a fallback picture.
  std::string source;
};

// Finds a picture by name. The resource layer installs one that searches the packed sheets, then loose
// image files on the search paths; with none installed (or when it finds nothing) a sprite gets a
// fixed fallback size and one log line naming the missing picture.
using PictureResolver = std::function<std::optional<SpriteFrame>(std::string_view name)>;
void setPictureResolver(PictureResolver resolver);
// Changes whenever a picture looked up by name could come out differently (another resolver, search
// paths or loaded sheets), so a caller may keep a frame it looked up until then.
std::uint64_t pictureSourcesGeneration();
void notePictureSourcesChanged();
// The resolved frame for name, or the fallback frame (kFallbackPictureSize) after logging once per name.
SpriteFrame resolvePicture(std::string_view name);
inline constexpr Size kFallbackPictureSize{64, 64};

class Sprite : public Node {
 public:
  // An empty sprite (no picture, zero size).
  static Ref<Sprite> create();
  // A sprite showing the named picture; never null (a missing picture gets the fallback).
  static Ref<Sprite> create(std::string_view pictureName);
  Sprite();
  std::string_view className() const override { return "Sprite"; }
  std::string describeContent() const override { return frame_.name; }

  // Shows another picture and takes its size as the content size.
  void setSpriteFrame(const SpriteFrame& frame);
  void setPicture(std::string_view pictureName) { setSpriteFrame(resolvePicture(pictureName)); }
  const std::string& pictureName() const { return frame_.name; }
  const SpriteFrame& spriteFrame() const { return frame_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

 private:
  SpriteFrame frame_;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace engine
