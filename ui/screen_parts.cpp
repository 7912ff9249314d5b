// The screens' shared picture builder.
#include "ui/screen_parts.h"

#include <string>

#include "ui/node_effects.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace screen_parts {

// Creates a sprite or label, sets it up and attaches it in one call, returning a reference for
// further changes. addPicture attaches the sprite itself, while addText leaves the parent to
// LabelCreate.
engine::Ref<engine::Sprite> addPicture(engine::Node* parent, std::string_view name, engine::Vec2 at, int depth) {
  engine::Ref<engine::Sprite> picture = TPSprite::create(name);
  picture->setPosition(at);
  if (parent != nullptr) parent->addChild(picture, depth);
  return picture;
}

engine::Ref<engine::Label> addText(engine::Node* parent, std::string_view text, engine::Vec2 position,
                                   const TextStyle& style) {
  using engine::Label;
  // Both sides must be above 0 to count as a box: with {330, 0} the text does not shrink, though
  // the size is still passed on.
  const bool boxed = style.box.width > 0 && style.box.height > 0;
  engine::Ref<Label> label =
      LabelCreate(parent, MultiLanguage(std::string(text)), style.font, position, style.size, style.box,
                  boxed ? Label::Overflow::Shrink : Label::Overflow::None, style.hAlign, engine::TextVAlign::Center,
                  style.colour, false);
  if (style.outlineWidth > 0) label->enableOutline(style.outline, style.outlineWidth);
  return label;
}

}  // namespace screen_parts
