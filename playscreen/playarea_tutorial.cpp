// The play screen's side of the tutorial: parking during the auto-collect walk-through, starting the
// overlay, and the hooks the tutorial-driving controls and the capacity popups call.
#include "engine/actions.h"
#include "engine/store.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_tutorial_hooks.h"
#include "state/globals.h"
#include "state/keys.h"
#include "ui/screen_parts.h"

PlayareaTutorialHooks* Playarea::tutorialOverlay() const {
  return dynamic_cast<PlayareaTutorialHooks*>(getChildByTag(kTutorialTag));
}

void Playarea::TutorialTapCallBack() {
  if (PlayareaTutorialHooks* overlay = tutorialOverlay()) overlay->TapCallBack();
}

void Playarea::PlayareaHintHideAllThings() {
  if (!engine::store().getBool(state_keys::kAutoCollectHintRunning)) return;
  if (atmButton_) atmButton_->setPosition(screen_parts::kParked);
  if (missionButton_) missionButton_->setPosition(screen_parts::kParked);
  if (boosterLayer_) boosterLayer_->setPosition(screen_parts::kParked);
  if (!engine::store().getBool(state_keys::kWalkThroughHintRunning)) return;
  // Without the overlay the Bool stays set, so the tutorial still runs once the overlay exists.
  const engine::Ref<engine::Node> overlay = makePlayareaPopup(PlayareaPopup::PlayareaHint);
  auto* hooks = dynamic_cast<PlayareaTutorialHooks*>(overlay.get());
  if (hooks == nullptr) return;
  if (floorList_) floorList_->setScrollBarEnabled(false);
  engine::store().setBool(state_keys::kWalkThroughHintRunning, false);
  engine::store().flush();
  addChild(overlay, kPopupDepth, kTutorialTag);
  hooks->ShowHint(0, 6, false);
  if (!floorList_) return;
  floorList_->jumpToTop();
  floorList_->getInnerContainer()->runAction(engine::Sequence::create(
      engine::DelayTime::create(2.6), engine::MoveTo::create(2.5, {0, -108}), engine::DelayTime::create(2.5)));
}

void Playarea::LiftUpgradeHintCallBack() {
  if (!isHintPlayareaRunning) return;
  if (PlayareaTutorialHooks* overlay = tutorialOverlay()) overlay->ShowHint(6, 1, false);
}

void Playarea::SantaUpgradeHintCallBack() {
  if (!isHintPlayareaRunning) return;
  if (PlayareaTutorialHooks* overlay = tutorialOverlay()) {
    overlay->ShowHint(11, 1, false);
    if (floorList_) floorList_->setScrollBarEnabled(true);
  }
}
