// The ATM and daily-mission buttons on the ground floor: the ATM cooldown, the two openers and the
// 2-second mission tick that feeds the manager, floor-upgrade and earn-coins missions.
#include <string>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

constexpr int kAtmCooldownSeconds = 300;
constexpr float kMissionTickSeconds = 2;


// Whole seconds of the ATM cooldown still to run: 0 once the timer shows more than 299 s.
int atmRemainingSeconds() {
  const int elapsed = static_cast<int>(getSavedTimeINTotalSecForBooster(Playarea::kAtmTimerSlot));
  return elapsed > kAtmCooldownSeconds - 1 ? 0 : kAtmCooldownSeconds - elapsed;
}

engine::Ref<engine::Button> stateButton(std::string_view picture, engine::Vec2 at, int tag) {
  engine::Ref<engine::Button> button = engine::Button::create(picture, picture, picture);
  button->setPosition(at);
  button->setTag(tag);
  return button;
}

engine::Ref<engine::ParticleSystem> centredParticle(engine::Node* host) {
  engine::Ref<engine::ParticleSystem> particle = engine::ParticleSystem::create("DailyMissionpar_3.plist");
  const engine::Size size = host->getContentSize();
  particle->setPosition(size.width / 2, size.height / 2);
  host->addChild(particle, 10);
  return particle;
}

}  // namespace

void Playarea::ATM_MissionButtonCreate() {
  if (!floorList_) {
    engine::logWarning("playscreen", "ATM and mission buttons need the floor list; not built");
    return;
  }
  const auto listener = [this](engine::Widget* sender, TouchType type) { ATM_MissionButtonPressed(sender, type); };

  atmButton_ = stateButton("PA_ButtonATM.png", {380, 547.5f}, kAtmButtonTag);
  atmButton_->addTouchEventListener(listener);
  floorList_->addChild(atmButton_);
  const engine::Size atmSize = atmButton_->getContentSize();
  atmOverlay_ = TPSprite::create("PA_ButtonATMTransparent.png");
  atmOverlay_->setPosition(atmSize.width / 2, atmSize.height / 2);
  atmOverlay_->setVisible(false);
  atmButton_->addChild(atmOverlay_);
  const engine::Size overlaySize = atmOverlay_->getContentSize();
  atmLabel_ =
      LabelCreate(atmOverlay_.get(), "5:00", "OtherFontBold.ttf", screen_parts::centreOf(*atmOverlay_), 50,
                  {overlaySize.width - 10, 40}, engine::Label::Overflow::Shrink, engine::TextHAlign::Center,
                  engine::TextVAlign::Center, {255, 255, 255, 255}, true);
  atmGlow_ = centredParticle(atmButton_.get());
  atmGlow_->setVisible(false);

  missionButton_ = stateButton("PA_ButtonDailyMission.png", {130, 547.5f}, kMissionButtonTag);
  missionButton_->addTouchEventListener(listener);
  floorList_->addChild(missionButton_);
  const engine::Size missionSize = missionButton_->getContentSize();
  missionExclamation_ = TPSprite::create("PA_ButtonExc.png");
  missionExclamation_->setAnchorPoint({0.5f, 0});
  missionExclamation_->setPosition(75, 83);
  missionButton_->addChild(missionExclamation_);
  ScaleInOutEffect(missionExclamation_.get());
  missionTick_ = TPSprite::create("DailyBonusBoxRight.png");
  missionTick_->setPosition(missionSize.width / 2, missionSize.height / 2);
  missionTick_->setVisible(false);
  missionButton_->addChild(missionTick_);
  ScaleInOutEffect(missionTick_.get());
  missionParticle_ = centredParticle(missionButton_.get());
  missionParticle_->setVisible(false);

  UpdateTimerATM();
  MissionTick();
  missionButton_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kMissionTickSeconds), engine::CallFunc::create([this] { MissionTick(); }))));
}

void Playarea::UpdateTimerATM() {
  if (!atmButton_ || !isTimerShow(kAtmTimerSlot)) return;
  // A second refresh (after a return from the background, or a new restart) replaces the running tick.
  atmLabel_->stopAllActions();
  const int remaining = atmRemainingSeconds();
  if (remaining == 0) {
    AtmReady();
    return;
  }
  atmGlow_->setVisible(false);
  atmButton_->setOpacity(150);
  atmOverlay_->setVisible(true);
  atmMinutes_ = remaining / 60;
  atmSeconds_ = remaining % 60;
  atmLabel_->setString(engine::strprintf("%.2d:%.2d", atmMinutes_, atmSeconds_));
  atmLabel_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(1), engine::CallFunc::create([this] { AtmTick(); }))));
}

