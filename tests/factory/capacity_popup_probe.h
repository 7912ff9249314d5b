// The test-only way into a lift or storage capacity popup: the one friend CapacityPopup lets in. A view
// of one popup, valid while the popup lives.
#pragma once

#include "factory/capacity_popup.h"

class CapacityPopupProbe {
 public:
  explicit CapacityPopupProbe(CapacityPopup& popup) : s_(popup) {}

  engine::Sprite* backdrop() const { return s_.backdrop_.get(); }
  engine::Layer* panel() const { return s_.panel_.get(); }
  engine::Sprite* upgradeButton() const { return s_.upgradeButton_.get(); }
  engine::Sprite* closeButton() const { return s_.closeButton_.get(); }
  engine::ProgressTimer* bar() const { return s_.bar_.get(); }
  engine::Label* capacityLabel() const { return s_.capacityLabel_.get(); }
  engine::Label* incrementLabel() const { return s_.incrementLabel_.get(); }
  engine::Label* priceLabel() const { return s_.priceLabel_.get(); }
  engine::Label* bonusLabel() const { return s_.bonusLabel_.get(); }
  // The popup's own tutorial overlay, or null.
  PlayareaHint* tutorialOverlay() const { return s_.tutorialOverlay(); }

 private:
  CapacityPopup& s_;
};
