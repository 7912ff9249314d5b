// The prestige screens' shared hit test.
#include "prestige/prestige_parts.h"

#include "ui/node_effects.h"

namespace prestige {

// The null test comes first because the next test reads through the pointer.
bool HitsIdle(const engine::Node* node, engine::Vec2 worldPoint) {
  return node != nullptr && node->getNumberOfRunningActions() == 0 && isTapped(node, worldPoint, false);
}

}  // namespace prestige
