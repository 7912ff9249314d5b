// The settings panel: music and sound switches (not saved: they hold until the app starts again), more
// apps, rate us, sign-in or leaderboard, and the privacy-policy and terms links. Its touches also reach
// the play screen beneath. Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class SettingPopupProbe;

class SettingPopup final : public ScreenLayer {
 public:
  // The two sound switches, left to right; music stands for the global music, sound for effects.
  enum class Switch { Music, Sound, Count };
  static constexpr int kSwitchCount = static_cast<int>(Switch::Count);
  // The big buttons, in the order of their pictures.
  enum class BigButton { MoreApps, RateUs, SignIn, Count };
  static constexpr int kBigButtonCount = static_cast<int>(BigButton::Count);
  // Big button b's number in its picture "BigOvalBG_%d.png".
  static constexpr int bigButtonIndex(BigButton b) { return static_cast<int>(b); }
  // A tapped control acts this long after the tap (more apps acts at once).
  static constexpr float kActionDelaySeconds = 0.4f;
  // Volumes of a switch turned off: near silence rather than 0.
  static constexpr float kMusicOffVolume = 1e-8f;
  static constexpr float kSoundOffVolume = 1e-6f;
  // The rate-us popup goes on this popup's parent at this depth, with tag TAGPopup.
  static constexpr int kRateusDepth = 1001;

  static engine::Ref<SettingPopup> create() { return createScreen<SettingPopup>(); }

  bool init();
  std::string_view className() const override { return "SettingPopup"; }

  bool onTouchesBegan(engine::Touch& touch) override;
  // The Back key does nothing.
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/setting_popup_probe.h).
  friend class SettingPopupProbe;

  struct SwitchNodes {
    engine::Ref<engine::Sprite> track;
    engine::Ref<engine::Sprite> knob;
    engine::Ref<engine::Label> onLabel;
    engine::Ref<engine::Label> offLabel;
    engine::Ref<engine::Label> knobLabel;
  };

  // The panel and its controls; each switch shows on, or off when its global (music, effects) is not 1.
  void CreateSettingLayer();
  void AddSwitch(Switch s);
  // The on or off look; offKnobY is where the knob sits when off.
  void ShowSwitch(Switch s, bool on, float offKnobY);
  void Toggle(Switch s);
  void PressBigButton(BigButton b);
  void SignInOrLeaderboard();
  void OpenRateus();
  void CloseNow();
  void OpenPrivacyPolicy();
  void OpenTermsOfUse();
  // Tap effect and sound on node, then act after the delay.
  void Later(engine::Node& node, void (SettingPopup::*act)());

  engine::Ref<engine::Sprite> blackscreen_;
  engine::Ref<engine::Layer> content_;
  engine::Ref<engine::Sprite> panel_;
  engine::Ref<engine::Sprite> close_;
  std::array<SwitchNodes, kSwitchCount> switches_;
  std::array<engine::Ref<engine::Sprite>, kBigButtonCount> buttons_;
  engine::Ref<engine::Label> signInLabel_;
  engine::Ref<engine::Label> privacy_;
  engine::Ref<engine::Label> and_;
  engine::Ref<engine::Label> terms_;
};
