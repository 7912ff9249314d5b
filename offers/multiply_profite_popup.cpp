// The triple-profit offer and its countdown.
#include "offers/multiply_profite_popup.h"

#include <cmath>

#include "engine/actions.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "state/timer_slots.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

constexpr double kCloseSeconds = 0.4;
constexpr double kCloseAfterRewardSeconds = 0.1;
constexpr int kCountdownDepth = 100;

}  // namespace

// Only create is filled in. The lambda widens the popup's reference to a plain Node reference,
// which is the type the maker stores.
PlayareaPopupMaker MultiplyProfitePopup::popupMaker() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return MultiplyProfitePopup::create(); };
  return maker;
}

bool MultiplyProfitePopup::init() {
  ReportScreen("MultiplyProfitePopup");
  InstallKeyBack();
  InstallTouchListener(true);
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  Create_PlayArea();
  return true;
}

void MultiplyProfitePopup::Create_PlayArea() {
  using namespace engine;
  addPicture(this, "MPP_Popup.png", {320, 600}, 1);
  addText(this, "3X Magic", {320, 790}, {.font = "BD_Cartoon_Shout_0.ttf", .size = 75, .box = {300, 60}})
      ->setLocalZOrder(2);
  closeButton_ = addPicture(this, "PopupCloseBTN.png", {545, 820}, 2);
  // Both labels sit at the centre of this button and take turns: the watch label shows while the
  // offer is open, the countdown while the booster runs.
  button_ = addPicture(this, "MPP_Button.png", {320, 450}, 2);
  watchLabel_ = addText(button_.get(), "Watch Ad To Get 3X Profit For 20 Mins",
                        screen_parts::centreOf(*button_), {.size = 60, .box = {316, 80}});
  // The starting text is never seen, because the label stays hidden until UpdateTimerATM has
  // written the real time into it.
  countdownLabel_ =
      addText(button_.get(), "05:00", screen_parts::centreOf(*button_), {.size = 60, .box = {273, 60}});
  countdownLabel_->setLocalZOrder(kCountdownDepth);
  countdownLabel_->setVisible(false);
  UpdateTimerATM();
}

// Common end of both ways a triple profit runs out: found expired when the popup opens, or counted
// down to zero by Tick. It leaves the slot's running flag alone, so each caller clears that
// itself.
void MultiplyProfitePopup::ShowOffer() {
  watchLabel_->setVisible(true);
  countdownLabel_->setVisible(false);
  countdownLabel_->stopAllActions();
  button_->setPicture("MPP_Button.png");
  setTemporaryBooster(BoosterKind::TripleProfit, false);
  minutes_ = 0;
  seconds_ = 0;
}

void MultiplyProfitePopup::UpdateTimerATM() {
  using namespace engine;
  // With no running timer the popup keeps the offer look that Create_PlayArea has just built.
  if (!isTimerShow(kTripleProfitTimerSlot)) return;
  const double elapsed = getSavedTimeINTotalSecForBooster(kTripleProfitTimerSlot);
  // Never below 0 and never more than the offer's length left, whatever the clock did.
  const double whole = std::isfinite(elapsed) && elapsed > 0 ? std::trunc(elapsed) : 0.0;
  // At 1200 whole seconds the offer is over; at 1199 one second is still left.
  if (whole >= kTripleProfitSeconds) {
    ShowOffer();
    setTimerShow(kTripleProfitTimerSlot, false);
    return;
  }
  watchLabel_->setVisible(false);
  countdownLabel_->setVisible(true);
  button_->setPicture("MPP_DisableButton.png");
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  // For example, 75.8 s elapsed becomes 75, which leaves 1125 s and shows as 18:45.
  remaining_ = kTripleProfitSeconds - static_cast<int>(whole);
  minutes_ = remaining_ / 60;
  seconds_ = remaining_ % 60;
  countdownLabel_->setString(strprintf("%.2d:%.2d", minutes_, seconds_));
  // This method runs at set-up and again after a video. Without the stop, a second repeating
  // action would join the first and count two seconds per second.
  countdownLabel_->stopAllActions();
  countdownLabel_->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([this] { Tick(); }))));
}

void MultiplyProfitePopup::Tick() {
  countdownLabel_->setString(engine::strprintf("%.2d:%.2d", minutes_, seconds_));
  if (minutes_ == 0 && seconds_ == 0) {
    setTimerShow(kTripleProfitTimerSlot, false);
    ShowOffer();
  } else if (seconds_ == 0) {
    // Borrows a minute: 5 minutes 0 seconds becomes 4 minutes 59 seconds.
    --minutes_;
    seconds_ = 59;
  } else {
    --seconds_;
  }
}

void MultiplyProfitePopup::WatchVideo() {
  using namespace engine;
  // The stamp must come before UpdateTimerATM, which reads this slot. RewardedOffer calls this
  // method inside its store unit, so the stamp and the consumed reward flag are committed
  // together.
  SaveTimeForBooster(kTripleProfitTimerSlot);
  state_detail::notifyWriteStep("triple-profit:stamped");
  UpdateTimerATM();
  if (Playarea* playarea = Playarea::FindFrom(this)) {
    playarea->BoosterEffect(BoosterKind::TripleProfit);
    playarea->UpdateTimer_3X();
  }
  runAction(Sequence::create(DelayTime::create(kCloseAfterRewardSeconds), RemoveSelf::create()));
}

bool MultiplyProfitePopup::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  recordTouch(touch);
  const Vec2 point = touch.getLocation();
  if (isTapped(closeButton_.get(), point, false)) {
    TapSound();
    TapEffect(closeButton_.get());
    // The popup lives on for another 0.4 s; closing the offer first keeps a reward that arrives in
    // that time from starting the booster.
    video_.close();
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), RemoveSelf::create()));
  } else if (isTapped(button_.get(), point, false) && watchLabel_->isVisible()) {
    TapSound();
    TapEffect(button_.get());
    video_.request(*this, [this] { WatchVideo(); });
  }
  return true;
}
