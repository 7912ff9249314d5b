// The play screen's drop-down menu: daily rewards, achievements, rate us and settings, with badges on
// the first two while something waits. The chosen screen opens on the play screen in the menu's place.
// Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class SettingPopupPlayareaProbe;

class SettingPopupPlayarea final : public ScreenLayer {
 public:
  // The entries, named as their labels, top to bottom.
  enum class Entry { DailyRewards, Achievements, RateUs, Setting, Count };
  static constexpr int kEntryCount = static_cast<int>(Entry::Count);
  // Entry e's number in its icon "SPP_Icon%d.png" and its node name "MenuEntry%d".
  static constexpr int entryIndex(Entry e) { return static_cast<int>(e); }
  // What the gear hands HidePopup: no entry, the menu only closes.
  static constexpr std::optional<Entry> kCloseOnly{};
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
  // After 0.2 s: touches let through, the entry's screen added to the parent, the menu removed.
  // No entry only closes the menu.
  void HidePopup(std::optional<Entry> entry);
  // Whether taps are ignored now (the dimming background runs its fade or wait).
  bool isBusy() const;
  engine::Ref<engine::Sprite> AddBadge(engine::Sprite& icon);
  void CheckBadges();
  void OpenEntry(Entry entry);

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
