// The road to the not-enough popup in its diamond variant, for the approval popup's diamond button.
#pragma once

#include "engine/node.h"

namespace prestige {

// Adds the not-enough popup (diamond variant) to parent at depth. Until that popup is part of the
// game it logs once and opens nothing.
void OpenNotEnoughDiamonds(engine::Node* parent, int depth);

}  // namespace prestige
