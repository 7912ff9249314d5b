// The flying reward offer.
#include "offers/flying_reward.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "offers/offer_parts.h"
#include "state/catalogue.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/kind.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/santa_hint.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

// Offers a drawn amount of coins or diamonds that is paid, doubled, only when the rewarded video
// calls back; closing or declining pays nothing. init builds the frame, then the configure step of
// popupMaker calls Create_PlayArea, which fixes the kind, draws the amount and adds the two offer
// buttons. onTouchesBegan hands a tap on the video button to video_, whose callback is WatchVideo.
// A delay run on blackScreen_ serves as the busy lock, while the timed removal runs on the popup
// itself.
constexpr std::string_view kSystemFont = engine::Label::kDefaultSystemFont;
constexpr double kLongLockSeconds = 10;
constexpr double kVideoLockSeconds = 0.4;
constexpr double kCloseSeconds = 0.4;
constexpr double kNoThanksSeconds = 0.3;
constexpr double kPayDelaySeconds = 0.1;
constexpr double kRemoveAfterPaySeconds = 3.5;
constexpr double kSmallestCoinReward = 1000;

// Marks the node as busy for the given time, since taps are ignored while the black screen runs an
// action. Earlier actions are stopped first, so a new lock replaces the old one instead of adding
// to it.
void lock(engine::Node* node, double seconds) {
  node->stopAllActions();
  node->runAction(engine::DelayTime::create(seconds));
}

}  // namespace

PlayareaPopupMaker FlyingReward::popupMaker() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return FlyingReward::create(); };
  maker.configure = [](engine::Node& popup, int type) {
    auto* reward = dynamic_cast<FlyingReward*>(&popup);
    if (reward == nullptr) return;
    // Only the coins' type pays coins; every other number has always offered diamonds.
    reward->Create_PlayArea(kindFrom<FlyingRewardKind>(type, "offers", "FlyingReward: reward type", kFirstFlyingRewardType)
                                .value_or(FlyingRewardKind::Diamonds));
  };
  return maker;
}

bool FlyingReward::init() {
  using namespace engine;
  ReportScreen("FlyingReward");
  InstallKeyBack();
  InstallTouchListener(true);
  blackScreen_ = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  panel_ = Layer::create();
  addChild(panel_, 1);
  addPicture(panel_.get(), "LiftCapacityPopup_BG.png", {320, 580});
  addText(panel_.get(), "FLYING REWARD", {320, 850}, {.font = "BD_Cartoon_Shout_0.ttf", .size = 75, .box = {351, 70}});
  closeButton_ = addPicture(panel_.get(), "PopupCloseBTN.png", {560, 880});
  SantaHint::ShowOnce(*this, state_keys::kFlyingRewardHintShown, SantaHintType::FlyingReward);
  return true;
}

void FlyingReward::Create_PlayArea(FlyingRewardKind kind) {
  using namespace engine;
  // A second call would draw a new amount and stack a second set of buttons on the panel, so the
  // first offer stands.
  if (built_) {
    logWarning("offers", "FlyingReward: the offer is already built; keeping it");
    return;
  }
  built_ = true;
  // Set before paysCoins() is asked, because the amount, the pictures and the texts below depend
  // on it.
  kind_ = kind;
  const bool coins = paysCoins();
  const Ref<Sprite> group =
      addPicture(panel_.get(), coins ? "InsufficientPopup_Item_0_Grp.png" : "InsufficientPopup_Item_1_Grp.png",
                 {320, 690});
  offers::AddTurningRays(group.get());

  if (coins) {
    // Ten to twenty seconds of income. At 100 coins a second the draw gives 1000 to 2000 and is
    // kept; at 40 a second it gives 400 to 800, which is below 1000, and is replaced by a draw
    // from 500 to 700.
    coinAmount_ = getPerSecondCoin() * static_cast<double>(random32() % 11 + 10);
    if (coinAmount_ < kSmallestCoinReward) coinAmount_ = static_cast<double>(random32() % 201 + 500);
  } else {
    // Three to five diamonds, whatever the income.
    diamondAmount_ = static_cast<double>(random32() % 3 + 3);
  }

  addText(panel_.get(), "Get It Now", {320, 570}, {.font = kSystemFont, .size = 50, .box = {690, 50}});
  amountLabel_ = addText(panel_.get(), valueConverter(amount(), false), {300, 500},
                         {.font = kSystemFont, .size = 55, .box = {}, .colour = {255, 255, 255, 255},
                          .hAlign = TextHAlign::Left});
  // Anchored on the left so that the doubled amount, which may be longer, grows to the right, away
  // from the icon.
  amountLabel_->setAnchorPoint({0, 0.5f});
  currencyIcon_ =
      addPicture(amountLabel_.get(), coins ? "InsufficientPopup_Item_0.png" : "InsufficientPopup_Item_1.png", {0, 0});
  currencyIcon_->setScale(0.5f);
  // The icon is a child of the label and sits left of its start. The offset comes from the icon's
  // own width, not the text's, so it needs no update when WatchVideo changes the amount.
  currencyIcon_->setPosition(-currencyIcon_->getContentSize().width * 0.3f, amountLabel_->getContentSize().height / 2);

  videoButton_ = addPicture(panel_.get(), coins ? "WelcomeBackPopup_Button2X.png" : "FlyingReward_ButtonGreen.png",
                            {430, 380});
  const Size video = videoButton_->getContentSize();
  if (coins) {
    addText(videoButton_.get(), "Watch Ad To Double The Reward", {video.width / 2, video.height / 3},
            {.font = "BD_Cartoon_Shout_0.ttf", .size = 20, .box = {video.width - 20, video.height / 2}});
  } else {
    addText(videoButton_.get(), "Watch Ad To Get Double", {video.width / 2, video.height / 3},
            {.font = "OtherFontBold.ttf", .size = 30, .box = {video.width - 20, video.height / 2}});
  }
  addPicture(videoButton_.get(), "WelcomeBackPopup_VideoIcon.png", {video.width / 2, video.height * 0.75f});
  noThanksButton_ = addPicture(panel_.get(), coins ? "WelcomeBackPopup_Button3X.png" : "FlyingReward_ButtonYellow.png",
                               {200, 380});
  const Size noThanks = noThanksButton_->getContentSize();
  addText(noThanksButton_.get(), "No Thanks", screen_parts::centreOf(*noThanksButton_),
          {.font = "OtherFontBold.ttf", .size = 50, .box = {noThanks.width - 20, noThanks.height - 10}});
  offers::PulseButton(videoButton_.get());
  offers::PulseButton(noThanksButton_.get());
}

