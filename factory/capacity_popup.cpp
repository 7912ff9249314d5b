// The capacity popups' set-up, entry and exit, affordability look and the two buttons.
#include "factory/capacity_popup.h"

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_hint.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/write_steps.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/number_format.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using screen_parts::addPicture;

constexpr float kTutorialDelaySeconds = 1.0f;
// Interval of the repeating affordability check; coins can change while the popup is open, so the
// button's look may lag behind them by up to this long.
constexpr float kAffordabilitySeconds = 1.0f;
// Fade and hold add up to 0.3 s, the same as the panel's delay plus growth (0.1 + 0.2). Taps are
// ignored while the backdrop runs an action, so the buttons start to respond just as the panel
// reaches full size. Change these four values together.
constexpr float kBackdropFadeSeconds = 0.1f;
constexpr float kBackdropHoldSeconds = 0.2f;
constexpr float kPanelDelaySeconds = 0.1f;
constexpr float kPanelGrowSeconds = 0.2f;
// Also the time during which taps are ignored after closing, since the wait runs as a backdrop
// action.
constexpr float kCloseSeconds = 0.3f;
// Also the shortest gap between two upgrades, because a tap on the button does nothing while the
// bar is moving.
constexpr float kBarSeconds = 0.15f;
// The price and increment shown are multiplied by the (never shown) multiplier badge's tag.
constexpr int kMultiplier = 1;

constexpr Vec2 kPanelCentre{320, 568};
constexpr Vec2 kClosePlace{599, 838};
constexpr float kUpgradeButtonY = 321;
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kDarkBrown{98, 57, 0, 255};
constexpr Color4B kGreen{40, 190, 20, 255};
constexpr Color4B kPriceOutline{14, 123, 5, 255};

std::string increment(double amount) {
  std::string text = "+";  // appended, as dollarText is
  text += valueConverter(amount, true);
  return text;
}

}  // namespace

// Refuses incomplete records before anything is built, since the function pointers are later
// called without a null check. The texts, the card and the tutorial step are not checked.
bool CapacityPopup::initWith(const Records& records) {
  if (records.capacity == nullptr || records.setCapacity == nullptr || records.increment == nullptr ||
      records.setIncrement == nullptr || records.price == nullptr || records.setPrice == nullptr ||
      records.count == nullptr || records.addCount == nullptr || records.tutorialOnClose == nullptr) {
    engine::logError("factory", "capacity popup without its records; not built");
    return false;
  }
  // Only the address is kept, so the caller's Records must outlive the popup; a temporary would
  // leave every later read and write dangling.
  records_ = &records;
  ReportScreen(records.className);
  if (isHintPlayareaRunning) {
    if (auto hint = PlayareaHint::create()) {
      // The tag is what tutorialOverlay() searches for later; without it, taps on the two buttons
      // would no longer reach the hint.
      addChild(hint, kTutorialDepth, Playarea::kTutorialTag);
      hint->ShowHint(records.tutorialStep, kTutorialDelaySeconds, false);
    }
  }
  // The order matters: BuildPanel creates the labels and the badge that ShowValues uses, and
  // ShowValues loads price_, which CheckUpdateValue compares with the coins.
  BuildPanel();
  ShowValues();
  CheckUpdateValue();
  InstallKeyBack();
  InstallTouchListener(true);
  ScheduleStartVocal();
  schedule([this](float) { CheckUpdateValue(); }, kAffordabilitySeconds, "CheckUpdateValue");
  ShowPopup();
  return true;
}

// Everything except the backdrop hangs under panel_, so scaling that one layer makes the whole
// panel grow while the backdrop fades on its own.
void CapacityPopup::BuildPanel() {
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  panel_ = engine::Layer::create();
  addChild(panel_);
  addPicture(*panel_, "LiftCapacityPopup_BG.png", kPanelCentre);
  screen_parts::addText(panel_.get(), records_->title, {320, 790},
                        {.font = "BD_Cartoon_Shout_0.ttf",
                         .size = 75,
                         .box = {440, 70},
                         .colour = kWhite,
                         .allowSystemFont = true});
  closeButton_ = addPicture(*panel_, "PopupCloseBTN.png", kClosePlace, 5);
  addPicture(*panel_, "PopupChar_0.png", {140, 600});
  auto description =
      screen_parts::addText(panel_.get(), records_->description, {410, 690},
                            {.size = 30, .box = {330, 80}, .colour = kDarkBrown, .allowSystemFont = true});
  description->enableShadow({255, 240, 200, 255}, {1, -1});
  BuildCapacityBox();
  BuildBar();
  BuildUpgradeButton();
}

