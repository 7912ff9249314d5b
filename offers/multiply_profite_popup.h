// The triple-profit offer ("3X Magic"): a rewarded video triples the coin income for 20 minutes; while
// that runs the popup shows the time left instead of the offer.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "offers/rewarded_offer.h"
#include "playscreen/playarea_popups.h"
#include "state/keys.h"
#include "ui/screen_layer.h"

class MultiplyProfitePopup final : public ScreenLayer {
 public:
  static constexpr int kTripleProfitTimerSlot = 5659;
  static constexpr int kTripleProfitSeconds = 1200;

  static engine::Ref<MultiplyProfitePopup> create() { return createScreen<MultiplyProfitePopup>(); }
  static PlayareaPopupMaker popupMaker();

  MultiplyProfitePopup() : video_(state_keys::kTripleProfitVideo) {}
  // The set-up step: listeners, backdrop, then Create_PlayArea.
  bool init();
  std::string_view className() const override { return "MultiplyProfitePopup"; }

  // Panel, title, close button, the button with its watch and countdown labels; then UpdateTimerATM.
  void Create_PlayArea();
  // Shows the offer, or the countdown of a running triple profit read from its timer slot; an expired
  // one switches the booster off and clears the slot's running flag.
  void UpdateTimerATM();

  // Close button, then the button (only while the offer shows); no lock.
  bool onTouchesBegan(engine::Touch& touch) override;
  void update(float) override {}

  // Whole seconds of triple profit left as this popup counts them; 0 while the offer shows.
  int remainingSeconds() const { return minutes_ * 60 + seconds_; }

 private:
  void WatchVideo();
  void Tick();
  void ShowOffer();

  RewardedOffer video_;
  int remaining_ = 0;
  int minutes_ = 0;
  int seconds_ = 0;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> button_;
  engine::Ref<engine::Label> watchLabel_;
  engine::Ref<engine::Label> countdownLabel_;
  engine::Ref<engine::Sprite> closeButton_;
};
