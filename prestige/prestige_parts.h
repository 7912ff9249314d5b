// Small building and hit-test habits shared by the profile screen and the prestige popups.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_parts.h"

namespace prestige {

// Depth of the approval popup's follow-ups and of the sold-out screen.
inline constexpr int kChainDepth = 1340000;
inline constexpr engine::Vec2 kParked{100000, 100000};

using screen_parts::addPicture;

// A label that shrinks to fit box, the text passed through MultiLanguage first when translate is set.
struct LabelStyle {
  std::string_view font = "OtherFontBold.ttf";
  float size = 40;
  engine::Size box{};
  engine::Color4B colour{255, 255, 255, 255};
  engine::TextHAlign align = engine::TextHAlign::Center;
  bool translate = true;
};
engine::Ref<engine::Label> AddLabel(engine::Node& parent, std::string_view text, engine::Vec2 position,
                                    const LabelStyle& style);

// The touch (world space) lies in node's bounding box, in its parent's space, and node runs no action:
// a button's own tap bounce is its busy lock. False for a null or invisible node.
bool HitsIdle(const engine::Node* node, engine::Vec2 worldPoint);

// The middle of node's own box.
engine::Vec2 MiddleOf(const engine::Node& node);

}  // namespace prestige
