// The daily mission: the current mission's number, text, progress and coin prize; a complete mission's
// prize is claimed here, which starts the next mission at once. Opened by the play screen's mission
// button (a popup kind). Main thread only.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class DailyMissionPopupProbe;

class DailyMissionPopup final : public ScreenLayer {
 public:
  // Claim button opacity: usable, and greyed while the mission is not complete or after the claim.
  static constexpr std::uint8_t kClaimActive = 255;
  static constexpr std::uint8_t kClaimInactive = 150;
  // From the claim to the next mission on screen.
  static constexpr double kClaimSeconds = 2.5;

  // Builds the popup, shown at once; the opener adds it (the play screen: Playarea::kPopupDepth, TAGPopup).
  // Null when the set-up step fails.
  static engine::Ref<DailyMissionPopup> create();

  bool init();
  std::string_view className() const override { return "DailyMissionPopup"; }

  // Claim and close, ignored while the backdrop runs an action.
  bool onTouchesBegan(engine::Touch& touch) override;
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/daily_mission_popup_probe.h).
  friend class DailyMissionPopupProbe;

  // The close: gone 0.2 s later.
  void HidePopup();
  // Shows the mission that the claim started (the claim itself advances the number and generates the
  // mission, with the prize): empty bar, the new number and text; the prize line keeps the amount read
  // at opening.
  void CreateNewMission();
  bool isBusy() const { return backdrop_->getNumberOfRunningActions() > 0; }

  void Claim();
  void SetClaimInactive();
  void StartPulse();

  double prize_ = 0;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Layer> inner_;
  engine::Ref<engine::Label> number_;
  engine::Ref<engine::Label> text_;
  engine::Ref<engine::Label> prizeLabel_;
  engine::Ref<engine::ProgressTimer> bar_;
  engine::Ref<engine::Sprite> money_;
  engine::Ref<engine::Sprite> claim_;
  engine::Ref<engine::Sprite> close_;
  bool closing_ = false;
};
