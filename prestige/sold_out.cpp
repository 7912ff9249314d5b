// The sold-out screen's bookings, stamp timeline and reset.
#include "prestige/sold_out.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "playscreen/playarea.h"
#include "prestige/prestige_parts.h"
#include "state/prestige_sale.h"
#include "ui/loading_screen.h"
#include "ui/screen_parts.h"
#include "ui/set_common_value.h"

namespace {

constexpr engine::Vec2 kPanelAt{320, 607};
constexpr engine::Vec2 kCloseAt{61002, 961};
constexpr engine::Vec2 kImprintAt{176, 426};
constexpr engine::Vec2 kStampAt{72, 370};

}  // namespace

engine::Ref<SoldOut> SoldOut::create() { return createScreen<SoldOut>(); }

engine::Ref<engine::Scene> SoldOut::createScene() { return createSceneWith<SoldOut>(); }

// Runs inside create(), so the booking is done before a caller holds the layer. When the stage is
// already Booked, bookedFactor_ keeps its initial 0 and the rest of the set-up still runs, so that
// sale also reaches its reset.
bool SoldOut::init() {
  // A second screen for a sale already booked must not book it again.
  if (getPrestigeSaleStage() == PrestigeSaleStage::Booked) {
    engine::logWarning("prestige", "sold-out screen for a contract already booked; booking nothing");
  } else {
    bookedFactor_ = BookPrestigeContract();
  }
  SetUpScreen({.className = className(), .swallowTouches = true});
  StopOldPlayScreens();
  BuildPictures();
  RunStamp();
  return true;
}

bool SoldOut::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  return true;
}

void SoldOut::StopOldPlayScreens() {
  // The layer has no parent yet during init, so the scene comes from the director. With no running
  // scene there is nothing to stop.
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (scene == nullptr) return;
  // Only direct children of the scene are tested; a play screen nested deeper would keep running.
  for (const engine::Ref<engine::Node>& child : scene->getChildren()) {
    if (dynamic_cast<Playarea*>(child.get()) != nullptr) child->cleanup();
  }
}

void SoldOut::BuildPictures() {
  screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  screen_parts::addPicture(*this, "Sold_PopupBG.png", kPanelAt);
  screen_parts::addPicture(*this, "PopupCloseBTN.png", kCloseAt);
  imprint_ = screen_parts::addPicture(*this, "Sold_StempRubber.png", kImprintAt);
  // Scale 0 keeps the imprint invisible until RunStamp grows it to full size.
  imprint_->setScale(0);
  stamp_ = screen_parts::addPicture(*this, "Sold_Stemp.png", kStampAt);
}

void SoldOut::RunStamp() {
  using namespace engine;
  // The stamp waits 1 s, then jumps for 0.3 s to the imprint's place while shrinking to half size
  // and back in the same 0.3 s. It rests from 1.3 s to 2.1 s, and the imprint grows between 1.35 s
  // and 1.45 s, inside that rest. Change either timeline and the two must still meet.
  stamp_->runAction(Sequence::create(
      DelayTime::create(1.0),
      Spawn::create(JumpTo::create(0.3, {176, 425}, 40, 1),
                    Sequence::create(ScaleTo::create(0.15, 0.5f), ScaleTo::create(0.15, 1.0f))),
      DelayTime::create(0.8), MoveTo::create(0.7, {-150, 370})));
  // 1 + 0.35 + 0.1 + 2.2 = 3.65 s to the overlay, 2.5 s more to the reset.
  imprint_->runAction(Sequence::create(
      DelayTime::create(1.0), DelayTime::create(0.35), EaseBackInOut::create(ScaleTo::create(0.1, 1.0f)),
      DelayTime::create(2.2), CallFunc::create([this] { AddLoadingOverlay(); }), DelayTime::create(2.5),
      CallFunc::create([this] { ResetAndReplace(); })));
}

void SoldOut::AddLoadingOverlay() {
  if (auto overlay = LoadingScreen::create()) addChild(overlay, kLoadingDepth);
}

// The new play screen is created only after FinishPrestigeReset returns, so whatever it reads
// while being built is already reset. A null writer is skipped and the reset goes on without it.
void SoldOut::ResetAndReplace() {
  if (auto writer = SetCommonValue::create()) addChild(writer);
  FinishPrestigeReset();
  engine::Director::instance().replaceSceneWithFade(Playarea::createScene(), kFadeSeconds);
}
