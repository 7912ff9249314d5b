// What the boosters do: the full-screen announcement, the start and end effects of the temporary
// boosters and the one-shot effects of the shop's permanent boosters.
#include <algorithm>
#include <array>
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_boosters_shared.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "state/keys.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

using namespace playarea_boosters;

namespace {

constexpr std::array kTitles{"Speed Up", "Discount", "Doubling", "Time Travel", "3X Profit"};
constexpr std::array kDescriptions{
    "Super Fast Mode For 1 Minutes", "30% Decrease In All Store Upgrade Value For 1 Minutes",
    "2 X Profit For 1 Minute", "Time Travel For 10 Minutes", "3 X Profit For 20 Minutes"};
static_assert(kTitles.size() == kBoosterKindCount && kDescriptions.size() == kBoosterKindCount);
constexpr float kAnnouncementGlobalZ = 1;
constexpr int kAnnouncementDepth = 17;
constexpr engine::Color4B kTitleColour{205, 255, 79, 255};
constexpr int kTimeTravelMinutes = 5;
constexpr int kTomorrowCashMinutes = 30;
constexpr double kTimeTravelDelaySeconds = 2;
constexpr std::string_view kTimeTravelScheduleKey = "BoosterTimeTravel";
constexpr double kShortestCycleSeconds = 2;

// What the end of a booster writes back on a floor: the value it replaced when nothing else changed the
// floor meanwhile; otherwise the change made meanwhile (a buy, a milestone, a shop booster) carried over
// onto the replaced value, which scaleBack does for changes that multiply.
double restoredValue(double replaced, double written, double current, double scaleBack) {
  // Example: a price of 1000 was discounted to 700. If it is still 700, exactly 1000 comes back.
  // If a buy raised it to 770, the factor 1000 / 700 turns that into 1100. The comparison is
  // exact, so callers must form the written value with the same subtraction as the start did.
  return current == written ? replaced : current * scaleBack;
}

}  // namespace

namespace playarea_boosters {

// Input goes off right here, before the sprite has a parent. The caller must add it to the scene
// or call release, or nothing will turn the input on again. Without a picture it is an invisible
// hold.
engine::Ref<InputHoldSprite> InputHoldSprite::create(std::string_view picture) {
  auto sprite = std::make_shared<InputHoldSprite>();
  if (!picture.empty()) sprite->setSpriteFrame(findTPFrame(picture));
  sprite->holding_ = true;
  engine::Director::instance().setInputEnabled(false);
  return sprite;
}

// Covers a sprite removed before its release was due, for instance when the screen closes during
// an announcement.
void InputHoldSprite::onExit() {
  release();
  engine::Sprite::onExit();
}

// Can be called more than once: the planned release and the one from onExit both arrive here, and
// only the first switches the input.
void InputHoldSprite::release() {
  if (!holding_) return;
  holding_ = false;
  engine::Director::instance().setInputEnabled(true);
}

}  // namespace playarea_boosters

// ---------------------------------------------------------------- Announcement

void Playarea::BoosterEffect(Booster kind) {
  using namespace engine;
  const int k = boosterIndex(kind);
  const Size win = Director::instance().getWinSize();
  const Vec2 centre{win.width / 2, win.height / 2};
  const float half = win.height / 2;

  const Ref<InputHoldSprite> backdrop = InputHoldSprite::create("Complete_PopupBg.png");
  backdrop->setPosition(centre);
  backdrop->setOpacity(0);
  backdrop->setGlobalZOrder(kAnnouncementGlobalZ);
  addChild(backdrop, kAnnouncementDepth);
  InputHoldSprite* hold = backdrop.get();
  backdrop->runAction(Sequence::create(FadeTo::create(0.5, 150), DelayTime::create(3.2),
                                       CallFunc::create([hold] { hold->release(); }), FadeTo::create(0.4, 0),
                                       RemoveSelf::create()));

  const Ref<Sprite> glow = TPSprite::create("BoosterEffectStick.png");
  glow->setPosition(centre);
  glow->setOpacity(0);
  glow->setGlobalZOrder(kAnnouncementGlobalZ);
  addChild(glow, kAnnouncementDepth);
  glow->runAction(Sequence::create(FadeTo::create(0.5, 255), DelayTime::create(3.2), FadeTo::create(0.4, 0),
                                   RemoveSelf::create()));

  const Ref<Sprite> big =
      TPSprite::create(kind != Booster::TripleProfit ? strprintf("Booster_BigThumb_%d.png", k)
                                                     : std::string("Booster_BigThumb_3X.png"));
  big->setRotation(-22);
  big->setPosition(144 - half, 543 - half);
  addChild(big, kAnnouncementDepth);
  const Ref<Label> title =
      LabelCreate(big.get(), MultiLanguage(kTitles[k]), "OtherFontBold.ttf", {240, 73}, 45, {300, 50},
                  Label::Overflow::Shrink, TextHAlign::Center, TextVAlign::Center, kTitleColour, true);
  title->enableGlow(kTitleColour);
  title->enableOutline({0, 0, 0, 255}, 2);
  title->setGlobalZOrder(kAnnouncementGlobalZ);
  const Ref<Label> description =
      LabelCreate(big.get(), MultiLanguage(kDescriptions[k]), "OtherFontBold.ttf", {228, -42}, 45, {650, 50},
                  Label::Overflow::Shrink, TextHAlign::Center, TextVAlign::Center, {255, 255, 255, 255}, true);
  description->setGlobalZOrder(kAnnouncementGlobalZ);
  big->runAction(Sequence::create(DelayTime::create(0.2), CallFunc::create([] { PlaySFX("power up.mp3"); }),
                                  EaseBackOut::create(MoveBy::create(0.4, {half, half})), DelayTime::create(2.5),
                                  EaseBackIn::create(MoveBy::create(0.4, {half, half})), RemoveSelf::create()));
}

