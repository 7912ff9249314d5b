// The play screen's drop-down menu: daily rewards, achievements, rate us and settings, with badges on
// the first two while something waits. The chosen screen opens on the play screen in the menu's place.
// Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class SettingPopupPlayareaProbe;

class SettingPopupPlayarea final : public ScreenLayer {
 public:
  static constexpr int kEntryCount = 4;
  // The entries, as HidePopup takes them; kCloseOnly is the gear, which opens nothing.
  static constexpr int kDailyRewards = 0;
  static constexpr int kAchievements = 1;
  static constexpr int kRateUs = 2;
  static constexpr int kSetting = 3;
  static constexpr int kCloseOnly = -1;
  // The opened screens go on the menu's parent at this depth, with tag TAGPopup.
  static constexpr int kScreenDepth = 1001;
  static constexpr float kBadgeCheckSeconds = 3;
  // Opening: fade in, then wait; closing: wait, then fade out. Taps are ignored meanwhile.
  static constexpr float kFadeSeconds = 0.1f;
  static constexpr float kWaitSeconds = 0.1f;

  static engine::Ref<SettingPopupPlayarea> create() { return createScreen<SettingPopupPlayarea>(); }

  // Builds the menu, starts the badge checks and shows it.
  bool init();
  std::string_view className() const override { return "SettingPopupPlayarea"; }

  bool onTouchesBegan(engine::Touch& touch) override;
  // The Back key does nothing.
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/setting_popup_playarea_probe.h).
  friend class SettingPopupPlayareaProbe;

  // Touches swallowed; the dimming background fades in over 0.1 s and waits 0.1 s.
  void ShowPopup();
  // After 0.2 s: touches let through, the entry's screen (0..3) added to the parent, the menu removed.
  // Any other index only closes the menu.
  void HidePopup(int index);
  // Whether taps are ignored now (the dimming background runs its fade or wait).
  bool isBusy() const;
  engine::Ref<engine::Sprite> AddBadge(engine::Sprite& icon);
  void CheckBadges();
  void OpenEntry(int index);

  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Layer> content_;
  engine::Ref<engine::Sprite> panel_;
  std::array<engine::Ref<engine::Sprite>, kEntryCount> icons_;
  std::array<engine::Ref<engine::Label>, kEntryCount> labels_;
  engine::Ref<engine::Sprite> gear_;
  engine::Ref<engine::Sprite> dailyBadge_;
  engine::Ref<engine::Sprite> achievementBadge_;
  bool closing_ = false;
};
