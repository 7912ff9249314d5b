// The builders the screens share: a packed picture, a full-window backdrop or a label placed and added
// in one call, the points they are placed at, and where hidden nodes are parked.
#pragma once

#include <optional>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"

namespace screen_parts {

// Where a page, a button or a marker is hidden instead of being removed: bounding-box hit tests never
// reach it there.
inline constexpr engine::Vec2 kParked{100000, 100000};

// The middle of the window, in design points.
engine::Vec2 windowCentre();

// The middle of node's own box, where a child centred on it stands.
inline engine::Vec2 centreOf(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  return {size.width / 2, size.height / 2};
}

// Where node stands in the space of `space` (node's own position when it has no parent).
engine::Vec2 positionIn(const engine::Node& space, const engine::Node& node);

// The packed picture `name` at `at` in parent's space, added at depth. A null parent leaves it
// unattached (the caller adds it).
engine::Ref<engine::Sprite> addPicture(engine::Node* parent, std::string_view name, engine::Vec2 at, int depth = 0);
inline engine::Ref<engine::Sprite> addPicture(engine::Node& parent, std::string_view name, engine::Vec2 at,
                                              int depth = 0) {
  return addPicture(&parent, name, at, depth);
}

// A full-window picture at the window's middle, at depth 0.
inline engine::Ref<engine::Sprite> addBackdrop(engine::Node& parent, std::string_view name) {
  return addPicture(parent, name, windowCentre());
}

// Designated initializers name the members in this order.
struct TextStyle {
  std::string_view font = "OtherFontBold.ttf";
  float size = 40;
  // (0, 0) sizes the label to its text.
  engine::Size box{};
  engine::Color4B colour{255, 255, 255, 255};
  engine::TextHAlign hAlign = engine::TextHAlign::Center;
  engine::TextVAlign vAlign = engine::TextVAlign::Center;
  // Outline width 0 draws none.
  int outlineWidth = 0;
  engine::Color4B outline{0, 0, 0, 255};
  // Unset: the text shrinks into a box with both sides above zero and is left as it is otherwise.
  std::optional<engine::Label::Overflow> overflow = std::nullopt;
  // The text passes through MultiLanguage first.
  bool translate = true;
  // LabelCreate's choice of the system font for other languages.
  bool allowSystemFont = false;
};
// A label of text at position on parent, made by LabelCreate in style. A null parent leaves it
// unattached, after LabelCreate's log line.
engine::Ref<engine::Label> addText(engine::Node* parent, std::string_view text, engine::Vec2 position,
                                   const TextStyle& style);
inline engine::Ref<engine::Label> addText(engine::Node& parent, std::string_view text, engine::Vec2 position,
                                          const TextStyle& style) {
  return addText(&parent, text, position, style);
}

}  // namespace screen_parts
