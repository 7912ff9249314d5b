// The lift: its shaft, cabin and basement store, and the chain that climbs through the open floors,
// takes their stock up to the lift capacity and empties it into the basement.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "engine/virtual_time.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_chain_helpers.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/shared_animations.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using playarea_chain::call;
using playarea_chain::exactSeconds;
using playarea_chain::playShared;
using playarea_chain::wait;

// Builds the lift and keeps it running as a chain of cabin actions. LiftMovement climbs one floor
// at a time, counting in liftVisited_; LiftAriveAtFloor brings stock aboard through LiftTakeStock;
// LiftGoDown returns to the basement, has LiftUnload move liftLoad_ into basementLoad_, resets the
// trip and calls LiftMovement again. The next step is started from the end of the cabin's current
// sequence, so stopping the cabin's actions stops the chain. The loads are plain numbers; boxes
// and fill pictures merely show them.
constexpr float kShaftX = 573;
constexpr float kShaftBottom = 260;
constexpr engine::Vec2 kCabinAt{572, 540};
constexpr float kBasementStopY = 540;
constexpr float kFirstFloorStopY = 860;
constexpr float kFloorStopSpacing = 299;
constexpr engine::Vec2 kBasementAt{576, 296};
constexpr engine::Vec2 kLiftClipAt{64, 113.5f};
constexpr std::size_t kBasementPileLimit = 11;
constexpr double kDoorToUnloadSeconds = 0.2;
constexpr double kBoxSlideSeconds = 0.25;
// Must stay shorter than the 0.75-second stop: LiftTakeStock sets liftFull_ after this delay, and
// LiftMovement reads it when the stop ends.
constexpr double kTransferDelaySeconds = 0.4;
constexpr double kFillFadeSeconds = 0.3;
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// Waiting place of box i, left of the clip's centre; GiftAddInLift slides it 200 to the right, to
// x 61. Box 2 waits at height 82.5.
engine::Vec2 parkedBoxAt(int i) { return {-139, 62.5f + 10 * static_cast<float>(i)}; }

// Fill picture of a store from its load in percent of the lift capacity.
int fillStep(float percent) {
  // 80 percent still shows picture 3, and 81 shows 4. The result is never 0, so a caller that
  // wants the empty picture must choose it itself.
  if (percent >= 100) return 5;
  if (percent > 80) return 4;
  if (percent > 60) return 3;
  if (percent > 40) return 2;
  return 1;
}

float percentOf(double load, double capacity) {
  // An empty capacity holds nothing: any load on it is full. A tiny one must not overflow the float.
  const double exact = capacity > 0 ? load * 100 / capacity : (load > 0 ? 100 : 0);
  const float percent = static_cast<float>(std::clamp(exact, 0.0, static_cast<double>(FLT_MAX)));
  engine::logInfo("playscreen",
                  engine::strprintf("Percentage Of Buchof capacity %f", static_cast<double>(percent)));
  return percent;
}

}  // namespace

// Negative and NaN capacities become 0, while 0 and infinity pass unchanged. The warning comes
// once, whichever capacity was bad first, because the lift asks again on every trip.
double Playarea::SafeCapacity(double capacity, const char* what) {
  if (!std::isnan(capacity) && capacity >= 0) return capacity;
  // A negative capacity would make stock out of nothing and send negative loads to the coins.
  if (!badCapacityReported_) {
    badCapacityReported_ = true;
    engine::logWarning("playscreen",
                       engine::strprintf("%s capacity %g is not usable; nothing is carried", what, capacity));
  }
  return 0;
}

