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
  static constexpr int kMusic = 0;
  static constexpr int kSound = 1;
  static constexpr int kMoreApps = 0;
  static constexpr int kRateUs = 1;
  static constexpr int kSignIn = 2;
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

  struct Switch {
    engine::Ref<engine::Sprite> track;
    engine::Ref<engine::Sprite> knob;
    engine::Ref<engine::Label> onLabel;
    engine::Ref<engine::Label> offLabel;
    engine::Ref<engine::Label> knobLabel;
  };

  // The panel and its controls; each switch shows on, or off when its global (music, effects) is not 1.
  void CreateSettingLayer();
  void AddSwitch(int s, engine::Vec2 at, std::string_view name);
  // The on or off look; offKnobY is where the knob sits when off.
  void ShowSwitch(int s, bool on, float offKnobY);
  void Toggle(int s);
  void PressBigButton(int b);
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
  std::array<Switch, 2> switches_;
  std::array<engine::Ref<engine::Sprite>, 3> buttons_;
  engine::Ref<engine::Label> signInLabel_;
  engine::Ref<engine::Label> privacy_;
  engine::Ref<engine::Label> and_;
  engine::Ref<engine::Label> terms_;
};
