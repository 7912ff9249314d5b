// The first-play tutorial overlay: a dark backdrop with Santa in a speech bubble. Speech steps wait for
// a tap anywhere; highlight steps cut a square hole over one control, let a tap inside it through to
// that control and advance when the control reports the tap (TapCallBack). Lives on the play screen
// and in the lift and storage popups, as their child with Playarea::kTutorialTag. Main thread only.
#pragma once

#include <string_view>

#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "playscreen/playarea_popups.h"
#include "playscreen/playarea_tutorial_hooks.h"
#include "ui/screen_layer.h"

class PlayareaHintProbe;

class PlayareaHint final : public ScreenLayer, public PlayareaTutorialHooks {
 public:
  static constexpr int kStepCount = 14;
  static constexpr float kGlobalZ = 10;

  // The hidden overlay; add it at Playarea::kPopupDepth with Playarea::kTutorialTag and call ShowHint.
  static engine::Ref<PlayareaHint> create() { return createScreen<PlayareaHint>(); }
  // How the play screen's popup registry makes the overlay.
  static PlayareaPopupMaker popupMaker();

  // The set-up step (called by create).
  bool init();
  std::string_view className() const override { return "PlayareaHint"; }

  // Makes step the current one at once and shows the overlay with it delaySeconds later; flag has no
  // effect. A step outside 0..13 is stored and shown as the overlay stands.
  void ShowHint(int step, float delaySeconds, bool flag) override;
  // Moves and scales the hole and its frame to position, sets the text and hangs the bubble beside the
  // hole (scale 0 means no hole).
  void ShowSingleHint(float scaleX, float scaleY, std::string_view text, engine::Vec2 position);
  // A tutorial-driving control was tapped: steps 2..10 hide the overlay and some go on to their next
  // step; any other step, or a step not on screen, ignores it.
  void TapCallBack() override;

  // Claims and swallows every touch, except that a touch inside the hole also goes on to the control
  // below. Speech steps advance on a tap anywhere.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/playscreen/playarea_hint_probe.h).
  friend class PlayareaHintProbe;

  // True while the backdrop runs its busy delay: taps are ignored.
  bool isBusy() const;
  // Santa says the text: "Lipsing" three times, then "Idle_EB" looped.
  void Talk();
  // The overlay shrinks away after a tap on a speech step, then shows the next one or ends.
  void LeaveSpeechStep();

  int step_ = -1;
  engine::Ref<engine::ClippingNode> clipper_;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> square_;
  engine::Ref<engine::Sprite> frame_;
  engine::Ref<engine::Sprite> bubble_;
  engine::Ref<engine::SkeletonAnimation> santa_;
  engine::Ref<engine::Label> label_;
};
