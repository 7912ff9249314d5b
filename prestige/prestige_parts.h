// The hit test and the depth shared by the profile screen and the prestige popups.
#pragma once

#include "engine/node.h"

namespace prestige {

// Depth of the approval popup's follow-ups and of the sold-out screen.
inline constexpr int kChainDepth = 1340000;

// The touch (world space) lies in node's bounding box, in its parent's space, and node runs no action:
// a button's own tap bounce is its busy lock. False for a null or invisible node.
bool HitsIdle(const engine::Node* node, engine::Vec2 worldPoint);

}  // namespace prestige
