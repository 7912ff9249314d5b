// Time travel: a time-travel booster pays m minutes of income at once, doubled by a rewarded video.
#pragma once

#include "offers/coin_reward_popup.h"
#include "playscreen/playarea_popups.h"

class TimeTravel final : public CoinRewardPopup {
 public:
  static engine::Ref<TimeTravel> create() { return createScreen<TimeTravel>(); }
  // Configured with the minutes.
  static PlayareaPopupMaker popupMaker();

  // Background, panel, title and close button only; CreatePlayarea builds the rest.
  bool init();
  std::string_view className() const override { return "TimeTravel"; }

  // Works out the reward for m minutes, builds the body and shows the popup; once.
  void CreatePlayarea(int minutes);
  // The content scales in 0.2 s after the background.
  void ShowPopup() override;

  // 2X, then close; nothing while the background is busy or before the body is built.
  bool onTouchesBegan(engine::Touch& touch) override;

  // m x 60 x the income, the income counting as 20 below 10 coins per second.
  static double TravelCoins(int minutes, double pps);
  // The minutes the first line names: 10 for 5, 40 for 30 (what the booster texts promise), else m.
  static int MinutesNamed(int minutes);

 protected:
  std::string AmountText(double reward) const override;

 private:
  bool built_ = false;
};