void Playarea::CreateLiftAndTrolley() {
  float shaftY = kShaftBottom;
  for (const char* picture : {"PA_Lift.png", "PA_Lift.png", "PA_Lift1.png"}) {
    engine::Ref<engine::Sprite> shaft = TPSprite::create(picture);
    shaft->setAnchorPoint({0.5f, 0});
    shaft->setPosition(kShaftX, shaftY);
    floorList_->addChild(shaft, 30);
    shaftY += shaft->getContentSize().height;
  }

  liftCabin_ = TPSprite::create("PA_LiftUse1.png");
  liftCabin_->setPosition(kCabinAt);
  floorList_->addChild(liftCabin_, 33);
  const engine::Size cabin = liftCabin_->getContentSize();
  engine::Ref<engine::Sprite> stencil = TPSprite::create("ForLiftClipping.png");
  stencil->setPosition(kLiftClipAt);
  stencil->setVisible(false);
  liftClip_ = engine::ClippingNode::create(stencil);
  // Fill and boxes go into the clip and show only where the stencil lets them; door and worker are
  // added to the cabin later and draw in front.
  liftCabin_->addChild(liftClip_);
  liftFill_ = TPSprite::create("Ani_GiftInsideLift_0.png");
  liftFill_->setPosition(kLiftClipAt);
  liftClip_->addChild(liftFill_);
  for (int i = 0; i < kLiftBoxCount; ++i) {
    liftBoxes_[i] = TPSprite::create("PA_GiftFinal2.png");
    liftBoxes_[i]->setPosition(parkedBoxAt(i));
    liftClip_->addChild(liftBoxes_[i]);
  }
  liftDoor_ = TPSprite::create("PA_LiftOpenAni_0.png");
  liftDoor_->setPosition(62, 49.5f);
  liftCabin_->addChild(liftDoor_);
  liftWorker_ = engine::SkeletonAnimation::createWithJsonFile("Worker1.json", "Worker1.atlas");
  liftWorker_->setPosition(64, 38.5f);
  liftWorker_->setScale(0.38f);
  liftWorker_->setAnimation(0, "Idle_EB", true);
  liftWorker_->setSkin("Skin1");
  liftCabin_->addChild(liftWorker_);
  engine::Ref<engine::Sprite> coinPanel = TPSprite::create("PALiftCoinPanel.png");
  const engine::Size panel = coinPanel->getContentSize();
  coinPanel->setPosition(cabin.width / 2, cabin.height + panel.height / 2);
  liftCabin_->addChild(coinPanel);
  liftLoadLabel_ =
      LabelCreate(coinPanel.get(), valueConverter(liftLoad_, false), "OtherFontBold.ttf",
                  {panel.width / 2, panel.height / 2}, 30, {52, 24}, engine::Label::Overflow::Shrink,
                  engine::TextHAlign::Center, engine::TextVAlign::Center, kWhite, true);

  basement_ = TPSprite::create("PA_LiftStableDownSide.png");
  basement_->setPosition(kBasementAt);
  floorList_->addChild(basement_, 33);
  const engine::Size store = basement_->getContentSize();
  basementLoadLabel_ =
      LabelCreate(basement_.get(), valueConverter(basementLoad_, false), "OtherFontBold.ttf",
                  {store.width / 2, store.height - 20}, 30, {55, 27}, engine::Label::Overflow::Shrink,
                  engine::TextHAlign::Center, engine::TextVAlign::Center, kWhite, true);
  pump_ = TPSprite::create("PAPump.png");
  pump_->setPosition(-37.5f, 196.5f);
  basement_->addChild(pump_);
  engine::Ref<engine::Sprite> basementStencil = TPSprite::create("BasementLiftStorage.png");
  basementStencil->setPosition(store.width / 2, store.height / 2);
  basementClip_ = engine::ClippingNode::create(basementStencil);
  basement_->addChild(basementClip_);
  basementFill_ = TPSprite::create("Ani_GiftInsideBasementLift_0.png");
  basementFill_->setPosition(store.width / 2, store.height / 2);
  basementClip_->addChild(basementFill_);
  basementManager_ = engine::SkeletonAnimation::createWithJsonFile("Manager1.json", "Manager1.atlas");
  basementManager_->setScale(0.38f);
  basementManager_->setTimeScale(0.7f);
  basementManager_->setAnimation(0, "Idle_EB", true);
  basementManager_->setSkin("Skin1");
  basementManager_->setPosition(store.width / 2, 10);
  basement_->addChild(basementManager_);

  CreateSantaAndTrolley();
}

