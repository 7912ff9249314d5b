// Santa and the trolley: the chain that walks between the basement and Santa, takes the basement load
// up to the storage capacity and turns it into coins 3 s after reaching Santa.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_chain_helpers.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "ui/node_effects.h"
#include "ui/shared_animations.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using playarea_chain::call;
using playarea_chain::wait;

// Runs the trolley's endless round between the basement and Santa. Each leg is a walk, an arrival
// callback, a stay and a departure callback, and the departure calls TrollyMovement again for the
// way back. The trolley's tag decides the direction, so it has to be set before that call. The
// load moves from basementLoad_ to trolleyLoad_ on arrival in the basement and becomes coins only
// in TrolleyDeliver. The gift boxes are a separate show counted by pumpedBoxes_ and do not affect
// the amounts.
constexpr double kWalkSeconds = 2;
constexpr double kStaySeconds = 3;
constexpr float kTrolleyY = 120;
// This and the two offsets below are measured from the floors' centre x, not from the screen edge.
constexpr float kTrolleyStartFromX = -120;
constexpr float kSantaFromX = -180;
constexpr float kBasementFromX = 140;
constexpr float kWorkerScale = 0.48f;
constexpr int kPumpedPerVisit = 3;
constexpr double kPipeFrameSeconds = 1.0 / 15;
constexpr double kPipeFrames = 10;
constexpr double kHandOverSeconds = 0.25;
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// One run of the pump animation; its length alone when the start-up code has not built it.
engine::Ref<engine::ActionInterval> pumpOnce() {
  // Falling back to a plain wait keeps the box drops spaced out when there is no animation to
  // play.
  if (PIPEAni) return engine::Animate::create(PIPEAni);
  return wait(kPipeFrames * kPipeFrameSeconds);
}

}  // namespace

// Needs floorList_ to exist, as everything here is attached to it without a check. TrollyMovement
// starts the walk; this only builds the pieces.
void Playarea::CreateSantaAndTrolley() {
  santa_ = engine::SkeletonAnimation::createWithJsonFile("Santa.json", "Santa.atlas");
  santa_->setPosition(52, 145);
  santa_->setScale(0.6f);
  santa_->setAnimation(0, "Idle_EB", true);
  floorList_->addChild(santa_);
  santaBag_ = TPSprite::create("PA_SantaBag.png");
  santaBag_->setPosition(118, 172);
  floorList_->addChild(santaBag_);
  coinParticle_ = engine::ParticleSystem::create("CoinFallenParticle.plist");
  const engine::Size bag = santaBag_->getContentSize();
  coinParticle_->setPosition(bag.width / 2, bag.height / 2);
  santaBag_->addChild(coinParticle_, 100);
  coinParticle_->stopSystem();

  const float x = engine::Director::instance().getWinSize().width / 2;
  trolley_ = TPSprite::create("PATrolly.png");
  trolley_->setOpacity(0);
  trolley_->setPosition(x + kTrolleyStartFromX, kTrolleyY);
  floorList_->addChild(trolley_);
  trolleyWorker_ = engine::SkeletonAnimation::createWithJsonFile("Side Worker1.json", "Side Worker1.atlas");
  trolleyWorker_->setAnimation(0, "Idle", true);
  trolleyWorker_->setScale(kWorkerScale);
  trolleyWorker_->setPosition(-8, 2);
  // The trolley begins empty; the GB slots are shown one at a time as boxes land.
  HideSlotSubStr(trolleyWorker_.get(), "GB");
  trolleyWorker_->setSkin("Skin1");
  trolley_->addChild(trolleyWorker_);
  prizeBalloon_ = TPSprite::create("TrollyPrize_Popup.png");
  prizeBalloon_->setPosition(23, 29);
  prizeBalloon_->setVisible(false);
  trolley_->addChild(prizeBalloon_);
  const engine::Size balloon = prizeBalloon_->getContentSize();
  // The text is only a starting value; the first stop in the basement replaces it with the real
  // load.
  trolleyLoadLabel_ =
      LabelCreate(prizeBalloon_.get(), "500 M", "OtherFontBold.ttf", {balloon.width / 2, balloon.height / 2},
                  75, {55, 26}, engine::Label::Overflow::Shrink, engine::TextHAlign::Center,
                  engine::TextVAlign::Center, kWhite, true);
  trolleyLoadLabel_->enableOutline({0, 0, 0, 255}, 2);
}

