// Floor unlocking: the lock button over the next floor's shutter, the unlock with its lock flight,
// shutter roll and broom, and the floor's first production cycle.
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// Depths in the floor list: the shutter covers the floor's own nodes, the lift shaft (30) stays above.
constexpr int kShutterDepth = 28;
// One above the shutter, so that the button stays visible on it.
constexpr int kLockButtonDepth = 29;
// Below the shutter, so the broom comes into view only as the shutter rolls up.
constexpr int kBroomDepth = 23;
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// One wobble is two turns of 0.05 seconds, so seven take 0.7. With the flight of 0.7 the lock is
// gone after 1.4 seconds, just when the dust starts. Keep these values in step.
constexpr int kWobbles = 7;
constexpr double kWobbleSeconds = 0.05;
constexpr double kFlightSeconds = 0.7;
constexpr double kDustDelaySeconds = 1.4;
// Matches the broom's run in FloorOpenTimeDustParticle: three sweeps of one second and two pauses
// of half a second.
constexpr double kFirstCycleAfterDustSeconds = 4;
constexpr float kFirstLiftSeconds = 7;

}  // namespace

// ---------------------------------------------------------------- Floor parts

void Playarea::CreateFloorLockParts(int f, float floorY) {
  // Open floors get the same parts as locked ones, only rolled up, faded out or parked. The parked
  // lock button matters later: StorePurchasePressed takes its position as the sign that the floor
  // may be upgraded.
  if (f < 0 || f >= kFloorCount) return;
  if (!floorList_) {
    engine::logWarning("playscreen", "floor lock parts need the floor list; not built");
    return;
  }
  const float x = engine::Director::instance().getWinSize().width / 2;
  // Floors open in order, so the count is also the index of the next locked floor: with a count of
  // 3, floors 0 to 2 are open.
  const bool open = f < getHowManyUnlockFactoryShuttor();
  FloorLockView& view = floorLocks_[f];

  // Anchored at its top so that a y-scale of 0 rolls it up into the ceiling.
  view.shutter = TPSprite::create("PA_LockShuttor1.png");
  view.shutter->setAnchorPoint({0.5f, 1});
  // With the anchor at the top, half the height is added so that the closed shutter is centred on
  // floorY. The down side below is anchored at its bottom and starts at the shutter's lower edge.
  view.shutter->setPosition(x, floorY + view.shutter->getContentSize().height / 2);
  if (open) view.shutter->setScale(0);
  floorList_->addChild(view.shutter, kShutterDepth);

  view.downSide = TPSprite::create(engine::strprintf("PA_LockDownSide_%d.png", f));
  view.downSide->setAnchorPoint({0.5f, 0});
  view.downSide->setPosition(x, floorY - view.shutter->getContentSize().height / 2);
  if (open) view.downSide->setOpacity(0);
  floorList_->addChild(view.downSide, kShutterDepth);

  const char* picture = "PA_LockShuttor_Button1.png";
  view.lockButton = engine::Button::create(picture, picture, picture);
  // Greyed until the affordability refresh finds this floor next in line and affordable.
  view.lockButton->setOpacity(kButtonInactive);
  view.lockButton->setPosition(open ? screen_parts::kParked : engine::Vec2{x, floorY});
  view.lockButton->addTouchEventListener(
      [this](engine::Widget* sender, TouchType type) { LockShuttorButtonPressed(sender, type); });
  floorList_->addChild(view.lockButton, kLockButtonDepth, kFloorButtonTagBase + f);
  const engine::Size size = view.lockButton->getContentSize();
  view.nameLabel = LabelCreate(view.lockButton.get(), itemNames_[f], "OtherFontBold.ttf",
                               {size.width / 2, size.height * 0.68f}, 50, {size.width - 40, 30},
                               engine::Label::Overflow::Shrink, engine::TextHAlign::Center, engine::TextVAlign::Center,
                               kWhite, true);
  // "FREE" is only the label. Floor 0 goes through the same canPayUnlock check and DECTotalCoin
  // call as the other floors.
  const std::string price = f == 0 ? "FREE" : dollarText(getLockShuttorPrize(f), true);
  view.priceLabel = LabelCreate(view.lockButton.get(), price, "BD_Cartoon_Shout_0.ttf",
                                {size.width / 2, size.height * 0.32f}, 50, {size.width - 60, 30},
                                engine::Label::Overflow::Shrink, engine::TextHAlign::Center,
                                engine::TextVAlign::Center, kWhite, true);
}

// Finds the floor by comparing pointers. The tag would not do, since the floor's purchase button
// sits in the same list with the same tag. A null or unknown sender gives -1.
int Playarea::FloorOfLockButton(const engine::Widget* sender) const {
  for (int f = 0; f < kFloorCount; ++f) {
    if (sender != nullptr && floorLocks_[f].lockButton.get() == sender) return f;
  }
  return -1;
}

// ---------------------------------------------------------------- The unlock