// Takes one step of the trip. With liftVisited_ at 2 the cabin rises to 860 + 2 * 299 = 1458, the
// third floor, and the arrival raises the count to 3. Once the open floors are done or the lift is
// full, it goes down instead.
void Playarea::LiftMovement() {
  if (!liftCabin_) return;
  const int open = getHowManyUnlockFactoryShuttor();
  if (open < liftVisited_) return;
  liftStopSeconds_ = 0.75f;
  if (liftVisited_ == open || liftFull_) {
    // Cleared before the way down, or the next trip would turn round before its first floor.
    liftFull_ = false;
    LiftGoDown();
  } else {
    const double speed = exactSeconds(getLiftSpeed());
    const float stopY = kFirstFloorStopY + kFloorStopSpacing * static_cast<float>(liftVisited_);
    liftCabin_->runAction(engine::Sequence::create(
        engine::MoveTo::create(speed, {liftCabin_->getPositionX(), stopY}), call([this] {
          ++liftVisited_;
          LiftAriveAtFloor(liftVisited_);
        }),
        wait(exactSeconds(liftStopSeconds_)), call([this] { LiftMovement(); })));
  }
  // The saved Bool kTrolleyMovement is written as before, but an earlier play screen alive during the
  // scene fade, or a process killed after the write, can leave it consumed; the member decides.
  if (!trolleyRunning_) {
    trolleyRunning_ = true;
    engine::store().setBool(state_keys::kTrolleyMovement, false);
    engine::store().flush();
    TrollyMovement();
  }
}

// Travel time grows with the floors climbed: at 2 seconds a floor, coming back from the third
// takes 6. The door opens first, the load goes out 0.2 seconds later, and the trip is reset after
// the stop.
void Playarea::LiftGoDown() {
  const double speed = exactSeconds(getLiftSpeed());
  const double stop = exactSeconds(liftStopSeconds_);
  liftCabin_->runAction(engine::Sequence::create(
      engine::MoveTo::create(speed * liftVisited_, {liftCabin_->getPositionX(), kBasementStopY}),
      call([this] { playShared(liftDoor_.get(), LIFTOpenAni); }), wait(kDoorToUnloadSeconds),
      call([this] { LiftUnload(); }), wait(stop), call([this] {
        playShared(liftDoor_.get(), LIFTOpenAniREVERSE);
        // Parks the boxes while liftBoxCount_ still tells how many were used, and stops leftover
        // slides that would push them off their places.
        for (int i = 0; i < liftBoxCount_ && i < kLiftBoxCount; ++i) {
          liftBoxes_[i]->stopAllActions();
          liftBoxes_[i]->setOpacity(255);
          liftBoxes_[i]->setPosition(parkedBoxAt(i));
        }
        // Back to zero before LiftMovement reads it, or the next trip would not begin at the first
        // floor.
        liftVisited_ = 0;
        liftBoxCount_ = 0;
        LiftMovement();
        PlaySFX("lift go up.mp3");
      })));
}

// n counts floors from 1, floorStock_ from 0. An empty floor gives no box and no transfer, yet the
// cabin waits out its stop there.
void Playarea::LiftAriveAtFloor(int n) {
  const int f = n - 1;
  if (f < 0 || f >= kFloorCount) return;
  if (floorStock_[f] == 0) return;
  GiftAddInLift(n, floorStock_[f]);
  StorageEffect(floors_[f].storage.get());
  // Runs beside the climbing sequence on the same cabin. The amount is read when the delay ends,
  // so stock made in those 0.4 seconds comes along.
  liftCabin_->runAction(
      engine::Sequence::create(wait(kTransferDelaySeconds), call([this, f] { LiftTakeStock(f); })));
}

// Shows one box per pick-up whatever the amount, so neither parameter is used. Once kLiftBoxCount
// boxes are in, only the sound plays.
void Playarea::GiftAddInLift(int, double) {
  PlaySFX("box collect lift.mp3");
  if (liftBoxCount_ >= kLiftBoxCount) return;
  engine::Sprite& box = *liftBoxes_[liftBoxCount_];
  // 254 looks the same as 255 but marks the box as carried: LiftUnload drops only boxes with this
  // exact opacity.
  box.setOpacity(254);
  box.runAction(engine::MoveBy::create(kBoxSlideSeconds, {200, 0}));
  ++liftBoxCount_;
}

