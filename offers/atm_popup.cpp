// The ATM cash offer.
#include "offers/atm_popup.h"

#include "engine/actions.h"
#include "engine/random.h"
#include "offers/offer_parts.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/write_steps.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/santa_hint.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using screen_parts::addPicture;
using screen_parts::addText;
using screen_parts::TextStyle;

namespace {

// The removal wait in HidePopup comes on top of this: a paid popup goes 1.5 + 0.2 = 1.7 s after
// the payment, and a declined one 0.3 + 0.2 = 0.5 s after the tap.
constexpr double kCloseAfterRewardSeconds = 1.5;
constexpr double kRemovalSeconds = 0.2;
constexpr double kNoThanksSeconds = 0.3;

}  // namespace

PlayareaPopupMaker ATMPopup::popupMaker() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return ATMPopup::create(); };
  return maker;
}

bool ATMPopup::init() {
  using namespace engine;
  ReportScreen("ATMPopup");

  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  const Ref<Layer> panelLayer = Layer::create();
  addChild(panelLayer, 1);
  addPicture(panelLayer.get(), "InsufficientPopup_BG.png", {320, 580});
  const Ref<Sprite> titlePlate = addPicture(panelLayer.get(), "InsufficientPopup_TitleBG.png", {320, 850});
  addText(titlePlate.get(), "ATM", screen_parts::centreOf(*titlePlate), {.size = 65, .box = {332, 75}});
  addText(panelLayer.get(), "Transportation Expance is Saved by the reindeers", {320, 720},
          {.size = 40, .box = {420, 110}, .colour = {67, 14, 33, 255}});
  // Kept as a member because WatchVideo starts the flying coins from its position.
  moneyIcon_ = addPicture(panelLayer.get(), "ATMPopup_IconMoney.png", {230, 590});

  // r mod 6 + 15 seconds of income, drawn once per opening.
  amount_ = getPerSecondCoin() * static_cast<double>(random32() % 6 + 15);
  // The label shows the stored sum, and WatchVideo pays that same amount_, so a change of income
  // while the popup is open alters neither. The draw gives 15 to 20 seconds: a random value of 8
  // gives 8 % 6 + 15 = 17, which at 100 coins a second makes 1700.
  addText(panelLayer.get(), valueConverter(amount_, false), {300, 590},
          {.size = 50, .box = {}, .colour = {0, 183, 0, 255}, .hAlign = TextHAlign::Left})
      ->setAnchorPoint({0, 0.5f});

  noThanksButton_ = addPicture(panelLayer.get(), "ATMPopup_ButtonBlue.png", {200, 420});
  const Size noThanks = noThanksButton_->getContentSize();
  // The text box is cut from the button's own size, 20 narrower and 10 lower, so the text stays
  // inside the picture.
  addText(noThanksButton_.get(), "No Thanks", screen_parts::centreOf(*noThanksButton_),
          {.size = 36, .box = {noThanks.width - 20, noThanks.height - 10}});
  videoButton_ = addPicture(panelLayer.get(), "ATMPopup_ButtonGreen.png", {440, 420});
  const Size video = videoButton_->getContentSize();
  addPicture(videoButton_.get(), "ATMPopup_IconVideo.png", {video.width / 2, video.height - 20});
  addText(videoButton_.get(), "Watch Ad To Collect", {video.width / 2, video.height / 2 - 10},
          {.size = 30, .box = {video.width - 20, video.height / 2}});
  closeButton_ = addPicture(panelLayer.get(), "PopupCloseBTN.png", {560, 880});

  InstallKeyBack();
  InstallTouchListener(true);
  // Comes after InstallTouchListener, because ShowPopup sets the swallowing on that listener.
  ShowPopup();

  SantaHint::ShowOnce(*this, state_keys::kAtmHintShown, SantaHintType::ATM);
  return true;
}

void ATMPopup::ShowPopup() {
  using namespace engine;
  if (touchListener()) touchListener()->setSwallowTouches(true);
  backdrop_->setOpacity(0);
  // These actions also lock the buttons: onTouchesBegan ignores taps until the backdrop is idle,
  // here for 0.1 + 0.2 = 0.3 s.
  backdrop_->runAction(Sequence::create(FadeIn::create(0.1), DelayTime::create(0.2)));
}

// Shared ending of all three buttons. It neither pays nor starts the cooldown; callers that want
// either do it beforehand.
void ATMPopup::HidePopup() {
  using namespace engine;
  video_.close();
  // Clears whatever the backdrop is still running, so a repeated call restarts the 0.2 s wait
  // instead of adding a second removal.
  backdrop_->stopAllActions();
  backdrop_->runAction(Sequence::create(DelayTime::create(kRemovalSeconds), CallFunc::create([this] {
                                          removeFromParent();
                                        })));
}

void ATMPopup::StartCooldown() {
  // Without a play screen above the popup nothing is saved either. With one, the time is stored
  // before its ATM timer is updated.
  if (Playarea* playarea = Playarea::FindFrom(this)) {
    SaveTimeForBooster(kAtmTimerSlot);
    playarea->UpdateTimerATM();
  }
}

// Runs as the callback given to video_.request. Cooldown, mission step and coins are written in
// that order within one call, with no wait between them.
void ATMPopup::WatchVideo() {
  using namespace engine;
  StartCooldown();
  // Marks the point where the cooldown is written but the mission step is not; the next mark
  // stands between the mission step and the coins.
  state_detail::notifyWriteStep("atm:cooldown");
  addMissionProgress(MissionCategory::CollectFromAtm, 1);
  state_detail::notifyWriteStep("atm:counted");
  // The offer promised this sum: the boosters' coin multiplier does not change it. It is credited in
  // the video's unit, with the cooldown and the mission step; the icons only fly.
  INCTotalCoinExact(amount_);
  isCoinStringChange = true;
  ItemGotoPanelEffect(this, CurrencyKind::Coins, 0, screen_parts::positionIn(*this, *moneyIcon_));
  // The wait runs on the backdrop, so no button acts between the payment and the close.
  backdrop_->runAction(Sequence::create(DelayTime::create(kCloseAfterRewardSeconds),
                                        CallFunc::create([this] { HidePopup(); })));
}

bool ATMPopup::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  recordTouch(touch);
  // Covers the fade-in, the wait after a payment, the pause after "No Thanks" and the removal
  // wait, since all of them run on the backdrop.
  if (offers::isBusy(backdrop_.get())) return true;
  const Vec2 point = touch.getLocation();
  if (isTapped(noThanksButton_.get(), point, false)) {
    TapEffect(noThanksButton_.get());
    TapSound();
    // Closed at the tap rather than after the pause, so the offer has ended before the 0.3 s wait
    // begins.
    video_.close();
    // The pause sits on the backdrop, so no other button acts before the cooldown starts and the
    // popup closes.
    backdrop_->runAction(Sequence::create(DelayTime::create(kNoThanksSeconds), CallFunc::create([this] {
                                            StartCooldown();
                                            HidePopup();
                                          })));
  } else if (isTapped(videoButton_.get(), point, false)) {
    TapEffect(videoButton_.get());
    TapSound();
    // No backdrop action starts here, so "No Thanks" and the close button still take taps until
    // the reward arrives.
    video_.request(*this, [this] { WatchVideo(); });
  } else if (isTapped(closeButton_.get(), point, false)) {
    TapEffect(closeButton_.get());
    TapSound();
    // Closing this way leaves the cooldown untouched, unlike "No Thanks" and a watched video.
    HidePopup();
  }
  return true;
}