// ---------------------------------------------------------------- Start and end effects

void Playarea::BoosterStartCallBack(Booster k) {
  switch (k) {
    case Booster::SpeedUp:
      SpeedUpStart();
      break;
    case Booster::Discount:
      DiscountStart();
      break;
    case Booster::Doubling:
      if (top_.tripleProfitBadge) {
        top_.tripleProfitBadge->setString("X2");
        top_.tripleProfitBadge->setVisible(true);
      }
      break;
    case Booster::TimeTravel:
      if (!engine::store().getBool(state_keys::kTimeTravelOpened)) {
        scheduleOnce([this](float) { OpenTimeTravelOfBooster(); }, kTimeTravelDelaySeconds, kTimeTravelScheduleKey);
      }
      break;
    case Booster::TripleProfit:
    case Booster::Count:
      break;
  }
}

void Playarea::BoosterEndCallBack(Booster k) {
  switch (k) {
    case Booster::SpeedUp:
      SpeedUpEnd();
      break;
    case Booster::Discount:
      DiscountEnd();
      break;
    case Booster::Doubling:
      if (top_.tripleProfitBadge) top_.tripleProfitBadge->setVisible(false);
      break;
    case Booster::TimeTravel:
    case Booster::TripleProfit:
    case Booster::Count:
      break;
  }
}

void Playarea::OpenTimeTravelOfBooster() {
  // One activation opens time travel once, however often the screen is rebuilt in its start window.
  if (engine::store().getBool(state_keys::kTimeTravelOpened)) return;
  // The coins the popup credits as it opens and the mark that this activation has opened it are one
  // commit: a crash between them would open, and pay, the same time travel again on the next start.
  const engine::StoreUnit unit(engine::store());
  if (AddPopup(PlayareaPopup::TimeTravel, kTimeTravelDepth, engine::Node::kNoTag, kTimeTravelMinutes) == nullptr) {
    return;
  }
  engine::store().setBool(state_keys::kTimeTravelOpened, true);
}

// The start remembers, per floor, the value it replaced (Base) and the amount it took off (the marker
// of a running effect); the end writes back exactly what the start replaced. Each is one store unit, so
// a process that dies half-way leaves every floor either boosted and remembered or untouched.
void Playarea::SpeedUpStart() {
  // The marker of floor 0 stands for all floors. That holds because all floors are written in one
  // store unit.
  if (getTimeDecreaseBooster(0) != 0) return;
  const engine::StoreUnit unit(engine::store());
  for (int f = 0; f < kFloorCount; ++f) {
    // A quarter is taken off the time as read: 8 s gives a reduction of 2 s and a new time of 6 s.
    const double time = getDurationToMakeOneItem(f);
    const double reduction = time * 25 / 100;
    // The base is the stored value, not the one as read, which may have been raised to the
    // minimum. A stored 1.6 s that reads as 2 s comes back as 1.6 s.
    setTimeDecreaseBoosterBase(f, getStoredDurationToMakeOneItem(f));
    setTimeDecreaseBooster(f, reduction);
    setDurationToMakeOneItem(f, time - reduction);
  }
}

// Returns at once when no speed-up is applied, which BoosterRefresh relies on when it calls the
// end during each cooldown refresh.
void Playarea::SpeedUpEnd() {
  if (getTimeDecreaseBooster(0) == 0) return;
  const engine::StoreUnit unit(engine::store());
  for (int f = 0; f < kFloorCount; ++f) {
    const double reduction = getTimeDecreaseBooster(f);
    if (reduction == 0) continue;
    const double replaced = getTimeDecreaseBoosterBase(f);
    const double current = getStoredDurationToMakeOneItem(f);
    if (replaced > 0) {
      // As the start read it, and what it wrote; a change meanwhile was taken from the time as read,
      // which is never below 2 s, in both cases.
      const double time = std::max(replaced, kShortestCycleSeconds);
      const double written = time - reduction;
      // Example: 8 s became 6 s, and a milestone halved that to 3 s. The factor 8 / 6 restores it
      // to 4 s, half of the original. If 2 s became 1.5 s, a change meanwhile started from the 2 s
      // as read, so the factor is 2 / 2 and the changed value stays.
      setDurationToMakeOneItem(
          f, restoredValue(replaced, written, current, time / std::max(written, kShortestCycleSeconds)));
    } else {
      // Without a remembered base the reduction is simply added back.
      setDurationToMakeOneItem(f, current + reduction);
    }
    // Marker and base are cleared in the same unit as the restored time; otherwise an interrupted
    // end could apply the factor twice.
    setTimeDecreaseBooster(f, 0);
    setTimeDecreaseBoosterBase(f, 0);
  }
}

