// Places of the shop's nodes, shared by its source files (not for other screens).
#pragma once

#include "engine/geometry.h"
#include "engine/scroll_view.h"
#include "playscreen/playarea.h"

namespace shop_layout {

inline constexpr float kTabY = 975;
inline constexpr engine::Vec2 kBoosterListAt{20, 50};
inline constexpr engine::Size kBoosterListSize{600, 730};
inline constexpr engine::Vec2 kBoosterHeaderAt{320, 860};
inline constexpr engine::Vec2 kFreeListAt{20, 110};
inline constexpr engine::Size kFreeListSize{600, 820};
inline constexpr float kRowGap = 20;
// Global drawing order of the booster show, above everything else.
inline constexpr float kEffectGlobalZ = 1;

}  // namespace shop_layout

namespace shop_parts {

// A vertical scroll list with bounce and no scroll bar, added to parent.
inline engine::Ref<engine::ScrollView> addVerticalList(engine::Node& parent, engine::Vec2 at, engine::Size size) {
  auto list = engine::ScrollView::create();
  list->setDirection(engine::ScrollView::Direction::Vertical);
  list->setContentSize(size);
  list->setInnerContainerSize(size);
  list->setPosition(at);
  list->setBounceEnabled(true);
  list->setScrollBarEnabled(false);
  parent.addChild(list);
  return list;
}

// The play screen when it is node's parent (a run-time type check), else null.
inline Playarea* parentPlayarea(const engine::Node& node) {
  Playarea* playarea = Playarea::FindFrom(&node);
  return playarea != nullptr && playarea == node.getParent() ? playarea : nullptr;
}

}  // namespace shop_parts
