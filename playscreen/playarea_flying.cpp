// The flying object that crosses the screen from right to left once four floors are open; a tap pays a
// few diamonds or some seconds' worth of coins, and every fourth pass offers the flying reward instead.
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "state/flying_reward_kind.h"
#include "state/globals.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

constexpr int kFloorsForFlying = 4;
constexpr int kFlyingDepth = 15;
// The pass counter runs 0, 1, 2, 3 and back to 0, so the value 3 marks each fourth pass.
constexpr int kDoublePass = 3;
constexpr double kFlightSeconds = 25;
constexpr double kPauseSeconds = 15;
constexpr float kOffscreenMargin = 400;
constexpr double kRewardOpenDelaySeconds = 0.9;
constexpr double kSmallestCoinReward = 1000;

// Gives 0 to modulo - 1, so 10 + draw(11) is 10 to 20 with both ends included. A modulo of 0 is
// not allowed.
unsigned draw(unsigned modulo) { return engine::random32() % modulo; }

std::string flyingPicture() { return engine::strprintf("FR_PA_Oject_%u.png", 1 + draw(5)); }

PurchaseParticleKind rewardParticle(FlyingRewardKind reward) {
  switch (reward) {
    case FlyingRewardKind::Diamonds:
      return PurchaseParticleKind::Diamonds;
    case FlyingRewardKind::Coins:
    case FlyingRewardKind::Count:
      // Count is not a reward; it shares the coin particles so that the function returns a valid
      // kind for each value.
      break;
  }
  return PurchaseParticleKind::Coins;
}

}  // namespace

// Builds the object once and hands it to an endless chain of wait, start, flight, end and pause.
// Calling it again is harmless: with fewer than four open floors, or with the object already
// there, it returns at once.
void Playarea::FlyingObjectCome() {
  if (getHowManyUnlockFactoryShuttor() < kFloorsForFlying || flyingObject_) return;
  using namespace engine;
  flyingPassCounter_ = 0;
  flyingWaitSeconds_ = static_cast<float>(10 + draw(11));
  flyingObject_ = Button::create(flyingPicture());
  flyingObject_->setPosition(screen_parts::kParked);
  flyingObject_->addTouchEventListener(
      [this](Widget* sender, TouchType type) { FlyingObjectButtonPressed(sender, type); });
  addChild(flyingObject_, kFlyingDepth);

  const Size size = flyingObject_->getContentSize();
  flyingBanner_ = TPSprite::create("FlyingDoubleBanner.png");
  flyingBanner_->setAnchorPoint({0, 0.5f});
  flyingBanner_->setPosition(20 + size.width / 2, size.height / 2);
  flyingBanner_->setVisible(false);
  flyingObject_->addChild(flyingBanner_, -1);
  const Ref<Label> banner = LabelCreate(flyingBanner_.get(), "2X", "ARLRDBD.TTF", {54, 14}, 20, {40, 20},
                                        Label::Overflow::None, TextHAlign::Center, TextVAlign::Center,
                                        {255, 255, 255, 255}, true);
  banner->setAnchorPoint({0.5f, 0.5f});
  JellyEffect(flyingObject_.get(), true, 0.25f, 0);

  // The end height, 400 to 900, is drawn once and kept for all flights, while FlyingPassStart
  // draws a new start height of 400 to 500 each time.
  flyingEndHeight_ = static_cast<float>(400 + draw(501));
  // The first wait is part of the loop and is repeated, so a wait of 10 seconds gives a new pass
  // each 10 + 25 + 15 = 50 seconds.
  flyingObject_->runAction(RepeatForever::create(Sequence::create(
      DelayTime::create(flyingWaitSeconds_), CallFunc::create([this] { FlyingPassStart(); }),
      MoveTo::create(kFlightSeconds, {-kOffscreenMargin, flyingEndHeight_}), CallFunc::create([this] { FlyingPassEnd(); }),
      DelayTime::create(kPauseSeconds))));
}

// Undoes what a tap left behind. Tag 0 and opacity 255 are exactly what the tap handler tests for,
// so this is what makes the object tappable again.
void Playarea::FlyingPassStart() {
  const float width = engine::Director::instance().getWinSize().width;
  flyingObject_->setTag(0);
  flyingObject_->setOpacity(255);
  flyingObject_->setVisible(true);
  flyingObject_->setPosition(width + kOffscreenMargin, static_cast<float>(400 + draw(101)));
  flyingObject_->loadTextureNormal(flyingPicture());
  flyingBanner_->setVisible(flyingPassCounter_ == kDoublePass);
}

// Counts the pass whether or not it was tapped. It runs after the flight, so the banner and the
// tap handler see the same number throughout a pass.
void Playarea::FlyingPassEnd() { flyingPassCounter_ = flyingPassCounter_ == kDoublePass ? 0 : flyingPassCounter_ + 1; }

void Playarea::FlyingObjectButtonPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr || hasOpenPopup()) return;
  // The opacity doubles as the once-per-pass lock: each rewarded tap lowers it from 255, and only
  // the next pass start restores it.
  if (sender != flyingObject_.get() || sender->getTag() != 0 || sender->getOpacity() != 255) return;
  using namespace engine;
  TapEffect(flyingObject_.get());
  const std::uint32_t r = random32();
  if (flyingPassCounter_ == kDoublePass) {
    PlaySFX("flying object tap.mp3");
    const FlyingRewardKind reward = r % 2 == 0 ? FlyingRewardKind::Coins : FlyingRewardKind::Diamonds;
    PurchaseButtonParticle(this, flyingObject_.get(), rewardParticle(reward), false);
    const int offerType = flyingRewardType(reward);
    // One step below full looks the same but fails the opacity test above, so a second tap during
    // the 0.9 second delay cannot open a second popup.
    flyingObject_->setOpacity(254);
    Button* object = flyingObject_.get();
    // Run on the screen, next to the object's own flight chain. At least 25 seconds lie between
    // two passes, so this late hiding cannot hit the following one.
    runAction(Sequence::create(DelayTime::create(kRewardOpenDelaySeconds), CallFunc::create([this, object, offerType] {
                                 object->setOpacity(0);
                                 object->setVisible(false);
                                 AddPopup(PlayareaPopup::FlyingReward, kPopupDepth, TAGPopup, offerType);
                               })));
    return;
  }
  flyingObject_->setOpacity(0);
  flyingObject_->setVisible(false);
  const bool diamonds = r % 2 == 1;
  double amount = 0;
  if (diamonds) {
    amount = 3 + draw(3);
  } else {
    amount = getPerSecondCoin() * (10 + draw(11));
    // Small incomes get a flat 500 to 700 instead: 20 coins a second for 15 seconds make 300,
    // which is below 1000 and is replaced.
    if (amount < kSmallestCoinReward) amount = 500 + draw(201);
  }
  // Credited at the tap, so that a process stopped while the icons fly loses nothing; the icons only fly.
  if (diamonds) {
    INCTotalDiamond(amount);
  } else {
    INCTotalCoin(amount);
  }
  isCoinStringChange = true;
  const Vec2 at = flyingObject_->getPosition();
  MsgPrint(this, valueConverter(amount, false), at);
  ItemGotoPanelEffect(this, diamonds ? CurrencyKind::Diamonds : CurrencyKind::Coins, 0, at);
}
