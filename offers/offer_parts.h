// Building blocks only the offer popups use: the pulsing of their buttons, the turning rays behind a
// prize and the busy lock their backdrop carries.
#pragma once

#include "engine/node.h"

namespace offers {

// After 3 + 2.5 U s, for ever: scale to 0.9 over 0.3 s, back to 1 over 0.3 s, wait 2 + 2 U' s; U and U'
// drawn once from the 32-bit random source (U over 4294967295, U' over 2^32).
void PulseButton(engine::Node* button);
// "Insuff_FameRays.png" behind picture (depth -1, centred on it), turning once every 4 s for ever.
void AddTurningRays(engine::Node* picture);

// True while node or the backdrop (the popup's busy lock) runs an action.
bool isBusy(const engine::Node* node);

}  // namespace offers