// One leg is 2 s of walking and 3 s of standing, so a full round takes 10 s. Any tag other than
// kTrolleyLoadedTag sends the trolley to the basement, which makes that the first leg.
void Playarea::TrollyMovement() {
  if (!trolley_) return;
  // The floors' x: after the tablet shift it is no longer half the window width.
  const float floorsX = floors_[0].picture ? floors_[0].picture->getPositionX()
                                           : engine::Director::instance().getWinSize().width / 2;
  const float y = trolley_->getPositionY();
  const bool loaded = trolley_->getTag() == kTrolleyLoadedTag;
  if (loaded) prizeBalloon_->setVisible(true);
  trolleyWorker_->setPosition(loaded ? 72 : -8, 2);
  // A negative x scale mirrors the worker to face the walking direction, and the x of 72 instead
  // of -8 puts him on the other side of the trolley.
  trolleyWorker_->setScale(loaded ? -kWorkerScale : kWorkerScale, kWorkerScale);
  trolleyWorker_->setAnimation(0, "Walk", true);
  PlaySFX("trolley move.mp3");
  if (loaded) {
    trolley_->runAction(
        engine::Sequence::create(engine::MoveTo::create(kWalkSeconds, {floorsX + kSantaFromX, y}),
                                 call([this] { TrollyAriveAtSantaCharacter(); }), wait(kStaySeconds),
                                 call([this] { TrolleyDeliver(); })));
  } else {
    trolley_->runAction(
        engine::Sequence::create(engine::MoveTo::create(kWalkSeconds, {floorsX + kBasementFromX, y}),
                                 call([this] { TrolleyArriveAtBasement(); }), wait(kStaySeconds),
                                 call([this] { TrolleyLeaveBasement(); })));
  }
}

// Takes no more than the storage capacity and leaves the rest for the next round: with 500 waiting
// and room for 300, the trolley takes 300 and 200 stay. An empty basement skips the pump show, but
// the trolley still waits and walks back with nothing.
void Playarea::TrolleyArriveAtBasement() {
  trolleyWorker_->setAnimation(0, "Idle", true);
  if (basementLoad_ > 0) {
    TrollyAriveAtBasementLift();
    const double capacity = SafeCapacity(get_TotalTransportation_StorageCapacity(), "storage");
    const double taken = std::min(basementLoad_, capacity);
    if (basementLoad_ > capacity) engine::logInfo("playscreen", "Trolly Capacity Full");
    // Adds to the load instead of setting it, which relies on TrolleyDeliver having put it back to
    // zero.
    trolleyLoad_ += taken;
    basementLoad_ -= taken;
    ShowBasementFill();
    ShowFittedText(basementLoadLabel_.get(), valueConverter(basementLoad_, false));
  }
  ShowFittedText(trolleyLoadLabel_.get(), valueConverter(trolleyLoad_, false));
}

void Playarea::TrollyAriveAtBasementLift() {
  // Set before the duration is read, because the duration depends on the frame delay.
  if (PIPEAni) PIPEAni->setDelayPerFrame(kPipeFrameSeconds);
  const double pumpSeconds = PIPEAni ? PIPEAni->getDuration() : kPipeFrames * kPipeFrameSeconds;
  trolleyWorker_->setAnimation(0, "Gift_Drop", true);

  engine::Sprite* pump = pump_.get();
  // Drops one box: it waits for 70 % of a pump run, then falls and turns upright. Only after
  // landing does it raise the counter and show the matching slot, so the first box fills GB1.
  const auto drop = [this, pump, pumpSeconds] {
    engine::Ref<engine::Sprite> box = TPSprite::create("PA_GiftFinal2.png");
    box->setPosition(38.5f, 46);
    box->setRotation(90);
    box->setScale(0.7f);
    pump->addChild(box, -1);
    box->runAction(engine::Sequence::create(
        wait(pumpSeconds * 0.7), call([] { PlaySFX("box drop in trolley.mp3"); }),
        engine::Spawn::create(engine::MoveBy::create(0.3, {0, -140}), engine::RotateTo::create(0.45, 0)),
        call([this] {
          ++pumpedBoxes_;
          ShowSlot(trolleyWorker_.get(), engine::strprintf("GB%d", pumpedBoxes_));
        }),
        engine::RemoveSelf::create()));
  };
  // Drops and pump runs alternate. With runs of 0.67 s the third box starts at about 1.63 s and
  // lands at about 2.55 s, inside the 3 s stay.
  std::vector<engine::Ref<engine::ActionInterval>> steps{wait(0.3)};
  for (int i = 0; i < kPumpedPerVisit; ++i) {
    steps.push_back(call(drop));
    steps.push_back(pumpOnce());
  }
  pump_->runAction(engine::Sequence::create(std::move(steps)));

  // Each waiting box is swapped for a blank one that slides up out of the basement. The old
  // sprites can be detached inside the loop because the vector still holds them until it is
  // cleared.
  for (const engine::Ref<engine::Sprite>& old : basementBoxes_) {
    old->stopAllActions();
    engine::Ref<engine::Sprite> leaving = TPSprite::create("PA_GiftFinalBlank.png");
    leaving->setPosition(old->getPosition());
    basementClip_->addChild(leaving);
    leaving->runAction(engine::MoveBy::create(0.5, {0, 150}));
    basementBoxesLeaving_.push_back(leaving);
    old->removeFromParent();
  }
  basementBoxes_.clear();
}

