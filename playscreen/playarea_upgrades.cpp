// Floor upgrades: the purchase button under every floor, the buy itself, the once-a-second
// affordability colours and the MAX buy amounts.
#include <cmath>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// The value of getBuyMaxReachNo at which BuyNextValueChange recounts; in the other modes it leaves
// amounts and labels alone.
constexpr int kMaxMode = 4;
// One MAX buy never counts more levels than this, whatever the balance (an endless balance or a growth
// barely above 1 would otherwise keep the count going for minutes).
constexpr int kMaxLevelsPerBuy = 10000;
constexpr int kBuyMoreEvery = 50;
// Ten levels short of the next star, at 40, 90, 140 and so on, which is what the banner's "Buy 10
// More" counts on.
constexpr int kBuyMoreAt = 40;

// Depths in the floor list: below the shutter while the floor is locked, above the lift shaft once open.
constexpr int kLockedPartsDepth = 27;

// Places relative to the floor picture's centre.
constexpr engine::Vec2 kPurchaseButtonOffset{150, -100};
constexpr engine::Vec2 kBadgeOffset{55, -60};
constexpr engine::Vec2 kLevelCardOffset{90, 110};

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBadgeColour{0, 94, 14, 255};

std::string priceText(double price) { return dollarText(price, true); }

engine::Ref<engine::Label> centredLabel(engine::Node* parent, std::string_view text, std::string_view font,
                                        engine::Vec2 at, float fontSize, engine::Size box, engine::Color4B colour) {
  return LabelCreate(parent, text, font, at, fontSize, box, engine::Label::Overflow::Shrink,
                     engine::TextHAlign::Center, engine::TextVAlign::Center, colour, true);
}

}  // namespace

// ---------------------------------------------------------------- Floor parts

void Playarea::CreateFloorPurchaseParts(int f, float floorY) {
  // Builds the button, badge and level card of one floor and brings them to the stored state, so a
  // reopened screen matches earlier buys. The floor list must exist already, as it becomes the
  // parent.
  if (f < 0 || f >= kFloorCount) return;
  if (!floorList_) {
    engine::logWarning("playscreen", "floor purchase parts need the floor list; not built");
    return;
  }
  const engine::Vec2 floorCentre{engine::Director::instance().getWinSize().width / 2, floorY};
  // Only the starting depth. For a floor that is locked now, the unlock raises the button and
  // badge when its shutter has rolled up.
  const int partsDepth = f < getHowManyUnlockFactoryShuttor() ? kOpenFloorPartsDepth : kLockedPartsDepth;
  FloorUpgradeView& view = floorUpgrades_[f];

  view.purchaseButton = engine::Button::create("PA_PurchaseBtn.png", "PA_PurchaseBtn.png", "PA_PurchaseBtn.png");
  view.purchaseButton->setPosition(floorCentre + kPurchaseButtonOffset);
  view.purchaseButton->addTouchEventListener(
      [this](engine::Widget* sender, TouchType type) { StorePurchasePressed(sender, type); });
  floorList_->addChild(view.purchaseButton, partsDepth, kFloorButtonTagBase + f);
  view.purchaseGlow = TPSprite::create("PA_PurchaseBtn_Glow.png");
  view.purchaseGlow->setPosition(screen_parts::centreOf(*view.purchaseButton));
  view.purchaseButton->addChild(view.purchaseGlow, -1);
  view.priceLabel =
      centredLabel(view.purchaseButton.get(), priceText(getHowManyCoinToUpgrade_Floor(f, false)),
                   "OtherFontBold.ttf", screen_parts::centreOf(*view.purchaseButton), 60, {150, 44}, kWhite);

  view.buyAmountBadge = TPSprite::create("PA_BuyMaxButton.png");
  view.buyAmountBadge->setPosition(floorCentre + kBadgeOffset);
  floorList_->addChild(view.buyAmountBadge, partsDepth);
  view.buyAmountLabel = centredLabel(
      view.buyAmountBadge.get(), engine::strprintf("X%d", getBuyMaxMultiplyValue(f)),
      "BD_Cartoon_Shout_0.ttf", screen_parts::centreOf(*view.buyAmountBadge), 40, {60, 30}, kBadgeColour);

  view.levelCard = TPSprite::create("LUProgressBackIMG.png");
  view.levelCard->setPosition(floorCentre + kLevelCardOffset);
  floorList_->addChild(view.levelCard, kLockedPartsDepth);
  // Fills view.stars as well as returning the bar, so it has to come before the loop that lights
  // the stars.
  view.levelBar = FillLevelCard(*view.levelCard, view.stars, 1.0f);
  const engine::Size card = view.levelCard->getContentSize();
  const int level = getHowManyTimeUpgrade_Floor(f);
  view.levelLabel = centredLabel(view.levelCard.get(), valueConverter(level, false), "OtherFontBold.ttf",
                                 {card.width / 2, card.height * 0.8f}, 40, {card.width - 20, 20}, kWhite);

  // The stars show the current cycle as it stands; milestones come only from buys.
  const int inCycle = level % kStarCycleLevels;
  // Level 400 leaves 150 in its cycle, so stars 0, 1 and 2 are lit. ShowStar is used directly, as
  // LightFloorStar would show the banner and pay the milestones again each time the screen is
  // built.
  for (int i = 0; i < kStarCount; ++i) {
    if (inCycle < kStarEveryLevels * (i + 1)) continue;
    ShowStar(view.stars[i].get(), i, true);
    // The calls go upwards, so the last one is for the highest lit star.
    WorkerShow(f, i + 2);
  }
  SyncStarCycle(f);

  // Sets the right look from the start instead of waiting for the next refresh.
  ShowPurchaseButtonActive(f, canPayPrice(getTotalCoin(), getHowManyCoinToUpgrade_Floor(f, false)));
}

