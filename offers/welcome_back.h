// Offline earnings: on the return to the game, the time away (capped) paid as coins, doubled by a
// rewarded video or tripled for 20 diamonds.
#pragma once

#include "offers/coin_reward_popup.h"
#include "playscreen/playarea_popups.h"

class WelcomeBack final : public CoinRewardPopup {
 public:
  static constexpr int kAwayTimerSlot = 1002;
  static constexpr double kTriplePrice = 20;

  static engine::Ref<WelcomeBack> create() { return createScreen<WelcomeBack>(); }
  static PlayareaPopupMaker popupMaker();

  // Builds the whole popup, works out the reward and shows it.
  bool init();
  std::string_view className() const override { return "WelcomeBack"; }

  // Confirm layer first while it is open; then 2X, 3X, close. Nothing while the background is busy.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/offers/welcome_back_probe.h).
  friend class WelcomeBackProbe;

  // The offline reward for e seconds away at pps coins per second (before the 500..1000 floor).
  static double OfflineCoins(double awaySeconds, double pps);
  // The 3X confirm layer, this popup's TAGPopup child, replacing an earlier one.
  void CraeteWelcomeBack2ConfirmPopup();
  void TapConfirmLayer(engine::Vec2 point);
  // Charges the diamonds and credits the tripled reward together, if the balance still holds them;
  // otherwise the single reward stands and the not-enough popup opens.
  void PayTripled();
  // The not-enough-diamonds popup on this one (tag TAGPopup).
  void OpenNotEnough();

  double triplePrice_ = kTriplePrice;
  engine::Ref<engine::Sprite> button3X_;
  engine::Ref<engine::Layer> confirmLayer_;
  engine::Ref<engine::Sprite> sureButton_;
  engine::Ref<engine::Sprite> sorryButton_;
  bool tripleChosen_ = false;
};
