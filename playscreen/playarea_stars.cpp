// Level bar and stars of every floor, the milestone a star brings (profit and speed) and the two banners.
#include <string>

#include "engine/actions.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "state/keys.h"
#include "ui/fx_actions.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

constexpr float kBarSeconds = 0.2f;
// The banner's words "Profit Speed X2" are fixed text, so changing this factor does not change
// what the player reads.
constexpr int kMilestoneProfit = 2;
// Floors 0..3 get 20 % off their production time per milestone, floors 4..9 get 25 %.
constexpr int kLastSlowFloor = 3;
constexpr double kSlowFloorCutPercent = 20;
constexpr double kFastFloorCutPercent = 25;
constexpr int kBannerDepth = 17;
constexpr engine::Color3B kDarkGreen{0, 66, 7};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

engine::Ref<engine::Label> bannerText(engine::Node* banner, std::string_view text, std::string_view font,
                                      engine::Vec2 at, float fontSize, engine::Size box, engine::Color4B colour) {
  return LabelCreate(banner, text, font, at, fontSize, box, engine::Label::Overflow::Shrink,
                     engine::TextHAlign::Center, engine::TextVAlign::Center, colour, true);
}

engine::Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

// Shows a floor's new level after a buy. The label changes at once, the bar then moves, and the
// stars are checked only when the bar has arrived. The level is read from the stored count, so the
// count must be raised before this is called. Without a level bar the star step is not reached.
void Playarea::LevelUpUpgrade(int f) {
  if (f < 0 || f >= kFloorCount) return;
  FloorUpgradeView& view = floorUpgrades_[f];
  const int level = getHowManyTimeUpgrade_Floor(f);
  ShowFittedText(view.levelLabel.get(), valueConverter(level, false));
  if (!view.levelBar) return;
  // The bar spans the 50 levels between two stars, so one level is worth two percent: level 73
  // leaves 23 and gives 46. At a multiple of 50 the target is 0 and the bar runs back to empty.
  const auto target = static_cast<float>(level % kStarEveryLevels * 2);
  // A buy during the last bar move replaces it; the star step of the new move reads the newest level.
  view.levelBar->stopAllActions();
  view.levelBar->runAction(engine::Sequence::create(
      engine::ProgressFromTo::create(kBarSeconds, view.levelBar->getPercentage(), target),
      engine::CallFunc::create([this, f] { StarStep(f); })));
}

// Records which cycle the lit stars belong to; level 260 is in cycle 1. The store is written and
// flushed only when the number changes. CreateFloorPurchaseParts also calls this after lighting
// the stars, because with an old number stored the next StarStep would put them out again.
void Playarea::SyncStarCycle(int f) {
  const int cycle = getHowManyTimeUpgrade_Floor(f) / kStarCycleLevels;
  const std::string key = state_keys::starCycle(f);
  if (engine::store().getInteger(key) == cycle) return;
  engine::store().setInteger(key, cycle);
  engine::store().flush();
}

void Playarea::StarStep(int f) {
  FloorUpgradeView& view = floorUpgrades_[f];
  const int level = getHowManyTimeUpgrade_Floor(f);
  const int cycle = level / kStarCycleLevels;
  // A new 250-level cycle starts with every star unlit, so each can light (and pay) once per cycle.
  if (engine::store().getInteger(state_keys::starCycle(f)) != cycle) {
    for (int i = 0; i < kStarCount; ++i) ShowStar(view.stars[i].get(), i, false);
    SyncStarCycle(f);
  }
  // Level 320 leaves 70, which passes the first star's 50 but not the second star's 100.
  const int inCycle = level % kStarCycleLevels;
  // The fifth star's threshold is the cycle length itself, which the remainder never reaches.
  for (int k = 1; k < kStarCount; ++k) {
    // The opacity doubles as the record of what has been paid: only a star still at kStarUnlit
    // brings a milestone, so later buys in the same cycle skip it. A multi-level buy from 40 to
    // 160 lights three stars in one pass, each with its own milestone.
    const engine::Sprite* star = view.stars[k - 1].get();
    if (inCycle >= kStarEveryLevels * k && star != nullptr && star->getOpacity() == kStarUnlit) LightFloorStar(f, k - 1);
  }
}