int Playarea::FloorOfPurchaseButton(const engine::Widget* sender) const {
  for (int f = 0; f < kFloorCount; ++f) {
    if (sender != nullptr && floorUpgrades_[f].purchaseButton.get() == sender) return f;
  }
  return -1;
}

// The opacity is state as well as look: StorePurchasePressed accepts a tap only at exactly
// kButtonActive. Any other effect that changes this button's opacity would therefore also block
// buying.
void Playarea::ShowPurchaseButtonActive(int f, bool active) {
  FloorUpgradeView& view = floorUpgrades_[f];
  // UpdateButtonValue goes through every floor, including those whose parts have not been built
  // yet.
  if (!view.purchaseButton) return;
  const char* picture = active ? "PA_PurchaseBtn.png" : "PA_DisablePurchaseBtn.png";
  view.purchaseButton->loadTextures(picture, picture, picture);
  view.purchaseButton->setOpacity(active ? kButtonActive : kButtonInactive);
  if (view.purchaseGlow) view.purchaseGlow->setVisible(active);
}

// ---------------------------------------------------------------- The buy

void Playarea::StorePurchasePressed(engine::Widget* sender, TouchType type) {
  // The order of the steps below matters, since several read values that a later step replaces:
  // the price is charged before it grows, the reward uses the amount just bought, and the MAX
  // amounts are recounted last.
  if (type != TouchType::Ended) return;
  const int f = FloorOfPurchaseButton(sender);
  if (f < 0) return;
  FloorUpgradeView& view = floorUpgrades_[f];
  engine::Button* button = view.purchaseButton.get();
  const engine::Button* lock = floorLocks_[f].lockButton.get();
  if (button->getOpacity() != kButtonActive) return;
  // A floor counts as open only when its lock button is parked. This also holds back buys while
  // the lock is still wobbling or flying off, although the unlocked count has already gone up.
  if (lock == nullptr || lock->getPositionX() != screen_parts::kParked.x) return;
  // The colour is refreshed only once a second; coins spent meanwhile must not buy on credit.
  if (!canPayPrice(getTotalCoin(), getHowManyCoinToUpgrade_Floor(f, false))) {
    UpdateButtonValue();
    return;
  }

  TutorialTapCallBack();
  TapSound();
  TapEffect(button);
  // Comes before LevelUpUpgrade and the banner check, which both read the new count.
  setHowManyTimeUpgrade_Floor(f, 1);
  PurchaseButtonParticle(button->getParent(), button, PurchaseParticleKind::Coins, true);
  // Charged before the next line stores the grown price; the other way round the player would pay
  // for the following upgrade.
  DECTotalCoin(getHowManyCoinToUpgrade_Floor(f, false));
  // The new one-level price grows from what was just paid, also after a multi-level buy.
  setHowManyCoinToUpgrade_Floor(f, getHowManyCoinToUpgrade_Floor(f, false) * static_cast<double>(getMultiplyValue(f)));
  ShowFittedText(view.priceLabel.get(), priceText(getHowManyCoinToUpgrade_Floor(f, false)));
  // The reward grows in a straight line with the levels bought: a reward of 10 with an increase of
  // 2 and an amount of 10 becomes 30. The amount must be read before BuyNextValueChange replaces
  // it.
  const double reward = getPerItemFloorRewardPrize(f) + getPerItemRewardINCVALUE(f) * getBuyMaxMultiplyValue(f);
  setPerItemFloorRewardPrize(f, reward);
  ShowFittedText(floors_[f].rewardLabel.get(), dollarText(reward, false));

  // The spent coins may have put other floors, or the next unlock, out of reach, so all the
  // colours are refreshed now.
  UpdateButtonValue();
  LevelUpUpgrade(f);
  AchivmentAddGetBreakthroughs();
  // Shown only when a buy ends exactly on such a level; one that goes from 35 to 45 passes it by.
  if (getHowManyTimeUpgrade_Floor(f) % kBuyMoreEvery == kBuyMoreAt) MileStoneBuyMoreMessagePopup(f);
  BuyNextValueChange();
}

