// Production cycles: the countdown, the animation of one item through the machine, the stock it adds,
// and the two ways a cycle starts by hand or by a manager.
#include <cmath>
#include <limits>
#include <string>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_chain_helpers.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "ui/node_effects.h"
#include "ui/number_format.h"
#include "ui/screen_parts.h"
#include "ui/shared_animations.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"

namespace {

using playarea_chain::call;
using playarea_chain::playShared;
using playarea_chain::wait;

constexpr int kCountdownActionTag = 1031;
constexpr double kShortestCycleSeconds = 2;

bool validFloor(int f) { return f >= 0 && f < kFloorCount; }

// The saved production time, made safe to count: a value that is not a number would make the countdown
// undefined and one past the integer range would overflow it.
double productionSeconds(int f) {
  const double d = getDurationToMakeOneItem(f);
  if (std::isnan(d)) {
    engine::logWarning("playscreen",
                       engine::strprintf("floor %d: production time is not a number; using 2 s", f));
    return kShortestCycleSeconds;
  }
  constexpr double kLongest = std::numeric_limits<int>::max();
  if (d > kLongest) {
    engine::logWarning("playscreen",
                       engine::strprintf("floor %d: production time %g s is out of range", f, d));
    return kLongest;
  }
  return d;
}

}  // namespace

bool Playarea::isFloorProducing(int f) const { return validFloor(f) && floorProducing_[f]; }

bool Playarea::isFloorUnlocked(int f) const {
  if (!validFloor(f)) return false;
  if (const engine::Ref<engine::Button>& lock = floorLocks_[f].lockButton)
    return lock->getPositionX() == screen_parts::kParked.x;
  return f < getHowManyUnlockFactoryShuttor();
}

void Playarea::ShowFloorStock(int f) {
  ShowFittedText(floors_[f].stockLabel.get(), valueConverter(floorStock_[f], false));
}

void Playarea::UpdateTimer(int f) {
  if (!validFloor(f) || !floors_[f].picture) return;
  // Several roads lead here (a manager bought, a hurdle cleared, the end of a managed cycle, the first
  // cycle after an unlock); a second start would run two countdowns and two animations on one floor.
  if (floorProducing_[f]) return;
  floorProducing_[f] = true;
  FloorView& v = floors_[f];
  const int s = static_cast<int>(productionSeconds(f));
  countdownMinutes_[f] = s / 60;
  countdownSeconds_[f] = s % 60;

  v.productionBar->stopAllActions();
  v.productionBar->setPercentage(0);
  v.productionBar->runAction(engine::ProgressFromTo::create(s, 0, 100));
  // The button is shown exactly while the floor is open, unmanaged and idle.
  if (v.tapToStart) v.tapToStart->setVisible(false);
  GiftPackAniStart(f);

  v.timerLabel->stopActionByTag(kCountdownActionTag);
  CountdownTick(f);
  if (!floorProducing_[f]) return;
  engine::Action* countdown = v.timerLabel->runAction(engine::RepeatForever::create(
      engine::Sequence::create(wait(1), call([this, f] { CountdownTick(f); }))));
  countdown->setTag(kCountdownActionTag);
}

void Playarea::CountdownTick(int f) {
  FloorView& v = floors_[f];
  int& minutes = countdownMinutes_[f];
  int& seconds = countdownSeconds_[f];
  v.timerBack->setVisible(true);
  v.timerLabel->setString(clockText(0, minutes, seconds));
  if (minutes == 0 && seconds == 0) {
    EndProductionCycle(f);
    return;
  }
  if (minutes >= 1 && seconds == 0) {
    minutes -= 1;
    seconds = 59;
  } else {
    seconds -= 1;
  }
}

void Playarea::EndProductionCycle(int f) {
  FloorView& v = floors_[f];
  v.timerLabel->stopActionByTag(kCountdownActionTag);
  v.productionBar->stopAllActions();
  v.productionBar->setPercentage(0);
  floorProducing_[f] = false;
  if (isAutoCollectFactory(f)) {
    if (!hurdleOnFloor_[f]) UpdateTimer(f);
    v.tapToStart->setVisible(false);
  } else {
    v.tapToStart->setVisible(true);
    v.timerBack->setVisible(false);
  }
}

