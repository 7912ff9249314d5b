// The nine frame animations built once at start-up and shared by every screen for the life of the
// process. Null until the launch step has built them.
#pragma once

#include "engine/animation.h"
#include "engine/node.h"

// "PA_FireEffect_%d.png" 27 down to 0, 0.05 s a frame.
inline engine::Ref<engine::Animation> FireEffect;
// "PA_MergeEffect_%d.png" 1 to 18, 0.035 s a frame.
inline engine::Ref<engine::Animation> MergeAnim;
// "PA_MergeEffect_%d.png" 5 to 12, 0.08 s a frame.
inline engine::Ref<engine::Animation> MergeAnimMiddle;
// "PA_UperSideMachine_%d.png" 1 to 5, 0.05 s a frame.
inline engine::Ref<engine::Animation> MachineAnim;
// "PA_UperSideMachine_%d.png" 5 down to 1, 0.05 s a frame.
inline engine::Ref<engine::Animation> MachineAnimREVERSE;
// "PA_UperSideMachine_%d.png" 6, 7, 0.16 s a frame.
inline engine::Ref<engine::Animation> MachineAnimOpenClose;
// "PA_LiftOpenAni_%d.png" 0 to 5, 0.08 s a frame.
inline engine::Ref<engine::Animation> LIFTOpenAni;
// "PA_LiftOpenAni_%d.png" 5 down to 0, 0.08 s a frame.
inline engine::Ref<engine::Animation> LIFTOpenAniREVERSE;
// "PA_PipeAni_%d.png" 0 to 9, 0.08 s a frame.
inline engine::Ref<engine::Animation> PIPEAni;

// Builds all nine from the sprite-frame cache (loose image files as fallback), replacing any built
// before. The launch step calls it after the sheets are loaded.
void BuildSharedAnimations();
