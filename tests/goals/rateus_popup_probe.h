// The test-only way into the rate-us popup: the one friend RateusPopup lets in. A view of one popup,
// valid while the popup lives.
#pragma once

#include <cstddef>

#include "goals/rateus_popup.h"

class RateusPopupProbe {
 public:
  explicit RateusPopupProbe(RateusPopup& popup) : s_(popup) {}

  engine::Sprite* rateButton() const { return s_.rate_.get(); }
  engine::Sprite* notNowButton() const { return s_.notNow_.get(); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Sprite* filledStar(int i) const { return s_.filled_.at(static_cast<std::size_t>(i)).get(); }

 private:
  RateusPopup& s_;
};
