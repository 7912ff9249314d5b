// Small builders shared by the shop, the coupon exchange and the not-enough popup: a picture or a
// label placed and added in one call, and the window's middle.
#pragma once

#include <string_view>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace shop_parts {

inline engine::Vec2 windowCentre() {
  const engine::Size win = engine::Director::instance().getWinSize();
  return {win.width / 2, win.height / 2};
}

inline engine::Vec2 centreOf(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  return {size.width / 2, size.height / 2};
}

// The answer to a tap on a button: its tap effect and the tap sound.
inline void tapFeedback(engine::Node* button) {
  TapEffect(button);
  TapSound();
}

using screen_parts::addPicture;

// A full-window picture at the window's middle, transparent until the popup's entry fades it in.
inline engine::Ref<engine::Sprite> addBackdrop(engine::Node& parent, std::string_view name) {
  auto backdrop = addPicture(parent, name, windowCentre());
  backdrop->setOpacity(0);
  return backdrop;
}

struct TextStyle {
  std::string_view font = "OtherFontBold.ttf";
  float size = 40;
  // Zero: the label takes the text's own size and is not shrunk.
  engine::Size box{};
  engine::TextHAlign hAlign = engine::TextHAlign::Center;
  engine::Color4B colour{255, 255, 255, 255};
};

// A label that shrinks to its box (when it has one), through the translation hook.
inline engine::Ref<engine::Label> addText(engine::Node& parent, std::string_view text, engine::Vec2 position,
                                          const TextStyle& style) {
  return screen_parts::addText(&parent, text, position,
                               {.font = style.font, .size = style.size, .box = style.box, .colour = style.colour,
                                .hAlign = style.hAlign});
}

}  // namespace shop_parts