void Playarea::AtmTick() {
  // The tick shows the pair before stepping it, so the starting value stays for 2 s and the button is
  // ready one second after the pair reached zero.
  atmLabel_->setString(engine::strprintf("%.2d:%.2d", atmMinutes_, atmSeconds_));
  if (atmMinutes_ == 0 && atmSeconds_ == 0) {
    AtmReady();
    return;
  }
  // Action time stands still while the engine is paused, so the step reads the saved timer again
  // instead of counting down on its own.
  const int remaining = atmRemainingSeconds();
  atmMinutes_ = remaining / 60;
  atmSeconds_ = remaining % 60;
}

void Playarea::AtmReady() {
  atmMinutes_ = 0;
  atmSeconds_ = 0;
  setTimerShow(kAtmTimerSlot, false);
  atmLabel_->stopAllActions();
  atmOverlay_->setVisible(false);
  atmGlow_->setVisible(true);
  atmButton_->setOpacity(255);
  atmButton_->setEnabled(true);
}

void Playarea::ATM_MissionButtonPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr) return;
  if (sender == atmButton_.get()) {
    if (atmButton_->getNumberOfRunningActions() > 0) return;
    if (atmButton_->getOpacity() != 255) {
      TapSound();
      VibrateImage(atmButton_.get(), 3, 3);
      return;
    }
    TapEffect(atmButton_.get());
    TapSound();
    RemoveOpenPopups();
    AddPopup(PlayareaPopup::ATMPopup, kPopupDepth, TAGPopup);
  } else if (sender == missionButton_.get()) {
    TapEffect(missionButton_.get());
    TapSound();
    RemoveOpenPopups();
    AddPopup(PlayareaPopup::DailyMissionPopup, kPopupDepth, TAGPopup);
  }
}

void Playarea::MissionTick() {
  // The counters and the mission move together and reach the disk with the next flush (the play time's,
  // a second later at most): a crash before it loses them together with the last-seen balances they
  // count from, so the next tick counts the same rise again.
  engine::StoreUnit unit(engine::store(), engine::UnitCommit::WithNextFlush);
  AchivmentAddMakeCoins();
  AchivmentAddGainPrestigePoints();
  // A stored category that names none counts nothing, as Count.
  switch (getMissionCurrent_Category().value_or(MissionCategory::Count)) {
    case MissionCategory::EarnCoins:
      if (getMissionProgress(MissionCategory::EarnCoins) < 100) {
        const double coins = getTotalCoin();
        const double delta = coins - getMissionLastMonearn();
        if (delta > 0) {
          setMissionLastMonearn(coins);
          addMissionProgress(MissionCategory::EarnCoins, delta);
        } else if (delta < 0) {
          // Follow the balance down after a purchase, so the coins earned back count again.
          setMissionLastMonearn(coins);
        }
      }
      break;
    case MissionCategory::UpgradeFloor:
      if (getMissionProgress(MissionCategory::UpgradeFloor) < 100) {
        const int level = getHowManyTimeUpgrade_Floor(getMission_Detail_FLOORNO() - 1);
        const double delta = level - getMissionLastFloorUpgradeValue();
        if (delta > 0) {
          setMissionLastFloorUpgradeValue(level);
          addMissionProgress(MissionCategory::UpgradeFloor, delta);
        }
      }
      break;
    case MissionCategory::AllotManager:
      if (isAutoCollectFactory(getMission_Detail_MANAGER_ALLOT() - 1) &&
          getMissionProgress(MissionCategory::AllotManager) < 100) {
        addMissionProgress(MissionCategory::AllotManager, 1);
      }
      break;
    // Videos and ATM collections are counted where they happen.
    case MissionCategory::WatchVideos:
    case MissionCategory::CollectFromAtm:
    case MissionCategory::Count: break;
  }
  if (!missionTick_) return;
  const float progress = getCurrentMissionProgress();
  if (progress >= 100 && !missionTick_->isVisible()) {
    missionTick_->setVisible(true);
    missionExclamation_->setVisible(false);
    missionParticle_->setVisible(true);
  } else if (progress < 100 && !missionExclamation_->isVisible()) {
    missionTick_->setVisible(false);
    missionExclamation_->setVisible(true);
    missionParticle_->setVisible(false);
  }
}
