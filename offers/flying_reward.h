// The flying object's "2X" reward: coins or diamonds, doubled by a rewarded video.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "offers/rewarded_offer.h"
#include "playscreen/playarea_popups.h"
#include "state/flying_reward_kind.h"
#include "state/keys.h"
#include "ui/screen_layer.h"

class FlyingReward final : public ScreenLayer {
 public:
  static engine::Ref<FlyingReward> create() { return createScreen<FlyingReward>(); }
  // Configured with the reward type, checked here; a number that names no type offers diamonds.
  static PlayareaPopupMaker popupMaker();

  FlyingReward() : video_(state_keys::kDoubleCoinVideo) {}
  // The set-up step: listeners, black screen, panel, title, close button and the first-time hint.
  bool init();
  std::string_view className() const override { return "FlyingReward"; }

  // Close, "No Thanks", then the video button; nothing while the black screen runs an action.
  bool onTouchesBegan(engine::Touch& touch) override;
  void update(float) override {}

 private:
  // The one way in for tests (tests/offers/flying_reward_probe.h).
  friend class FlyingRewardProbe;

  // Builds the offer of kind and draws its amount; once.
  void Create_PlayArea(FlyingRewardKind kind);
  bool paysCoins() const { return kind_ == FlyingRewardKind::Coins; }
  // The amount on offer (doubled once the video has paid).
  double amount() const { return paysCoins() ? coinAmount_ : diamondAmount_; }
  void WatchVideo();

  RewardedOffer video_;
  FlyingRewardKind kind_ = FlyingRewardKind::Diamonds;
  bool built_ = false;
  double coinAmount_ = 0;
  double diamondAmount_ = 0;
  engine::Ref<engine::Layer> panel_;
  engine::Ref<engine::Sprite> blackScreen_;
  engine::Ref<engine::Label> amountLabel_;
  engine::Ref<engine::Sprite> currencyIcon_;
  engine::Ref<engine::Sprite> videoButton_;
  engine::Ref<engine::Sprite> noThanksButton_;
  engine::Ref<engine::Sprite> closeButton_;
};
