// Small builders the factory screens share: pictures and labels placed on a parent, the one-time Santa
// hint, the guard on stored prices. Main thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_parts.h"

namespace factory_parts {

using screen_parts::addPicture;

// A shrinking label (LabelCreate with the system font allowed) centred vertically in its box.
engine::Ref<engine::Label> addLabel(engine::Node* parent, std::string_view text, std::string_view font, engine::Vec2 at,
                                    float size, engine::Size box, engine::Color4B colour,
                                    engine::TextHAlign h = engine::TextHAlign::Center,
                                    engine::TextVAlign v = engine::TextVAlign::Center);

// The first time only (Bool seenKey false): writes the key true with a flush and adds a Santa hint of
// type on parent at depth 300.
void ShowSantaHintOnce(engine::Node& parent, std::string_view seenKey, int type);

// Whether a stored price may be charged: finite and above zero (a damaged save may hold 0, a negative
// or a non-number, which would buy for nothing). A screen keeps one guard; a bad price logs one line
// per key for the guard's lifetime.
class PriceGuard {
 public:
  bool isUsable(double price, std::string_view key) const;

 private:
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace factory_parts
