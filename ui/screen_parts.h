// The picture builder the screens share: a packed picture placed and added in one call.
#pragma once

#include <string_view>

#include "engine/sprite.h"

namespace screen_parts {

// The packed picture `name` at `at` in parent's space, added at depth. A null parent leaves it
// unattached (the caller adds it).
engine::Ref<engine::Sprite> addPicture(engine::Node* parent, std::string_view name, engine::Vec2 at, int depth = 0);
inline engine::Ref<engine::Sprite> addPicture(engine::Node& parent, std::string_view name, engine::Vec2 at,
                                              int depth = 0) {
  return addPicture(&parent, name, at, depth);
}

}  // namespace screen_parts
