// Default start and stop of every action: remember the target while running, forget it when stopped.
#include "engine/action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

// Clearing the target is how composites see, after a child's step, that they were stopped meanwhile.
void Action::stop() { target_ = nullptr; }

}  // namespace engine