// ---------------------------------------------------------------- Affordability and MAX amounts

void Playarea::UpdateButtonValue() {
  const double coins = getTotalCoin();
  const int next = getHowManyUnlockFactoryShuttor();
  // Only the next floor in line changes its lock colours. Once the count reaches kFloorCount
  // nothing is left to unlock, and the index would lie outside floorLocks_.
  if (next < kFloorCount) {
    FloorLockView& lock = floorLocks_[next];
    const bool affordable = canPayUnlock(next, coins);
    if (lock.lockButton) {
      const char* picture = affordable ? "PA_LockShuttor_Button2.png" : "PA_LockShuttor_Button1.png";
      // LockShuttorButtonPressed reads this opacity to decide whether a tap counts, so it must
      // follow affordability and not just the picture.
      lock.lockButton->setOpacity(affordable ? kButtonActive : kButtonInactive);
      lock.lockButton->loadTextures(picture, picture, picture);
    }
    if (lock.shutter) TPSprite::setTPTexture(lock.shutter.get(), affordable ? "PA_LockShuttor2.png" : "PA_LockShuttor1.png");
  }
  const std::array<double, kFloorCount> prices = getHowManyCoinToUpgrade_Floors(false);
  for (int f = 0; f < kFloorCount; ++f) {
    ShowPurchaseButtonActive(f, canPayPrice(coins, prices[static_cast<std::size_t>(f)]));
  }
}

// Has to run after anything that changes the balance or a price, as the amounts on the badges are
// worked out from both.
void Playarea::BuyNextValueChange() {
  if (getBuyMaxReachNo() != kMaxMode) return;
  const double coins = getTotalCoin();
  for (int f = 0; f < kFloorCount; ++f) RecomputeMaxAmount(f, coins);
}

// Counts how many levels the balance buys by paying for them one at a time at rising prices. With
// 700 coins, a price of 100 and a growth of 2 it pays 100, 200 and 400, giving 3 levels and a
// total of 700.
void Playarea::RecomputeMaxAmount(int f, double coins) {
  // True asks for the price of a single level, the starting point of the count; the buy itself
  // charges the amount returned for false.
  double price = getHowManyCoinToUpgrade_Floor(f, true);
  const double growth = getMultiplyValue(f);
  int levels = 0;
  double total = price;
  // Too little for even one level: the amount is 0, but total keeps the single price, so the label
  // still shows what to save for. A price that is not a number fails this comparison and is caught
  // by the next branch.
  if (price > coins) {
    levels = 0;
  } else if (!(std::isfinite(price) && price > 0 && std::isfinite(growth) && growth > 1 && std::isfinite(coins))) {
    // Prices that never grow (or never cost anything) would let the count run forever: one level.
    if (!maxGuardReported_[f]) {
      // Reported once per floor, because the recount runs after every buy in MAX mode and would
      // fill the log.
      maxGuardReported_[f] = true;
      engine::logWarning("playscreen", engine::strprintf("floor %d: price %f, growth %f, coins %f cannot be counted "
                                                         "for MAX; it buys one level",
                                                         f, price, growth, coins));
    }
    levels = 1;
  } else {
    double left = coins;
    // The first level needs no test, as the branches above have shown that it can be paid. A
    // balance equal to the next price still buys that level.
    do {
      left -= price;
      price *= growth;
      ++levels;
    } while (!(left < price) && levels < kMaxLevelsPerBuy);
    // What was really spent, also when the level limit ended the count with coins left over.
    total = coins - left;
  }
  // Stored before the label is written, which reads the amount back through
  // getBuyMaxMultiplyValue.
  setMaxMultiplyValue(f, levels);
  setMaxMultiplyCoin(f, total);
  const FloorUpgradeView& view = floorUpgrades_[f];
  ShowFittedText(view.buyAmountLabel.get(), engine::strprintf("X%d", getBuyMaxMultiplyValue(f)));
  ShowFittedText(view.priceLabel.get(), priceText(total));
}
