// Building blocks the offer popups share: pictures and labels placed in one call, the pulsing of their
// buttons, the turning rays behind a prize, the full-window backdrop and the busy lock it carries.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_parts.h"

namespace offers {

using screen_parts::addPicture;
// A picture at the window centre, for the full-window backdrops whose running actions lock taps.
engine::Ref<engine::Sprite> AddBackdrop(engine::Node* parent, std::string_view name);

using screen_parts::addText;
using screen_parts::TextStyle;

// After 3 + 2.5 U s, for ever: scale to 0.9 over 0.3 s, back to 1 over 0.3 s, wait 2 + 2 U' s; U and U'
// drawn once from the 32-bit random source (U over 4294967295, U' over 2^32).
void PulseButton(engine::Node* button);
// "Insuff_FameRays.png" behind picture (depth -1, centred on it), turning once every 4 s for ever.
void AddTurningRays(engine::Node* picture);

// Where node stands in the space of `space` (the start point of flying currency icons).
engine::Vec2 PositionIn(const engine::Node& space, const engine::Node& node);

// True while node or the backdrop (the popup's busy lock) runs an action.
bool isBusy(const engine::Node* node);

}  // namespace offers
