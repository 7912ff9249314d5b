// The layout and the paying of the two popups that pay a lump of coins worked out from the income
// (offline earnings and time travel): panel, title, coin picture, amount, the 2X video button and the
// close button. The reward is credited when it is worked out and each later raise (2X, 3X) in the unit
// that decides it, so a kill at any moment neither loses nor repeats it; the closing icons only fly.
// Each popup pays once, whichever road it takes, and removes itself 2 s after closing.
#pragma once

#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "offers/rewarded_offer.h"
#include "state/keys.h"
#include "ui/screen_layer.h"

class CoinRewardPopup : public ScreenLayer {
 public:
  // From the payment to the removal.
  static constexpr double kPayingSeconds = 2.0;

  CoinRewardPopup() : video_(state_keys::kWelcomeBackVideo) {}

  // Touches swallowed; the background fades in over 0.1 s and waits 0.2 s.
  virtual void ShowPopup();
  // Flies the coins of the reward (already credited) and removes the popup 2 s later; once per popup,
  // later calls do nothing.
  void HidePopup();

  // The Back key is ignored throughout.
  void onKeyBack() override {}

  double reward() const { return reward_; }
  // The popup is closing: the reward can no longer change.
  bool hasPaid() const { return paid_; }

 protected:
  // Background, panel, title and close button, on the content layer.
  void BuildFrame(std::string_view title);
  // Coin picture, the three lines (amount in the middle) and the 2X button at x with its texts.
  void BuildBody(std::string_view line1, std::string_view line3, float videoButtonX, std::string_view videoText,
                 engine::Vec2 videoTextAt, engine::Vec2 videoIconAt);
  // The amount label's text for a reward.
  virtual std::string AmountText(double reward) const;
  void ShowReward();
  // The 2X button asks for its video; the close button pays and closes. True when the button took the tap.
  bool TapVideo(engine::Vec2 point);
  bool TapClose(engine::Vec2 point);
  // Credits what of reward_ is not credited yet: one write, which the caller's store unit (the video's,
  // the tripling's, the opener's) keeps together with the rest of its payment.
  void CreditReward();
  // Closes the paying: the icons fly (no money moves) and the popup goes 2 s later.
  void Pay();
  // Whether a tap may act (the background's busy lock).
  bool isIdle() const;

  RewardedOffer video_;
  double reward_ = 0;
  // The part of reward_ already credited.
  double credited_ = 0;
  bool paid_ = false;
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Layer> content_;
  engine::Ref<engine::Sprite> panel_;
  engine::Ref<engine::Sprite> closeButton_;
  engine::Ref<engine::Label> title_;
  engine::Ref<engine::Sprite> button2X_;
  engine::Ref<engine::Sprite> coinPicture_;
  engine::Ref<engine::Label> amountLabel_;

 private:
  // The 2X video paid: the reward doubles, the extra is credited in the video's unit, and the popup
  // closes on the next frame.
  void WatchVideo();
};
