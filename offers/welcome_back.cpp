// The offline-earnings popup.
#include "offers/welcome_back.h"

#include <cmath>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "offers/insufficient_popup.h"
#include "offers/offer_parts.h"
#include "state/catalogue.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

// Pays coins for the time away while the popup is being built, then offers to double them for a
// video or triple them for diamonds. init works out reward_, credits it and shows the popup. The
// 3X button leads to a confirm layer; Sure triples reward_, and after a short delay PayTripled
// either charges the diamonds and credits the coins or goes back to credited_. While a child
// tagged TAGPopup is open it takes the taps ahead of the popup's own buttons, and tripleChosen_
// blocks them all during the payment.
constexpr double kLongestCountedAway = 600;
constexpr double kPaidForLongAbsence = 720;
constexpr double kSmallestReward = 1000;
constexpr int kConfirmDepth = 1010;
constexpr int kNotEnoughDepth = 1001;
constexpr float kConfirmDelaySeconds = 0.1f;
constexpr double kConfirmCloseSeconds = 0.3;
constexpr std::string_view kBD = "BD_Cartoon_Shout_0.ttf";

}  // namespace

PlayareaPopupMaker WelcomeBack::popupMaker() {
  PlayareaPopupMaker maker;
  // No configure step is set, because init needs no argument and does all the work.
  maker.create = []() -> engine::Ref<engine::Node> { return WelcomeBack::create(); };
  return maker;
}

double WelcomeBack::OfflineCoins(double awaySeconds, double pps) {
  // A clock that jumped (or a stamp that cannot be read) counts as no time away.
  double away = std::isfinite(awaySeconds) && awaySeconds > 0 ? awaySeconds : 0;
  // Any absence over 600 s is paid as a flat 720 s. At 5 coins per second, 600 s pay 3000, while
  // 601 s and a whole day both pay 3600.
  if (away > kLongestCountedAway) away = kPaidForLongAbsence;
  return pps * away;
}

bool WelcomeBack::init() {
  using namespace engine;
  ReportScreen("WelcomeBack");
  reward_ = OfflineCoins(getSavedTimeINTotalSecForBooster(kAwayTimerSlot), getPerSecondCoin());
  // Written as a negated >= so that a reward that is not a number also takes this branch.
  if (!(reward_ >= kSmallestReward)) {
    // Replaces the small reward with a random one: a draw of 0 gives 500, and the largest 32-bit
    // value, 4294967295, gives 1000.
    reward_ = 500 + static_cast<double>(random32()) / 4294967295.0 * 500;
  }
  // Needs the final reward_, and runs before any button exists, so the single reward does not
  // depend on how the popup is closed.
  CreditReward();

  BuildFrame("WELCOME BACK SANTA");
  BuildBody("In your absence we've collected", "For you", 193, "Watch Ad To 2X The Reward", {111, 85}, {105, 160});

  button3X_ = addPicture(content_.get(), "WelcomeBackPopup_Button3X.png", {436, 314});
  const std::string label = MultiLanguage("Get 3X of your reward") + " " + MultiLanguage("with");
  addText(button3X_.get(), label, {106, 115},
          {.font = kBD, .size = 20, .box = {}, .colour = {255, 255, 255, 255}, .hAlign = TextHAlign::Center,
           .outlineWidth = 3, .outline = {138, 78, 31, 255}});
  const Ref<Sprite> diamond = addPicture(button3X_.get(), "CE_PopupRateDiamond.png", {63, 48});
  const Ref<Label> price = addText(button3X_.get(), valueConverter(triplePrice_, false), {}, 
                                   {.font = kBD, .size = 35, .box = {121, 35}, .colour = {255, 255, 255, 255},
                                    .hAlign = TextHAlign::Left, .outlineWidth = 3, .outline = {138, 78, 31, 255}});
  // With the anchor on its left edge, the price starts 3 units right of the diamond and stays
  // there however many digits it has.
  price->setAnchorPoint({0, 0.5f});
  price->setPosition(diamond->getBoundingBox().origin.x + diamond->getBoundingBox().size.width + 3, 48);
  offers::PulseButton(button3X_.get());

  InstallKeyBack();
  InstallTouchListener(true);
  Director::instance().setInputEnabled(true);
  ShowPopup();
  return true;
}

