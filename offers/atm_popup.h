// The ATM cash offer: a few seconds' worth of income, paid after a rewarded video; "No Thanks" starts
// the ATM's cooldown without paying.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "offers/rewarded_offer.h"
#include "playscreen/playarea_popups.h"
#include "state/keys.h"
#include "ui/screen_layer.h"

class ATMPopup final : public ScreenLayer {
 public:
  // Timer slot of the ATM's cooldown.
  static constexpr int kAtmTimerSlot = 10020;

  static engine::Ref<ATMPopup> create() { return createScreen<ATMPopup>(); }
  static PlayareaPopupMaker popupMaker();

  ATMPopup() : video_(state_keys::kAtmDoubleRewards) {}
  // The set-up step: builds the popup, draws its amount and shows it.
  bool init();
  std::string_view className() const override { return "ATMPopup"; }

  // Swallows touches; the backdrop fades in over 0.1 s, then waits 0.2 s.
  void ShowPopup();
  // Ends the offer and removes the popup 0.2 s later (taps are ignored meanwhile).
  void HidePopup();

  // Buttons in the order "No Thanks", video, close; nothing while the backdrop runs an action.
  bool onTouchesBegan(engine::Touch& touch) override;

  // Coins the offer pays, drawn when the popup was built.
  double amount() const { return amount_; }

 private:
  // The reward arrived: the cooldown, the ATM mission step and the coins, then the close.
  void WatchVideo();
  void StartCooldown();

  RewardedOffer video_;
  double amount_ = 0;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> moneyIcon_;
  engine::Ref<engine::Sprite> noThanksButton_;
  engine::Ref<engine::Sprite> videoButton_;
  engine::Ref<engine::Sprite> closeButton_;
};
