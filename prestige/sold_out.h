// The sold-out screen that ends every prestige road: it books the contract when it is created, stamps
// the contract, covers the screen with the loading overlay and 6.15 s later runs the prestige reset and
// replaces the scene with a new play screen. It claims and swallows every touch. Main thread only.
#pragma once

#include "engine/sprite.h"
#include "ui/screen_layer.h"

class SoldOut final : public ScreenLayer {
 public:
  // Where the loading overlay goes on this layer.
  static constexpr int kLoadingDepth = 300;
  // From the creation to the reset and the new play screen.
  static constexpr double kResetSeconds = 6.15;
  static constexpr float kFadeSeconds = 1.0f;

  // Books the contract and builds the screen; callers add it to the running scene at depth 1340000.
  // The bookings are complete when it returns. Null when the set-up fails.
  static engine::Ref<SoldOut> create();
  // Exists for symmetry with the other screens; nothing calls it.
  static engine::Ref<engine::Scene> createScene();

  // The set-up step: bookings, listeners, the old play screen stopped, the pictures and their timeline.
  bool init();
  std::string_view className() const override { return "SoldOut"; }

  // Only records the point; the screen has no buttons.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/prestige/sold_out_probe.h).
  friend class SoldOutProbe;

  // Stops the production, the schedules and the listeners of every play screen in the running scene:
  // nothing it still does may reach the state the reset is about to write.
  static void StopOldPlayScreens();
  void BuildPictures();
  void RunStamp();
  void AddLoadingOverlay();
  void ResetAndReplace();

  double bookedFactor_ = 0;
  engine::Ref<engine::Sprite> stamp_;
  engine::Ref<engine::Sprite> imprint_;
};
