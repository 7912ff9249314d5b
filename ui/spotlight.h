// The dimmed screen with a rectangular hole that the walk-through and the play-screen tutorial share:
// a clipping node with an inverted stencil (alpha threshold 0.2) holding "Complete_PopupBg.png" at the
// window centre, scale 1.5, cut by the transparent picture "Hint_SqureForClipping.png".
#pragma once

#include "engine/clipping_node.h"
#include "engine/node.h"
#include "engine/sprite.h"

struct Spotlight {
  engine::Ref<engine::ClippingNode> clipper;
  engine::Ref<engine::Sprite> dim;
  // Never drawn: only the clipping node reads it. Callers place and scale it over the control.
  engine::Ref<engine::Sprite> hole;
};

// Adds the clipping node to overlay and the hole to overlay at depth -1, both at the window centre, every
// node at globalZ.
Spotlight AddSpotlight(engine::Node& overlay, float globalZ);
