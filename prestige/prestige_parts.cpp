// Building and hit-test helpers of the prestige screens.
#include "prestige/prestige_parts.h"

#include <string>

#include "ui/node_effects.h"
#include "ui/texts.h"

namespace prestige {

engine::Ref<engine::Label> AddLabel(engine::Node& parent, std::string_view text, engine::Vec2 position,
                                    const LabelStyle& style) {
  // With translate off the text is shown exactly as given, which ready-formatted numbers need.
  const std::string shown = style.translate ? MultiLanguage(std::string(text)) : std::string(text);
  return LabelCreate(&parent, shown, style.font, position, style.size, style.box,
                     engine::Label::Overflow::Shrink, style.align, engine::TextVAlign::Center, style.colour,
                     false);
}

// The null test comes first because the next test reads through the pointer.
bool HitsIdle(const engine::Node* node, engine::Vec2 worldPoint) {
  return node != nullptr && node->getNumberOfRunningActions() == 0 && isTapped(node, worldPoint, false);
}

// In node's own coordinates, so it places a child, not a sibling: a 200 by 80 node gives {100,
// 40}.
engine::Vec2 MiddleOf(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  return {size.width / 2, size.height / 2};
}

}  // namespace prestige
