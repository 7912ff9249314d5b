// The test-only way into the not-enough popup: the one friend InsufficientPopup lets in. A view of one
// popup, valid while the popup lives.
#pragma once

#include "offers/insufficient_popup.h"

class InsufficientPopupProbe {
 public:
  explicit InsufficientPopupProbe(InsufficientPopup& popup) : s_(popup) {}

  engine::Sprite* storeButton() const { return s_.storeButton_.get(); }
  engine::Sprite* closeButton() const { return s_.closeButton_.get(); }
  engine::Label* titleLabel() const { return s_.title_.get(); }
  engine::Label* messageLabel() const { return s_.message_.get(); }
  engine::Label* storeLabel() const { return s_.storeText_.get(); }
  InsufficientPopup::Variant variant() const { return s_.variant_; }

 private:
  InsufficientPopup& s_;
};