// Both number labels start empty and are filled by ShowValues. Their boxes are derived from the
// background pictures, so replacing a picture also changes the room for text.
void CapacityPopup::BuildCapacityBox() {
  auto box = addPicture(*panel_, "LiftCapacityPopup_UpgradeNumberBG.png", {320, 565});
  const engine::Size size = box->getContentSize();
  capacityLabel_ = screen_parts::addText(box.get(), "", screen_parts::centreOf(*box),
                                         {.font = "BD_Cartoon_Shout_0.ttf",
                                          .box = {size.width - 16, size.height - 30},
                                          .colour = kWhite,
                                          .translate = false,
                                          .allowSystemFont = true});
  addPicture(*panel_, "LiftCapacity_SmallArrow.png", {410, 565});
  auto incrementBox = addPicture(*panel_, "LiftCapacityPopup_UpgradetxtBG.png", {500, 565});
  const engine::Size incSize = incrementBox->getContentSize();
  incrementLabel_ = screen_parts::addText(incrementBox.get(), "", screen_parts::centreOf(*incrementBox),
                                          {.font = "BD_Cartoon_Shout_0.ttf",
                                           .size = 36,
                                           .box = {incSize.width - 16, incSize.height - 30},
                                           .colour = kGreen,
                                           .translate = false,
                                           .allowSystemFont = true});
}

void CapacityPopup::BuildBar() {
  auto frame = addPicture(*panel_, "LiftCapacityPopup_PgrogressBG.png", {300, 440});
  const engine::Size size = frame->getContentSize();
  addPicture(*frame, "LiftCapacity_arrow.png", {0, size.height / 2});
  bar_ = engine::ProgressTimer::create("LiftCapacityPopup_Pgrogress.png");
  bar_->setType(engine::ProgressTimer::Type::Bar);
  // The left midpoint and the horizontal-only change rate make the bar fill from left to right at
  // full height.
  bar_->setMidpoint({0, 0.5f});
  bar_->setBarChangeRate({1, 0});
  bar_->setPosition(size.width / 2, size.height / 2);
  const int count = records_->count();
  // Shows the progress towards the next bonus: a count of 47 leaves 47 % 20 = 7 steps, or 35
  // percent. A count of 40 starts again at 0, so a newly opened popup does not show a full bar.
  bar_->setPercentage(kBarStepPercent * static_cast<float>(count % kUpgradesPerBonus));
  frame->addChild(bar_);
  bonusDiamond_ = addPicture(*frame, "BoosterPrizeDiamond_1.png", {size.width + 10, size.height / 2});
  bonusDiamond_->setScale(0.6f);
  const engine::Size diamond = bonusDiamond_->getContentSize();
  bonusLabel_ = screen_parts::addText(bonusDiamond_.get(), engine::strprintf("+%d", kBonusDiamonds),
                                      {diamond.width / 2, -10},
                                      {.font = "BD_Cartoon_Shout_0.ttf",
                                       .box = {diamond.width, 40},
                                       .colour = kWhite,
                                       .overflow = engine::Label::Overflow::Shrink,
                                       .translate = false,
                                       .allowSystemFont = true});
}

// The button is centred on the window's width, while the other panel pieces use fixed x positions.
// The price label is left empty for ShowValues.
void CapacityPopup::BuildUpgradeButton() {
  const float x = engine::Director::instance().getWinSize().width / 2;
  upgradeButton_ = addPicture(*panel_, "LiftCapacityPopup_ButtonUpgrade.png", {x, kUpgradeButtonY});
  const engine::Size size = upgradeButton_->getContentSize();
  screen_parts::addText(upgradeButton_.get(), records_->buttonText, {size.width / 2, size.height * 0.7f},
                        {.font = "BD_Cartoon_Shout_0.ttf",
                         .size = 36,
                         .box = {size.width - 30, 36},
                         .colour = kWhite,
                         .overflow = engine::Label::Overflow::Shrink,
                         .allowSystemFont = true});
  auto coin = addPicture(*upgradeButton_, "InsufficientPopup_Item_0.png", {size.width * 0.25f, size.height * 0.32f});
  coin->setScale(0.3f);
  priceLabel_ = screen_parts::addText(upgradeButton_.get(), "", {size.width * 0.6f, size.height * 0.32f},
                                      {.font = "BD_Cartoon_Shout_0.ttf",
                                       .size = 32,
                                       .box = {size.width * 0.6f, 34},
                                       .colour = kWhite,
                                       .overflow = engine::Label::Overflow::Shrink,
                                       .translate = false,
                                       .allowSystemFont = true});
  priceLabel_->enableOutline(kPriceOutline, 2);

  multiplierBadge_ = addPicture(*panel_, "LiftCapacityPopup_Button1X.png", screen_parts::kParked);
  // ShowValues reads the multiplier back from this tag, so the badge must exist and be tagged
  // before the first call.
  multiplierBadge_->setTag(kMultiplier);
  const engine::Size badge = multiplierBadge_->getContentSize();
  screen_parts::addText(multiplierBadge_.get(), "1X", screen_parts::centreOf(*multiplierBadge_),
                        {.font = "BD_Cartoon_Shout_0.ttf",
                         .size = 30,
                         .box = {badge.width - 10, badge.height - 10},
                         .colour = kWhite,
                         .translate = false,
                         .allowSystemFont = true});
}

