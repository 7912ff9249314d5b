// The screens' shared picture builder.
#include "ui/screen_parts.h"

#include "ui/tp_sprite.h"

namespace screen_parts {

engine::Ref<engine::Sprite> addPicture(engine::Node* parent, std::string_view name, engine::Vec2 at, int depth) {
  engine::Ref<engine::Sprite> picture = TPSprite::create(name);
  picture->setPosition(at);
  if (parent != nullptr) parent->addChild(picture, depth);
  return picture;
}

}  // namespace screen_parts
