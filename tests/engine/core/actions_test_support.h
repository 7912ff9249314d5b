// Shared by the action tests: frames of 1/60 s stepped by hand, a captured log and a progress node.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/node.h"
#include "support/engine_test.h"

namespace actions_test {

inline constexpr double kFrame = 1.0 / 60.0;

// Starts the action on the node as the node does on its first frame.
inline void start(engine::Action& action, engine::Node& node) { action.startWithTarget(&node); }

// Steps whole frames until the action is done; returns the frame it finished on (1 = the first step),
// or 0 when it still runs after maxFrames.
inline int framesToFinish(engine::Action& action, int maxFrames) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    action.step(kFrame);
    if (action.isDone()) return frame;
  }
  return 0;
}

inline void stepFrames(engine::Action& action, int frames) {
  for (int i = 0; i < frames; ++i) action.step(kFrame);
}

// A bar-like node for ProgressTo / ProgressFromTo.
class ProgressNode final : public engine::Node, public engine::ProgressTarget {
 public:
  std::string_view className() const override { return "ProgressNode"; }
  void setPercentage(float percent) override { percent_ = percent; }
  float getPercentage() const override { return percent_; }

 private:
  float percent_ = 0;
};

// The engine fixture: the action tests read its captured log.
class ActionsTest : public testing_support::EngineTest {
 protected:
  // The frame steppers of the director and of one action, side by side.
  using EngineTest::stepFrames;
  static void stepFrames(engine::Action& action, int frames) { actions_test::stepFrames(action, frames); }
};

}  // namespace actions_test