// Reloads the three cached amounts and their labels together, so the price shown is the one
// Upgrade charges. Upgrade also writes price_ and increment_ back after growth, so a multiplier
// other than 1 would be carried into the stored records.
void CapacityPopup::ShowValues() {
  const double multiplier = multiplierBadge_->getTag();
  price_ = records_->price() * multiplier;
  increment_ = records_->increment() * multiplier;
  capacity_ = records_->capacity();
  priceLabel_->setString(valueConverter(price_, true));
  capacityLabel_->setString(valueConverter(capacity_, true));
  incrementLabel_->setString(increment(increment_));
}

void CapacityPopup::ShowPopup() {
  using namespace engine;
  touchListener()->setSwallowTouches(true);
  backdrop_->setOpacity(0);
  // The trailing delay changes nothing on screen; it keeps an action running on the backdrop,
  // which is what holds off taps until the panel has opened.
  backdrop_->runAction(Sequence::create(FadeIn::create(kBackdropFadeSeconds), DelayTime::create(kBackdropHoldSeconds)));
  panel_->setScale(0);
  // The back-out easing overshoots full size slightly before settling at scale 1.
  panel_->runAction(Sequence::create(DelayTime::create(kPanelDelaySeconds), CallFunc::create([] { PopupOpenSound(); }),
                                     EaseBackOut::create(ScaleTo::create(kPanelGrowSeconds, 1))));
}

// The running delay makes onTouchesBegan ignore further taps, so Close cannot run a second time
// before the popup is removed.
void CapacityPopup::HidePopup() {
  using namespace engine;
  backdrop_->runAction(Sequence::create(DelayTime::create(kCloseSeconds), CallFunc::create([this] {
                                          removeFromParent();
                                        })));
}

// A price equal to the coins counts as affordable: 500 coins for a price of 500 gives the active
// look. The unusable price is handled first because a NaN makes both comparisons false and would
// leave the button as it was. A button that is already greyed is not greyed again.
void CapacityPopup::CheckUpdateValue() {
  const double coins = getTotalCoin();
  if (!isPriceUsable()) {
    ShowButtonActive(false);
  } else if (price_ > coins && upgradeButton_->getOpacity() == kActive) {
    ShowButtonActive(false);
  } else if (price_ <= coins) {
    ShowButtonActive(true);
  }
}

// The opacity doubles as the enabled flag: onTouchesBegan and CheckUpdateValue compare it with
// kActive. Fading this button for any other reason would also switch it off.
void CapacityPopup::ShowButtonActive(bool active) {
  upgradeButton_->setOpacity(active ? kActive : kGreyed);
  upgradeButton_->setPicture(active ? "LiftCapacityPopup_ButtonUpgrade.png" : "LiftCapacityPopup_ButtonUpgrade1.png");
}

// Runs at least once a second through CheckUpdateValue, hence the flag that keeps a bad price from
// filling the log.
bool CapacityPopup::isPriceUsable() {
  if (isChargeablePrice(price_)) return true;
  if (!badPriceReported_) {
    badPriceReported_ = true;
    engine::logWarning("factory", engine::strprintf("%s: stored price %f cannot be charged; the upgrade stays off",
                                                    std::string(records_->className).c_str(), price_));
  }
  return false;
}

// Looked up by tag on each call instead of being stored, so an overlay that has been removed
// yields null and not a stale pointer.
PlayareaHint* CapacityPopup::tutorialOverlay() const {
  return getChildByTag<PlayareaHint>(Playarea::kTutorialTag);
}

