// The approval popup: the contract with the prestige the player would receive and the profit speed it
// buys, with a free sale ("Get more prestige") and the diamond offer ("Use Diamond for more"). Added by
// the profile screen to the play screen at depth 100000. Claims and swallows every touch. Main thread only.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class AgreementPopup final : public ScreenLayer {
 public:
  static constexpr double kDiamondPrice = 100;

  static engine::Ref<AgreementPopup> create();
  // Exists for symmetry with the other screens; nothing calls it.
  static engine::Ref<engine::Scene> createScene();

  bool init();
  std::string_view className() const override { return "AgreementPopup"; }

  // Close, sell, diamonds, in that order; a popup that is leaving takes no more taps.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/prestige/agreement_popup_probe.h).
  friend class AgreementPopupProbe;

  void BuildPanel();
  void BuildButtons();
  void RefreshReceivable();
  // Runs the 0.3 s delay, then next, then removes the popup.
  void LeaveThen(void (AgreementPopup::*next)());
  void OpenSoldOut();
  void OpenDiamondOffer();
  void OpenNotEnoughDiamonds();

  engine::Ref<engine::Sprite> panel_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::Sprite> sell_;
  engine::Ref<engine::Sprite> diamond_;
  engine::Ref<engine::Label> receivable_;
  engine::Ref<engine::Label> profitLine_;
};