void Playarea::LockShuttorButtonPressed(engine::Widget* sender, TouchType type) {
  // The checks come first and change no progress. After them the price is taken and the count
  // raised at once, while the animations and the first production cycle follow on timers.
  if (type != TouchType::Ended) return;
  const int f = FloorOfLockButton(sender);
  if (f < 0) return;
  FloorLockView& view = floorLocks_[f];
  engine::Button* button = view.lockButton.get();
  // Running actions mean this floor's unlock is under way.
  if (button->getOpacity() != kButtonActive || button->getNumberOfRunningActions() > 0) return;
  // Floors open in order: only the lowest locked floor's button acts.
  if (f != getHowManyUnlockFactoryShuttor()) return;
  // The colour is refreshed only once a second; coins spent meanwhile must not unlock on credit.
  if (!canPayUnlock(f, getTotalCoin())) {
    // Brings the colours up to date at once, so the button greys instead of seeming to ignore the
    // tap.
    UpdateButtonValue();
    return;
  }

  TutorialTapCallBack();
  const engine::Ref<engine::ActionInterval> wobble = engine::Repeat::create(
      engine::Sequence::create(engine::RotateTo::create(kWobbleSeconds, 3), engine::RotateTo::create(kWobbleSeconds, -3)),
      kWobbles);
  // Parking the button ends the unlock for the purchase side too: StorePurchasePressed refuses
  // this floor until the lock has reached kParked, 1.4 seconds after the tap.
  button->runAction(engine::Sequence::create(
      wobble,
      engine::Spawn::create(engine::JumpBy::create(kFlightSeconds, {-500, 0}, 60, 1),
                            engine::RotateBy::create(kFlightSeconds, -90)),
      engine::CallFuncN::create([](engine::Node* node) { node->setPosition(screen_parts::kParked); })));

  if (f == 9) AchivmentAddOpen6thFloorOfFactory();
  if (f == 4) AchivmentAddOpen5thFloorOfFactory();
  if (f == 0) AchivmentAddOpen1stFloorOfFactory();
  TapSound();
  PurchaseButtonParticle(button->getParent(), button, PurchaseParticleKind::Coins, true);
  DECTotalCoin(getLockShuttorPrize(f));
  // The 1 is a step added to the count, not a new total; the order check above relies on the count
  // moving on by one floor for each unlock.
  setHowManyUnlockFactoryShuttor(1);
  FlyingObjectCome();
  // True only for the very first unlock. The lift waits 7 seconds, so floor 0 has begun its first
  // cycle, at 5.4 seconds, before the lift moves.
  if (getHowManyUnlockFactoryShuttor() == 1) {
    scheduleOnce([this](float) { LiftMovement(); }, kFirstLiftSeconds, "FirstLiftMovement");
  }

  runAction(engine::Sequence::create(engine::DelayTime::create(kDustDelaySeconds),
                                     engine::CallFunc::create([this, f] { FloorOpenTimeDustParticle(f); }),
                                     engine::DelayTime::create(kFirstCycleAfterDustSeconds),
                                     engine::CallFunc::create([this, f] { UpdateTimer(f); })));
  if (view.shutter) {
    // Rolls up from 1.2 to 1.6 seconds after the tap by shrinking only the height.
    view.shutter->runAction(engine::Sequence::create(engine::DelayTime::create(1.2), engine::ScaleTo::create(0.4, 1, 0),
                                                     engine::CallFunc::create([this, f] {
                                                       // The purchase button and badge were built below the
                                                       // shutter and rise only once it is open; raised
                                                       // earlier, they would show through it. The level
                                                       // card is left at its depth, as
                                                       // CreateFloorPurchaseParts does for open floors.
                                                       FloorUpgradeView& parts = floorUpgrades_[f];
                                                       if (parts.purchaseButton) parts.purchaseButton->setLocalZOrder(kOpenFloorPartsDepth);
                                                       if (parts.buyAmountBadge) parts.buyAmountBadge->setLocalZOrder(kOpenFloorPartsDepth);
                                                     })));
  }
  if (view.downSide) {
    view.downSide->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::FadeTo::create(0.4, 0)));
  }
  // The unlock has lowered the balance, so MAX amounts counted from the old one would be too high.
  BuyNextValueChange();
}

void Playarea::FloorOpenTimeDustParticle(int f) {
  if (f < 0 || f >= kFloorCount || !floorList_) return;
  const engine::Sprite* picture = floors_[f].picture.get();
  if (picture == nullptr) return;
  engine::Ref<engine::Sprite> broom = TPSprite::create("PA_Broom_1.png");
  broom->setPosition(picture->getPosition() + engine::Vec2{20, 30});
  floorList_->addChild(broom, kBroomDepth);
  // Left, right and left again, ending 180 to the left of the start. Removing the broom also takes
  // away the dust, which is its child and follows its sweeps.
  broom->runAction(engine::Sequence::create(
      engine::MoveBy::create(1, {-180, 0}), engine::DelayTime::create(0.5), engine::MoveBy::create(1, {180, 0}),
      engine::DelayTime::create(0.5), engine::MoveBy::create(1, {-180, 0}), engine::RemoveSelf::create()));
  engine::Ref<engine::ParticleSystem> dust = engine::ParticleSystem::create("DustParticle.plist");
  dust->setPosition(27, 23.72f);
  broom->addChild(dust, -1);
}