// Returns true on every path, so taps beside the buttons are claimed as well. The touch is
// recorded even when the opening or closing animation makes the popup ignore it.
bool CapacityPopup::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  if (backdrop_->getNumberOfRunningActions() > 0) return true;
  const Vec2 point = touch.getLocation();
  if (isTapped(upgradeButton_.get(), point, false)) {
    // Waiting for the bar keeps the next step from starting at a half-moved percentage. A tap on a
    // greyed or busy button is still consumed here and does not go on to the close button.
    if (bar_->getNumberOfRunningActions() == 0 && upgradeButton_->getOpacity() == kActive) Upgrade();
    return true;
  }
  if (isTapped(closeButton_.get(), point, false)) Close();
  return true;
}

// Checks the price, writes all records, then refreshes the labels and starts the bar. With price
// 100, increment 10 and capacity 50, it takes 100 coins, raises the capacity to 60 and stores 21
// and 210 as the next increment and price.
void CapacityPopup::Upgrade() {
  // The look is refreshed once a second only: coins spent meanwhile must not be spent twice.
  if (!isPriceUsable() || price_ > getTotalCoin()) {
    CheckUpdateValue();
    return;
  }
  // Comes after the affordability check, so a refused tap leaves the tutorial hint alone.
  if (PlayareaHint* hint = tutorialOverlay()) hint->TapCallBack();
  TapEffect(upgradeButton_.get());
  TapSound();
  // Declared outside the block because the bar's callback needs it after the store unit has ended.
  bool bonusPaid = false;
  {
    // The bonus is paid with the upgrade that earns it, so closing the popup during the bar or the
    // diamonds' flight cannot lose it.
    const engine::StoreUnit unit(engine::store());
    DECTotalCoin(price_);
    state_detail::notifyWriteStep("capacity:charged");
    // The capacity is read afresh from the record, while the increment and price are the cached
    // amounts the player saw.
    capacity_ = records_->capacity() + increment_;
    records_->setCapacity(capacity_);
    records_->setIncrement(increment_ * kGrowthFactor);
    records_->setPrice(price_ * kGrowthFactor);
    state_detail::notifyWriteStep("capacity:raised");
    records_->addCount(1);
    // Read after adding, so the upgrade that brings the count to 20, 40 and so on earns the
    // diamonds. The test for a positive count is needed because 0 % 20 is also 0.
    const int count = records_->count();
    state_detail::notifyWriteStep("capacity:counted");
    if (count > 0 && count % kUpgradesPerBonus == 0) {
      INCTotalDiamond(kBonusDiamonds);
      bonusPaid = true;
    }
  }
  isCoinStringChange = true;
  PurchaseButtonParticle(panel_.get(), upgradeButton_.get(), PurchaseParticleKind::Coins, true);
  // Must precede the affordability check, which then compares the raised price with the coins that
  // are left.
  ShowValues();
  CheckUpdateValue();
  using namespace engine;
  // One step is 100 / 20 = 5 percent, so 35 moves to 40 and the twentieth step moves 95 to 100,
  // which BonusCheck then wraps to 0.
  const float from = bar_->getPercentage();
  bar_->runAction(Sequence::create(ProgressFromTo::create(kBarSeconds, from, from + kBarStepPercent),
                                   CallFunc::create([this, bonusPaid] { BonusCheck(bonusPaid); })));
}

// Runs when the bar's movement ends. The wrap depends on the bar's percentage alone, while the
// diamonds' flight depends on what Upgrade actually paid.
void CapacityPopup::BonusCheck(bool bonusPaid) {
  const float percent = bar_->getPercentage();
  if (percent >= 100) bar_->setPercentage(percent - 100);
  if (bonusPaid) {
    // Already credited: the icons only show where the diamonds went.
    const Vec2 from = screen_parts::positionIn(*panel_, *bonusLabel_);
    ItemGotoPanelEffect(panel_.get(), CurrencyKind::Diamonds, 0, from);
  }
  // This only greys the button; turning it active again is left to CheckUpdateValue.
  if (price_ > getTotalCoin()) ShowButtonActive(false);
}

// The play screen is refreshed before HidePopup, while the popup is still attached and
// Playarea::FindFrom can start from it. If no play screen is found, the popup still closes.
void CapacityPopup::Close() {
  if (PlayareaHint* hint = tutorialOverlay()) hint->TapCallBack();
  TapEffect(closeButton_.get());
  TapSound();
  if (Playarea* playarea = Playarea::FindFrom(this)) {
    playarea->BuyNextValueChange();
    playarea->LevelUpUpgrade_LIFT(records_->card);
    (playarea->*(records_->tutorialOnClose))();
  }
  HidePopup();
}
