// The layout and the paying of the two popups that pay a lump of coins worked out from the income
// (offline earnings and time travel): panel, title, coin picture, amount, the 2X video button and the
// close button. Each popup pays once, whichever road it takes, and removes itself 2 s after paying.
#pragma once

#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "offers/rewarded_offer.h"
#include "ui/screen_layer.h"

class CoinRewardPopup : public ScreenLayer {
 public:
  static constexpr std::string_view kRewardFlag = "WelcomeBackVideo2X";
  // From the payment to the removal.
  static constexpr double kPayingSeconds = 2.0;

  CoinRewardPopup() : video_(kRewardFlag) {}

  // Touches swallowed; the background fades in over 0.1 s and waits 0.2 s.
  virtual void ShowPopup();
  // Pays the current reward (once per popup; later calls do nothing) and removes the popup 2 s later.
  void HidePopup();

  // The Back key is ignored throughout.
  void onKeyBack() override {}

  double reward() const { return reward_; }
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
  // Pays with the panel effect; the tripled road pays its coins itself and only flies the icons.
  void Pay(bool coinsAlreadyCredited);
  // Whether a tap may act (the background's busy lock).
  bool isIdle() const;

  RewardedOffer video_;
  double reward_ = 0;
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
  // The 2X video paid: the reward doubles and the popup pays on the next frame.
  void WatchVideo();
};