// Takes 30 % off each floor's price: 1000 leaves a discount of 300 and a price of 700. The inner
// block closes the store unit before the displays are refreshed.
void Playarea::DiscountStart() {
  if (getDiscountOffer(0) != 0) return;
  {
    const engine::StoreUnit unit(engine::store());
    for (int f = 0; f < kFloorCount; ++f) {
      const double price = getHowManyCoinToUpgrade_Floor(f, true);
      const double discount = price * 30 / 100;
      setDiscountOfferBase(f, price);
      setDiscountOffer(f, discount);
      setHowManyCoinToUpgrade_Floor(f, price - discount);
    }
  }
  BuyNextValueChange();
  ShowFloorPrices();
  UpdateButtonValue();
}

void Playarea::DiscountEnd() {
  if (getDiscountOffer(0) == 0) return;
  {
    const engine::StoreUnit unit(engine::store());
    for (int f = 0; f < kFloorCount; ++f) {
      const double discount = getDiscountOffer(f);
      if (discount == 0) continue;
      const double replaced = getDiscountOfferBase(f);
      const double current = getHowManyCoinToUpgrade_Floor(f, true);
      const double written = replaced - discount;
      // The quotient is evaluated only for a positive base. The written price is then 70 % of it
      // and cannot be zero.
      setHowManyCoinToUpgrade_Floor(
          f, replaced > 0 ? restoredValue(replaced, written, current, replaced / written) : current + discount);
      setDiscountOffer(f, 0);
      setDiscountOfferBase(f, 0);
    }
  }
  // The prices have changed, so the buy amounts are worked out again before the labels and buttons
  // are refreshed, in the same order as at the start.
  BuyNextValueChange();
  ShowFloorPrices();
  UpdateButtonValue();
}

void Playarea::ShowFloorPrices() {
  for (int f = 0; f < kFloorCount; ++f) {
    ShowFittedText(floorUpgrades_[f].priceLabel.get(),
                   dollarText(getHowManyCoinToUpgrade_Floor(f, false), true));
  }
}

// ---------------------------------------------------------------- Permanent boosters

void Playarea::PermenantBoosterStartCallBack(PermanentBooster type) {
  switch (type) {
    case PermanentBooster::SpeedUp:
      for (int f = 0; f < kFloorCount; ++f) {
        const double time = getDurationToMakeOneItem(f);
        setDurationToMakeOneItem(f, time - time * 10 / 100);
      }
      break;
    case PermanentBooster::DiscountOn:
      for (int f = 0; f < kFloorCount; ++f) {
        setHowManyCoinToUpgrade_Floor(f, getHowManyCoinToUpgrade_Floor(f, true) * 90 / 100);
      }
      // The MAX amounts were counted with the old prices.
      BuyNextValueChange();
      ShowFloorPrices();
      break;
    case PermanentBooster::LiftUp:
      setLiftSpeed(-(getLiftSpeed() * 10 / 100));
      engine::logInfo("playscreen", engine::strprintf("getLiftSpeed() %f", static_cast<double>(getLiftSpeed())));
      break;
    case PermanentBooster::MoneyMultiplier:
      if (top_.cashPanel) {
        const engine::Size size = top_.cashPanel->getContentSize();
        for (const char* file : {"CoinDoubleEffect.plist", "CoinDoubleEffect1.plist"}) {
          const engine::Ref<engine::ParticleSystem> particles = engine::ParticleSystem::create(file);
          particles->setPosition(size.width / 2, size.height / 2);
          particles->setAutoRemoveOnFinish(true);
          top_.cashPanel->addChild(particles, 10);
        }
      }
      INCTotalCoin(getTotalCoin());
      break;
    case PermanentBooster::ProfitPlus:
      for (int f = 0; f < kFloorCount; ++f) {
        const double reward = getPerItemFloorRewardPrize(f);
        setPerItemFloorRewardPrize(f, reward + reward * 10 / 100);
        ShowFittedText(floors_[f].rewardLabel.get(),
                       dollarText(getPerItemFloorRewardPrize(f), false));
      }
      break;
    case PermanentBooster::TomorrowCash:
      AddPopup(PlayareaPopup::TimeTravel, kTimeTravelDepth, engine::Node::kNoTag, kTomorrowCashMinutes);
      break;
    case PermanentBooster::Count:
      break;
  }
}