void Playarea::LiftTakeStock(int f) {
  const double capacity = SafeCapacity(get_TotalTransportation_LiftCapacity(), "lift");
  liftLoad_ += floorStock_[f];
  // With a capacity of 100, a load of 70 and 50 on the floor, 20 stay behind and the lift is full.
  // A load of exactly 100 does not set liftFull_, so the cabin climbs on and leaves the next
  // floor's stock where it is.
  if (liftLoad_ > capacity) {
    floorStock_[f] = liftLoad_ - capacity;
    liftLoad_ = capacity;
    liftFull_ = true;
    engine::logInfo("playscreen", "Lift Capacity Full");
  } else {
    floorStock_[f] = 0;
  }
  const float percent = percentOf(liftLoad_, capacity);
  liftFill_->runAction(engine::FadeTo::create(kFillFadeSeconds, 250));
  TPSprite::setTPTexture(liftFill_.get(), engine::strprintf("Ani_GiftInsideLift_%d.png", fillStep(percent)));
  ShowFittedText(liftLoadLabel_.get(), valueConverter(liftLoad_, false));
  ShowFloorStock(f);
}

void Playarea::LiftUnload() {
  // A stop of 0.75 seconds leaves 0.45 for the slide; a stop under 0.3 would make it negative.
  // Basement boxes wait 0.3 seconds first and so land as the stop ends.
  const double slide = exactSeconds(liftStopSeconds_) - 0.3;
  for (int i = 0; i < liftBoxCount_ && i < kLiftBoxCount; ++i) {
    engine::Sprite& carried = *liftBoxes_[i];
    if (carried.getOpacity() != 254) continue;
    // The drop grows with the box's place in the stack, so the carried boxes all sink to height
    // 22.5.
    carried.runAction(engine::MoveBy::create(slide, {0, -40 - 10 * static_cast<float>(i)}));
    // The pile stops growing at eleven boxes; the load is still added in full below.
    if (basementBoxes_.size() >= kBasementPileLimit) continue;
    engine::Ref<engine::Sprite> box = TPSprite::create("PA_GiftFinalBlank.png");
    basementBoxes_.push_back(box);
    const float m = static_cast<float>(basementBoxes_.size());
    box->setPosition(70, 202 + 10 * m);
    basementClip_->addChild(box);
    box->runAction(engine::Sequence::create(wait(0.3), engine::MoveTo::create(slide, {70, 82 + 10 * m})));
  }
  if (!basementBoxes_.empty()) PlaySFX("box drop in lift.mp3");
  basementLoad_ += liftLoad_;
  ShowFittedText(basementLoadLabel_.get(), valueConverter(basementLoad_, false));
  // The number drops to zero at once, but the picture fades first; its reset waits until the fade
  // has hidden it.
  liftLoad_ = 0;
  ShowFittedText(liftLoadLabel_.get(), valueConverter(liftLoad_, false));
  engine::Sprite* fill = liftFill_.get();
  liftFill_->runAction(engine::Sequence::create(
      engine::FadeTo::create(kFillFadeSeconds, 0), call([this] { ShowBasementFill(); }),
      call([fill] { TPSprite::setTPTexture(fill, "Ani_GiftInsideLift_0.png"); })));
}

void Playarea::ShowBasementFill() {
  const double capacity = SafeCapacity(get_TotalTransportation_LiftCapacity(), "lift");
  const float percent = percentOf(basementLoad_, capacity);
  // The scale is the lift's capacity, not one of the basement's own: 250 in store against a lift
  // of 100 is 250 percent and shows picture 5.
  const int step = percent == 0 || basementLoad_ == 0 ? 0 : fillStep(percent);
  TPSprite::setTPTexture(basementFill_.get(), engine::strprintf("Ani_GiftInsideBasementLift_%d.png", step));
}
