// The builders the screens share: a packed picture or a label placed and added in one call.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"

namespace screen_parts {

// The packed picture `name` at `at` in parent's space, added at depth. A null parent leaves it
// unattached (the caller adds it).
engine::Ref<engine::Sprite> addPicture(engine::Node* parent, std::string_view name, engine::Vec2 at, int depth = 0);
inline engine::Ref<engine::Sprite> addPicture(engine::Node& parent, std::string_view name, engine::Vec2 at,
                                              int depth = 0) {
  return addPicture(&parent, name, at, depth);
}

// Designated initializers name the members in this order (a skipped member in between needs `= {}`).
struct TextStyle {
  std::string_view font = "OtherFontBold.ttf";
  float size = 40;
  // (0, 0) sizes the label to its text; otherwise the text shrinks into the box.
  engine::Size box;
  engine::Color4B colour{255, 255, 255, 255};
  engine::TextHAlign hAlign = engine::TextHAlign::Center;
  // Outline width 0 draws none.
  int outlineWidth = 0;
  engine::Color4B outline{0, 0, 0, 255};
};
// A label of text (passed through MultiLanguage) at position on parent, vertically centred.
engine::Ref<engine::Label> addText(engine::Node* parent, std::string_view text, engine::Vec2 position,
                                   const TextStyle& style);

}  // namespace screen_parts
