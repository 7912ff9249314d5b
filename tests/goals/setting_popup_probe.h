// The test-only way into the settings panel: the one friend SettingPopup lets in. A view of one popup,
// valid while the popup lives.
#pragma once

#include <cstddef>

#include "goals/setting_popup.h"

// Hands tests raw pointers to the panel's nodes, so they can tap them and read pictures, positions
// and texts; the panel keeps ownership. The switch getters share one lookup, at(), which picks the
// node group of a switch.
class SettingPopupProbe {
 public:
  explicit SettingPopupProbe(SettingPopup& popup) : s_(popup) {}

  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Sprite* switchTrack(SettingPopup::Switch s) const { return at(s).track.get(); }
  engine::Sprite* switchKnob(SettingPopup::Switch s) const { return at(s).knob.get(); }
  engine::Label* switchKnobLabel(SettingPopup::Switch s) const { return at(s).knobLabel.get(); }
  engine::Label* switchOnLabel(SettingPopup::Switch s) const { return at(s).onLabel.get(); }
  engine::Label* switchOffLabel(SettingPopup::Switch s) const { return at(s).offLabel.get(); }
  // The index comes from the panel's own bigButtonIndex(), so the probe follows its button order.
  engine::Sprite* bigButton(SettingPopup::BigButton b) const {
    return s_.buttons_.at(static_cast<std::size_t>(SettingPopup::bigButtonIndex(b))).get();
  }
  engine::Label* signInLabel() const { return s_.signInLabel_.get(); }
  engine::Label* privacyLink() const { return s_.privacy_.get(); }
  engine::Label* termsLink() const { return s_.terms_.get(); }

 private:
  // Here the enum value itself is the index, so the order of Switch must match switches_. Returns
  // a reference into the panel, not a copy.
  const SettingPopup::SwitchNodes& at(SettingPopup::Switch s) const {
    return s_.switches_.at(static_cast<std::size_t>(s));
  }

  SettingPopup& s_;
};
