// Time arithmetic and child handling shared by the action sources.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions.h"
#include "engine/virtual_time.h"

namespace engine::actions_internal {

inline constexpr const char* kModule = "actions";

// A duration in ticks. A value that is exactly a float stands for the decimal its author wrote
// (0.3f is 18 frames, not 18.0000007), as the scheduler reads float seconds.
std::int64_t durationTicks(double seconds);
// A dt converted to ticks. Every action of a frame steps by the frame's dt, which the node stepping
// remembers in the first memo; leftovers handed on within a step and held time go through the second.
// Actions run on the main thread only.
struct StepMemo {
  double dt = 0;
  std::int64_t ticks = 0;
  double seconds = 0;  // ticks in seconds
};
extern StepMemo gFrameStepMemo;
extern StepMemo gOtherStepMemo;
void rememberFrameStep(double dt);
// stepTicks() for a dt in neither memo; fills the second one.
std::int64_t convertStep(double dt);
// A step's dt in ticks: a negative or non-finite dt logs and counts as 0.
inline std::int64_t stepTicks(double dt) {
  if (dt == gFrameStepMemo.dt) return gFrameStepMemo.ticks;
  if (dt == gOtherStepMemo.dt) return gOtherStepMemo.ticks;
  return convertStep(dt);
}
// The dt a composite hands to its children: already rounded the way its leaves round it.
inline double sanitizedStep(double dt) {
  if (dt == gFrameStepMemo.dt) return gFrameStepMemo.seconds;
  if (dt == gOtherStepMemo.dt) return gOtherStepMemo.seconds;
  return ticksToSeconds(convertStep(dt));
}
inline std::int64_t addTicks(std::int64_t a, std::int64_t b) { return a >= kMaxTicks - b ? kMaxTicks : a + b; }
std::int64_t multiplyTicks(std::int64_t ticks, std::uint64_t times);

// A node whose actions may advance: on stage and not paused.
inline bool isActive(const Node* node) { return node && node->isRunning() && !node->isPaused(); }
// True when a composite must not run anything further in this step: it was stopped (its target is
// cleared), or its node left the stage or was paused by a callback during the step.
inline bool interrupted(const Node* target, bool wasActive) { return !target || (wasActive && !isActive(target)); }

// A fresh copy of an interval action; a clone() of the wrong type logs and gives null.
Ref<ActionInterval> cloneInterval(const Ref<ActionInterval>& action);
// The list without null entries, logging the position of each one dropped.
std::vector<Ref<ActionInterval>> withoutNulls(std::vector<Ref<ActionInterval>> actions, const char* owner);

}  // namespace engine::actions_internal