void FlyingReward::WatchVideo() {
  using namespace engine;
  // The 10 s lock outlasts the 3.6 s until the removal, so no tap can ask for another video in
  // between.
  lock(blackScreen_.get(), kLongLockSeconds);
  // A reference, so the doubling is kept in the member that amount() reads. Nothing was credited
  // before, so the whole doubled sum is paid: an offer of 4 diamonds credits 8.
  double& amount = paysCoins() ? coinAmount_ : diamondAmount_;
  amount *= 2;
  amountLabel_->setString(valueConverter(amount, false));
  const CurrencyKind kind = paysCoins() ? CurrencyKind::Coins : CurrencyKind::Diamonds;
  // Credited in the video's unit, with the flag's consumption; the icons that follow only fly.
  if (paysCoins()) {
    INCTotalCoin(amount);
  } else {
    INCTotalDiamond(amount);
  }
  isCoinStringChange = true;
  // Run on the popup and not on blackScreen_, whose actions lock() stops. The icons start at 0.1 s
  // and the popup goes 3.5 s after that.
  runAction(Sequence::create(DelayTime::create(kPayDelaySeconds), CallFunc::create([this, kind] {
                               ItemGotoPanelEffect(this, kind, 0, screen_parts::positionIn(*this, *currencyIcon_));
                             }),
                             DelayTime::create(kRemoveAfterPaySeconds), RemoveSelf::create()));
}

bool FlyingReward::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  recordTouch(touch);
  if (offers::isBusy(blackScreen_.get())) return true;
  const Vec2 point = touch.getLocation();
  // The close button exists from init on. The other two exist only once Create_PlayArea has run,
  // hence the built_ tests before their pointers are used.
  if (isTapped(closeButton_.get(), point, false)) {
    TapEffect(closeButton_.get());
    TapSound();
    video_.close();
    // The lock is longer than the 0.4 s wait, so a second tap cannot act before the popup is gone.
    lock(blackScreen_.get(), kLongLockSeconds);
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), RemoveSelf::create()));
  } else if (built_ && isTapped(noThanksButton_.get(), point, false)) {
    TapSound();
    TapEffect(noThanksButton_.get());
    noThanksButton_->setColor(colors::kYellow);
    video_.close();
    lock(blackScreen_.get(), kLongLockSeconds);
    runAction(Sequence::create(DelayTime::create(kNoThanksSeconds), RemoveSelf::create()));
  } else if (built_ && isTapped(videoButton_.get(), point, false)) {
    TapSound();
    TapEffect(videoButton_.get());
    // The tap only asks for the video; the amount is doubled and credited in WatchVideo. The short
    // lock below holds off a double tap for 0.4 s.
    video_.request(*this, [this] { WatchVideo(); });
    lock(blackScreen_.get(), kVideoLockSeconds);
  }
  return true;
}