// Pays the milestone and lights the star. The sprite is used without a check here, so the caller
// must have made sure that it exists, as StarStep does.
void Playarea::LightFloorStar(int f, int star) {
  MileStoneAchivedMessagePopup(f);
  engine::Sprite* sprite = floorUpgrades_[f].stars[star].get();
  ShowStar(sprite, star, true);
  // The star drops in from four times its size, above its siblings while it is large, and returns
  // to depth 0 once it has landed.
  sprite->setScale(4.0f);
  sprite->setLocalZOrder(10);
  sprite->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.3, 1.0f)),
                                             FxZorderLocal::create(0)));
  // Star 0 gives "Skin2" and star 3 gives "Skin5", the same star + 2 numbering that
  // CreateFloorPurchaseParts uses for WorkerShow.
  if (floors_[f].worker) floors_[f].worker->setSkin(engine::strprintf("Skin%d", star + 2));
}

// More than a message: this sets the floor's profit factor and shortens its production time, so a
// second call for the same star would pay twice.
void Playarea::MileStoneAchivedMessagePopup(int f) {
  if (f < 0 || f >= kFloorCount) return;
  setProfiteMuliValue(f, kMilestoneProfit);

  engine::Ref<engine::Sprite> banner = TPSprite::create("MileStoneAchievedPopup.png");
  banner->setPosition(static_cast<float>(-276 - IpadDifference), 282);
  addChild(banner, kBannerDepth);
  const engine::Size size = banner->getContentSize();
  engine::Ref<engine::Sprite> item = TPSprite::create(engine::strprintf("PAStoreImg_%d_%d.png", whichFactory, f));
  item->setScale(0.8f);
  item->setPosition(size.width - 60, size.height / 2);
  banner->addChild(item);
  const std::string& name = itemNames_[f];
  bannerText(banner.get(), name, "BD_Cartoon_Shout_0.ttf", {size.width - 230, size.height * 0.66f}, 60, {240, 34},
             opaque(kDarkGreen));
  bannerText(banner.get(), name + " Profit Speed X2", "OtherFontBold.ttf", {size.width - 230, size.height * 0.3f}, 40,
             {240, 26}, kBlack);
  // Slides 400 in from the left edge, waits, slides back and removes itself, 2.6 seconds in all.
  banner->runAction(engine::Sequence::create(engine::MoveBy::create(0.4, {400, 0}), engine::DelayTime::create(1.8),
                                             engine::MoveBy::create(0.4, {-400, 0}), engine::RemoveSelf::create()));

  const double seconds = getDurationToMakeOneItem(f);
  const double cut = f <= kLastSlowFloor ? kSlowFloorCutPercent : kFastFloorCutPercent;
  // The cut is taken from the current duration, so milestones compound: 10 seconds on floor 2
  // become 8, then 6.4. On floor 4 the first step gives 7.5.
  setDurationToMakeOneItem(f, seconds - seconds * cut / 100);
}

void Playarea::MileStoneBuyMoreMessagePopup(int f) {
  if (f < 0 || f >= kFloorCount) return;
  engine::Button* button = floorUpgrades_[f].purchaseButton.get();
  if (button == nullptr) return;
  engine::Ref<engine::Sprite> banner = TPSprite::create("MileStoneBuyMoreAchievedPopup.png");
  banner->setAnchorPoint({0.36f, 0});
  banner->setPosition(70, 90.5f);
  banner->setScale(0);
  button->addChild(banner, kBannerDepth);
  const engine::Size size = banner->getContentSize();
  engine::Ref<engine::Sprite> item = TPSprite::create(engine::strprintf("PAStoreImg_%d_%d.png", whichFactory, f));
  item->setScale(0.6f);
  item->setPosition(45, size.height / 2);
  banner->addChild(item);
  bannerText(banner.get(), "Buy 10 More", "BD_Cartoon_Shout_0.ttf", {size.width * 0.62f, size.height * 0.64f}, 50,
             {150, 30}, opaque(kDarkGreen));
  bannerText(banner.get(), "For Profit Boost", "OtherFontBold.ttf", {size.width * 0.62f, size.height * 0.3f}, 40,
             {150, 24}, kBlack);
  // Grows from the scale of 0 set above, stays two seconds and shrinks away. As a child of the
  // purchase button, the banner moves with it when the floor list scrolls.
  banner->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5, 1.0f)),
                                             engine::DelayTime::create(2),
                                             engine::EaseBackIn::create(engine::ScaleTo::create(0.5, 0.0f)),
                                             engine::RemoveSelf::create()));
}
