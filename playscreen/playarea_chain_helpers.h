// Short hands for the action chains of the floors, the lift and the trolley.
#pragma once

#include <functional>
#include <utility>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/virtual_time.h"

namespace playarea_chain {

inline engine::Ref<engine::CallFunc> call(std::function<void()> fn) {
  return engine::CallFunc::create(std::move(fn));
}
inline engine::Ref<engine::DelayTime> wait(double seconds) { return engine::DelayTime::create(seconds); }

// Plays a shared frame animation once on node; nothing while the start-up code has not built it.
inline void playShared(engine::Node* node, const engine::Ref<engine::Animation>& animation) {
  if (node != nullptr && animation) node->runAction(engine::Animate::create(animation));
}

// A float duration as the decimal it was written as (1.25f, 0.75f), so its multiples count whole frames.
inline double exactSeconds(float seconds) {
  return engine::ticksToSeconds(engine::floatSecondsToTicks(seconds));
}

}  // namespace playarea_chain