void Playarea::TrolleyLeaveBasement() {
  // Set first, since TrollyMovement reads the tag to choose the way to Santa and to show the
  // balloon.
  trolley_->setTag(kTrolleyLoadedTag);
  TrollyMovement();
  // Their 0.5 s slide ended long before the 3 s stay did, so they can be removed without a visible
  // break.
  for (const engine::Ref<engine::Sprite>& box : basementBoxesLeaving_) box->removeFromParent();
  basementBoxesLeaving_.clear();
}

void Playarea::TrollyAriveAtSantaCharacter() {
  trolleyWorker_->setAnimation(0, "Idle", true);
  // The chains below are built for this fixed count; the member itself goes back to zero only when
  // the last box is handed over.
  const int boxes = pumpedBoxes_;
  if (boxes == 0) return;
  engine::SkeletonAnimation* worker = trolleyWorker_.get();
  engine::Sprite* trolley = trolley_.get();
  for (int i = 0; i < boxes; ++i) {
    // Each slot is hidden at the moment its flying box appears. For three boxes that is at 0.2,
    // 0.45 and 0.7 s, and Santa cheers at 0.95 s, well before the coins arrive at 3 s.
    worker->runAction(engine::Sequence::create(wait(0.2 + kHandOverSeconds * i), call([worker, i] {
                                                 HideSlot(worker, engine::strprintf("GB%d", i + 1));
                                               })));
  }
  const auto handOver = [trolley] {
    const engine::Size size = trolley->getContentSize();
    engine::Ref<engine::Sprite> box = TPSprite::create("PA_GiftFinal2.png");
    box->setPosition(size.width / 2 - 20, size.height / 2 + 44);
    box->setScale(0.8f);
    trolley->addChild(box, -1);
    box->runAction(engine::Sequence::create(engine::JumpBy::create(kHandOverSeconds, {0, 40}, 20, 1),
                                            engine::RemoveSelf::create()));
  };
  std::vector<engine::Ref<engine::ActionInterval>> steps{wait(0.2)};
  for (int i = 0; i < boxes; ++i) {
    steps.push_back(call(handOver));
    steps.push_back(wait(kHandOverSeconds));
  }
  steps.push_back(call([this] {
    pumpedBoxes_ = 0;
    HideSlotSubStr(trolleyWorker_.get(), "GB");
    // Plays the cheer once, with the idle loop queued behind it.
    santa_->setAnimation(0, "Hurray", false);
    santa_->addAnimation(0, "Idle_EB", true);
    coinParticle_->resetSystem();
  }));
  runAction(engine::Sequence::create(std::move(steps)));
}

void Playarea::TrolleyDeliver() {
  const double load = trolleyLoad_;
  // The coins first: the MAX amounts recomputed afterwards must see them.
  INCTotalCoin(load);
  // An empty trolley leaves the coin total as it was, so the recomputation is skipped.
  if (load != 0) BuyNextValueChange();
  // Must be cleared before the next basement stop, or the same load would be paid again.
  trolleyLoad_ = 0;
  prizeBalloon_->setVisible(false);
  ShowFittedText(trolleyLoadLabel_.get(), valueConverter(trolleyLoad_, false));
  // Replaces the loaded tag so that the next leg leads back to the basement; this call closes the
  // loop.
  trolley_->setTag(kTrolleyDeliveredTag);
  TrollyMovement();
}
