// The rate-us popup: five stars, "Rate Us" opening the app's store page a second after the tap (the
// popup stays), and "Not Now" or the close button. Taps are ignored for its first 1.6 s. Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "engine/sprite.h"
#include "ui/screen_layer.h"

class RateusPopupProbe;

class RateusPopup final : public ScreenLayer {
 public:
  static constexpr int kStarCount = 5;
  static constexpr float kFadeSeconds = 0.1f;
  static constexpr float kOpeningWaitSeconds = 1.5f;
  // "Rate Us" opens the store page this long after the tap and takes no tap meanwhile.
  static constexpr float kRateDelaySeconds = 1;
  // Close and "Not Now" remove the popup this long after the tap.
  static constexpr float kCloseDelaySeconds = 0.1f;

  static engine::Ref<RateusPopup> create() { return createScreen<RateusPopup>(); }

  bool init();
  std::string_view className() const override { return "RateusPopup"; }

  bool onTouchesBegan(engine::Touch& touch) override;
  // The Back key does nothing.
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/rateus_popup_probe.h).
  friend class RateusPopupProbe;

  // Touches swallowed; the dimming background fades in over 0.1 s, then waits 1.5 s.
  void ShowPopup();
  // After 0.1 s the popup removes itself.
  void HidePopup();
  // Whether taps are ignored now (the dimming background runs its fade or wait).
  bool isBusy() const;

  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> panel_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::Sprite> rate_;
  engine::Ref<engine::Sprite> notNow_;
  engine::Ref<engine::Layer> content_;
  std::array<engine::Ref<engine::Sprite>, kStarCount> filled_;
  std::array<engine::Ref<engine::Sprite>, kStarCount> blank_;
};
