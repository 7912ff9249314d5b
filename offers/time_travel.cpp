// The time-travel popup.
#include "offers/time_travel.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/text.h"
#include "state/catalogue.h"
#include "state/write_steps.h"
#include "ui/sounds.h"

namespace {

// Credits some minutes of income as soon as the popup is configured, then offers to double the
// amount for a video. init builds only the frame; the popup maker then passes the minutes to
// CreatePlayarea, which works out reward_, credits it, builds the body and shows it. built_ limits
// that to one run and keeps taps out until the body exists.
constexpr double kSmallestIncome = 10;
constexpr double kIncomeBelowThat = 20;

}  // namespace

PlayareaPopupMaker TimeTravel::popupMaker() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return TimeTravel::create(); };
  maker.configure = [](engine::Node& popup, int minutes) {
    if (auto* travel = dynamic_cast<TimeTravel*>(&popup)) travel->CreatePlayarea(minutes);
  };
  return maker;
}

double TimeTravel::TravelCoins(int minutes, double pps) {
  const double income = pps < kSmallestIncome ? kIncomeBelowThat : pps;
  // The cast comes first so that the product is worked out in double and cannot overflow int. At 9
  // coins per second 5 minutes pay 5 x 60 x 20 = 6000.
  return static_cast<double>(minutes) * 60 * income;
}

int TimeTravel::MinutesNamed(int minutes) {
  switch (minutes) {
    case 5: return 10;
    case 30: return 40;
    default: return minutes;
  }
}

bool TimeTravel::init() {
  ReportScreen("TimeTravel");
  BuildFrame("TIME TRAVEL");
  InstallKeyBack();
  InstallTouchListener(true);
  engine::Director::instance().setInputEnabled(true);
  return true;
}

std::string TimeTravel::AmountText(double reward) const { return dollarText(reward, false); }

void TimeTravel::CreatePlayarea(int minutes) {
  // A second run would work out and credit a reward again.
  if (built_) {
    engine::logWarning("offers", "TimeTravel: the reward is already worked out; keeping it");
    return;
  }
  if (minutes < 0) {
    engine::logWarning("offers", engine::strprintf("TimeTravel: %d minutes; paying none", minutes));
    minutes = 0;
  }
  built_ = true;
  reward_ = TravelCoins(minutes, getPerSecondCoin());
  // The booster that opened this is already spent (or the shop's diamonds charged, in whose unit this
  // runs): the coins are the player's from now on.
  CreditReward();
  state_detail::notifyWriteStep("time-travel:credited");
  const float centre = engine::Director::instance().getWinSize().width / 2;
  BuildBody(engine::strprintf("You Have Travelled In Time For %d Min", MinutesNamed(minutes)), "Collected Money",
            centre, "Watch Ad To Get Double Your Reward", {111, 75}, {105, 155});
  ShowPopup();
}

void TimeTravel::ShowPopup() {
  using namespace engine;
  CoinRewardPopup::ShowPopup();
  content_->setScale(0);
  // The content stays at scale 0 for 0.2 s, then the sound plays as the 0.3 s growth begins.
  content_->runAction(Sequence::create(DelayTime::create(0.2), CallFunc::create([] { PopupOpenSound(); }),
                                       EaseBackOut::create(ScaleTo::create(0.3, 1.0f))));
}

bool TimeTravel::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  if (!built_ || !isIdle() || hasPaid()) return true;
  const engine::Vec2 point = touch.getLocation();
  if (!TapVideo(point)) TapClose(point);
  return true;
}