void WelcomeBack::CraeteWelcomeBack2ConfirmPopup() {
  using namespace engine;
  while (Node* old = getChildByTag(TAGPopup)) removeChild(old, true);
  confirmLayer_ = Layer::create();
  addChild(confirmLayer_, kConfirmDepth, TAGPopup);
  confirmLayer_->setScale(0);
  // The layer counts as busy for these 0.2 s, so TapConfirmLayer ignores taps until it has grown
  // to full size.
  confirmLayer_->runAction(Sequence::create(DelayTime::create(0.1), ScaleTo::create(0.1, 1.0f)));
  Layer* layer = confirmLayer_.get();
  screen_parts::addBackdrop(*layer, "Complete_PopupBg.png");
  addPicture(layer, "WelcomBack2Popup_BG.png", {311, 600});
  const Ref<Sprite> coins = addPicture(layer, "InsufficientPopup_Item_0_Grp.png", {308, 778});
  // Both texts hang by their top edge from the bottom of the coin picture. The title's 100-high
  // box covers 20 to 120 below it, and the message starts at 140.
  const float below = coins->getBoundingBox().origin.y;
  const Ref<Label> title = addText(layer, "The Magic of Diamonds", {308, below - 20},
                                   {.font = "arialbd_2.ttf", .size = 75, .box = {400, 100}, .colour = {0, 183, 0, 255}});
  title->setAnchorPoint({0.5f, 1});
  // The tripled amount is only a preview here; reward_ itself changes when Sure is tapped, so
  // Sorry has nothing to undo.
  const std::string message =
      strprintf("%s %s %s %s", MultiLanguage("Use").c_str(), valueConverter(triplePrice_, false).c_str(),
                MultiLanguage("Diamonds to get").c_str(), valueConverter(reward_ * 3, false).c_str());
  const Ref<Label> text = addText(layer, message, {308, below - 140},
                                  {.font = "arialbd_2.ttf", .size = 75, .box = {400, 100}, .colour = {67, 14, 33, 255}});
  text->setAnchorPoint({0.5f, 1});
  const auto buttonText = [](Color4B outline) {
    return screen_parts::TextStyle{.font = kBD, .size = 50, .outlineWidth = 3, .outline = outline};
  };
  sureButton_ = addPicture(layer, "WelcomBack2Popup_ButtonGreen.png", {430, 382});
  addText(sureButton_.get(), "Sure", screen_parts::centreOf(*sureButton_), buttonText({14, 123, 5, 255}));
  sorryButton_ = addPicture(layer, "WelcomBack2Popup_ButtonRed.png", {189, 382});
  addText(sorryButton_.get(), "Sorry", screen_parts::centreOf(*sorryButton_), buttonText({255, 0, 0, 255}));
}

void WelcomeBack::PayTripled() {
  if (hasPaid()) return;
  // The balance may have dropped since Sure was tapped: the charge tests it again.
  if (!(getTotalDiamond() >= triplePrice_)) {
    engine::logInfo("offers", "WelcomeBack: too few diamonds left for the tripled reward; the single one stands");
    // Sure has already multiplied reward_ by 3. A reward of 1000 that became 3000 goes back to the
    // 1000 credited in init, and the label follows.
    reward_ = credited_;
    ShowReward();
    // Lets taps through again; while this is true onTouchesBegan drops every one.
    tripleChosen_ = false;
    OpenNotEnough();
    return;
  }
  // The charge and the extra coins it buys are one store unit: a crash keeps both or neither.
  {
    // Lives until the closing brace, so both writes are inside the unit and it has ended before
    // Pay runs.
    const engine::StoreUnit unit(engine::store());
    DECTotalDiamond(triplePrice_);
    state_detail::notifyWriteStep("welcome-back:charged");
    CreditReward();
  }
  Pay();
}

void WelcomeBack::OpenNotEnough() {
  // Its store button takes this popup away with it: the player keeps the single reward.
  InsufficientPopup::create(this, kNotEnoughDepth, TAGPopup, InsufficientPopup::Variant::Diamond,
                            [this] { HidePopup(); });
}

void WelcomeBack::TapConfirmLayer(engine::Vec2 point) {
  using namespace engine;
  // confirmLayer_ keeps its reference after the layer has removed itself, so a non-null pointer
  // does not mean it is on screen. The comparison also turns taps away when the tagged child is
  // the not-enough popup.
  if (confirmLayer_ == nullptr || getChildByTag(TAGPopup) != confirmLayer_.get()) return;
  if (offers::isBusy(confirmLayer_.get())) return;
  if (isTapped(sureButton_.get(), point, false)) {
    TapEffect(sureButton_.get());
    TapSound();
    // From here on the tripled road is the payment; a 2X video arriving meanwhile pays nothing.
    tripleChosen_ = true;
    video_.close();
    reward_ *= 3;
    ShowReward();
    confirmLayer_->runAction(Sequence::create(DelayTime::create(kConfirmCloseSeconds), RemoveSelf::create()));
    // The payment waits on background_ because confirmLayer_ removes itself after the same 0.3 s,
    // and its actions end with it.
    background_->runAction(Sequence::create(DelayTime::create(kConfirmCloseSeconds),
                                            CallFunc::create([this] { PayTripled(); })));
  } else if (isTapped(sorryButton_.get(), point, false)) {
    TapEffect(sorryButton_.get());
    TapSound();
    // The closing action keeps the layer busy, so a second tap on either button is ignored while
    // it goes.
    confirmLayer_->runAction(Sequence::create(DelayTime::create(kConfirmCloseSeconds), RemoveSelf::create()));
  }
}

bool WelcomeBack::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  recordTouch(touch);
  if (!isIdle() || hasPaid() || tripleChosen_) return true;
  const Vec2 point = touch.getLocation();
  // An open tagged child makes the popup modal: taps that miss its buttons stop here and cannot
  // reach 2X, 3X or close.
  if (getChildByTag(TAGPopup) != nullptr) {
    TapConfirmLayer(point);
    return true;
  }
  if (TapVideo(point)) return true;
  if (isTapped(button3X_.get(), point, false)) {
    TapEffect(button3X_.get());
    TapSound();
    // Only chooses which popup opens and charges nothing; PayTripled tests the balance again
    // before it takes the diamonds.
    if (getTotalDiamond() < triplePrice_) {
      OpenNotEnough();
    } else {
      scheduleOnce([this](float) { CraeteWelcomeBack2ConfirmPopup(); }, kConfirmDelaySeconds,
                   "CraeteWelcomeBack2ConfirmPopup");
    }
    return true;
  }
  TapClose(point);
  return true;
}
