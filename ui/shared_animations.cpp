// The frame lists of the shared animations.
#include "ui/shared_animations.h"

#include <array>

#include "engine/text.h"
#include "ui/tp_sprite.h"

namespace {

// Turns a table of numbered frame runs into shared animations. BuildSharedAnimations lists the
// runs, buildRun makes one animation from each, and the result is stored through the run's
// pointer. Users of these animations depend on that call having come first; calling it again puts
// new objects in their place.
struct FrameRun {
  engine::Ref<engine::Animation>* animation;
  const char* pattern;
  int first;
  int last;  // below first: the frames run downwards
  double delaySeconds;
};

engine::Ref<engine::Animation> buildRun(const FrameRun& run) {
  auto animation = engine::Animation::create();
  const int step = run.last >= run.first ? 1 : -1;
  // The end test follows the append, so both ends are included in either direction: 5 to 1 adds
  // five frames, and equal ends add one.
  for (int i = run.first;; i += step) {
    TPAnimation::addSpriteFrameWithTPFile(animation.get(), engine::strprintf(run.pattern, i));
    if (i == run.last) break;
  }
  animation->setDelayPerFrame(run.delaySeconds);
  return animation;
}

}  // namespace

void BuildSharedAnimations() {
  const std::array<FrameRun, 9> runs{{
      {&FireEffect, "PA_FireEffect_%d.png", 27, 0, 0.05},
      {&MergeAnim, "PA_MergeEffect_%d.png", 1, 18, 0.035},
      {&MergeAnimMiddle, "PA_MergeEffect_%d.png", 5, 12, 0.08},
      {&MachineAnim, "PA_UperSideMachine_%d.png", 1, 5, 0.05},
      {&MachineAnimREVERSE, "PA_UperSideMachine_%d.png", 5, 1, 0.05},
      {&MachineAnimOpenClose, "PA_UperSideMachine_%d.png", 6, 7, 0.16},
      {&LIFTOpenAni, "PA_LiftOpenAni_%d.png", 0, 5, 0.08},
      {&LIFTOpenAniREVERSE, "PA_LiftOpenAni_%d.png", 5, 0, 0.08},
      {&PIPEAni, "PA_PipeAni_%d.png", 0, 9, 0.08},
  }};
  for (const FrameRun& run : runs) *run.animation = buildRun(run);
}
