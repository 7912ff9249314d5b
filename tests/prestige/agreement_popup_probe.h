// The test-only way into the approval popup: the one friend AgreementPopup lets in. A view of one popup,
// valid while the popup lives.
#pragma once

#include "prestige/agreement_popup.h"

class AgreementPopupProbe {
 public:
  explicit AgreementPopupProbe(AgreementPopup& popup) : s_(popup) {}

  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Sprite* sellButton() const { return s_.sell_.get(); }
  engine::Sprite* diamondButton() const { return s_.diamond_.get(); }
  engine::Label* receivableLabel() const { return s_.receivable_.get(); }
  engine::Label* profitLine() const { return s_.profitLine_.get(); }

 private:
  AgreementPopup& s_;
};