void Playarea::GiftPackAniStart(int f) {
  if (!validFloor(f) || !floors_[f].picture || !floorList_) return;
  FloorView& v = floors_[f];
  const engine::Vec2 floorAt = v.picture->getPosition();
  const double d = productionSeconds(f);

  v.worker->setAnimation(1, "Gift_Work", true);
  // Each cycle owns its item, finished gift and sparkle, so overlapping cycles of a managed floor
  // never share them.
  const engine::Ref<engine::Sprite> item =
      TPSprite::create(engine::strprintf("PAStoreImg_%d_%d.png", whichFactory, f));
  item->setPosition(floorAt.x - 268, floorAt.y);
  item->setScale(0.6f);
  item->setOpacity(0);
  floorList_->addChild(item, 16);
  const engine::Ref<engine::Sprite> gift = TPSprite::create("PA_GiftFinal.png");
  gift->setPosition(floorAt.x - 119, floorAt.y);
  gift->setVisible(false);
  floorList_->addChild(gift, 18);
  const engine::Ref<engine::Sprite> sparkle = TPSprite::create("PA_MergeEffect_1.png");
  sparkle->setPosition(item->getPosition());
  floorList_->addChild(sparkle, 16);
  if (MergeAnimMiddle)
    sparkle->runAction(engine::RepeatForever::create(engine::Animate::create(MergeAnimMiddle)));

  const engine::WeakRef<engine::Sprite> weakSparkle = sparkle;
  const engine::WeakRef<engine::Sprite> weakGift = gift;
  engine::Sprite* machine = v.machine.get();
  engine::Sprite* machineGift = v.machineGift.get();
  engine::SkeletonAnimation* worker = v.worker.get();
  engine::SkeletonAnimation* manager = v.manager.get();
  engine::Node* list = floorList_->getInnerContainer();
  const engine::Vec2 itemAt = item->getPosition();
  const auto giftPicture = [machineGift](const char* picture) {
    return call([machineGift, picture] { TPSprite::setTPTexture(machineGift, picture); });
  };
  const auto openClose = [machine] { return call([machine] { playShared(machine, MachineAnimOpenClose); }); };

  // The floor's nodes (machine, worker, ...) live as long as the floor list that holds this item, so
  // the item's chain may use them; the per-cycle pictures are reached through weak handles.
  item->runAction(engine::Sequence::create({
      wait(d - 1),
      call([weakSparkle, list, itemAt] {
        if (const engine::Ref<engine::Sprite> old = weakSparkle.lock()) old->removeFromParent();
        const engine::Ref<engine::Sprite> burst = TPSprite::create("PA_MergeEffect_1.png");
        burst->setPosition(itemAt);
        list->addChild(burst, 16);
        if (MergeAnim) {
          burst->runAction(
              engine::Sequence::create(engine::Animate::create(MergeAnim), engine::RemoveSelf::create()));
        } else {
          burst->removeFromParent();
        }
      }),
      engine::Spawn::create(engine::FadeTo::create(0.5, 255), engine::ScaleTo::create(0.5, 0.6f)),
      wait(0.1),
      call([worker, machineGift] {
        worker->setAnimation(1, "Idle_EB", true);
        machineGift->runAction(engine::FadeTo::create(0.5, 255));
      }),
      engine::JumpTo::create(0.4, {machineGift->getPositionX(), itemAt.y}, 40, 1),
      call([machine] { playShared(machine, MachineAnim); }),
      wait(0.24),
      openClose(),
      wait(0.16),
      giftPicture("PA_GiftAni2.png"),
      wait(0.16),
      openClose(),
      wait(0.16),
      giftPicture("PA_GiftAni3.png"),
      wait(0.16),
      openClose(),
      wait(0.16),
      call([this, f, machine, machineGift, manager, weakGift, itemNode = item.get()] {
        playShared(machine, MachineAnimREVERSE);
        TPSprite::setTPTexture(machineGift, "PA_GiftAni1.png");
        machineGift->setOpacity(0);
        itemNode->setOpacity(0);
        manager->setAnimation(0, engine::rand48() % 2 == 0 ? "Work2" : "Work", false);
        manager->addAnimation(0, "Idle_EB", true);
        const engine::Ref<engine::Sprite> finished = weakGift.lock();
        if (!finished) return;
        finished->setVisible(true);
        finished->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.6, {120, 0}), wait(0.1),
            engine::Spawn::create(engine::JumpBy::create(0.6, {140, 30}, 110, 1),
                                  engine::RotateBy::create(0.4, 90), engine::ScaleTo::create(0.6, 0.5f)),
            call([this, f] { StockStep(f); }), engine::RemoveSelf::create()));
      }),
      engine::RemoveSelf::create(),
  }));
}

void Playarea::StockStep(int f) {
  FloorView& v = floors_[f];
  StorageEffect(v.storage.get());
  const double reward = getPerItemFloorRewardPrize(f);
  // A reward that is not a number would travel through lift and trolley into the saved coins.
  if (!std::isfinite(reward)) {
    engine::logWarning("playscreen",
                       engine::strprintf("floor %d: reward per item is not a number; nothing added", f));
    return;
  }
  floorStock_[f] += reward;
  ShowFloorStock(f);
}

void Playarea::TapToStartPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended) return;
  int f = 0;
  while (f < kFloorCount && floors_[f].tapToStart.get() != sender) ++f;
  if (f == kFloorCount) return;
  const engine::Button& button = *floors_[f].tapToStart;
  if (button.getOpacity() != 255 || !button.isVisible()) return;
  if (!isFloorUnlocked(f) || hurdleOnFloor_[f]) return;
  TutorialTapCallBack();
  TapSound();
  UpdateTimer(f);
  floors_[f].tapToStart->setVisible(false);
}

void Playarea::AutoCollectCallBack(int f) {
  if (!validFloor(f)) return;
  setAutoCollectFactory(f, true);
  const engine::Ref<engine::Button>& button = floors_[f].tapToStart;
  if (!button || !button->isVisible()) return;
  if (f >= getHowManyUnlockFactoryShuttor() || hurdleOnFloor_[f]) return;
  UpdateTimer(f);
  button->setVisible(false);
}
