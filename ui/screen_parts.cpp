// The screens' shared builders.
#include "ui/screen_parts.h"

#include <string>

#include "engine/director.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace screen_parts {

// Gives screens their placement points and builds pictures and labels in one call. The builders
// set position and look, attach the node when a parent is given and return it for further changes.
// Positions passed in are in the parent's space; only positionIn converts between spaces.
engine::Vec2 windowCentre() {
  const engine::Size win = engine::Director::instance().getWinSize();
  return {win.width / 2, win.height / 2};
}

engine::Vec2 positionIn(const engine::Node& space, const engine::Node& node) {
  const engine::Node* parent = node.getParent();
  // A node's position is in its parent's space, so the parent lifts it to world space first. With
  // unscaled parents, (20, 5) under one at (100, 0) is world (120, 5), and (70, 5) in a space at
  // (50, 0).
  const engine::Vec2 world = parent != nullptr ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
  return space.convertToNodeSpace(world);
}

engine::Ref<engine::Sprite> addPicture(engine::Node* parent, std::string_view name, engine::Vec2 at, int depth) {
  engine::Ref<engine::Sprite> picture = TPSprite::create(name);
  picture->setPosition(at);
  if (parent != nullptr) parent->addChild(picture, depth);
  return picture;
}

engine::Ref<engine::Label> addText(engine::Node* parent, std::string_view text, engine::Vec2 position,
                                   const TextStyle& style) {
  using engine::Label;
  // Both sides must be positive: a 300 x 0 box counts as unboxed and nothing shrinks, unless the
  // style names an overflow itself.
  const bool boxed = style.box.width > 0 && style.box.height > 0;
  const Label::Overflow overflow = style.overflow.value_or(boxed ? Label::Overflow::Shrink : Label::Overflow::None);
  const std::string shown = style.translate ? MultiLanguage(std::string(text)) : std::string(text);
  engine::Ref<Label> label = LabelCreate(parent, shown, style.font, position, style.size, style.box, overflow,
                                         style.hAlign, style.vAlign, style.colour, style.allowSystemFont);
  if (style.outlineWidth > 0) label->enableOutline(style.outline, style.outlineWidth);
  return label;
}

}  // namespace screen_parts
