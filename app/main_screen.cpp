// The main menu's set-up, its taps and the road from Play to the play screen.
#include "app/main_screen.h"

#include "bridge/demo_class.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/skeleton.h"
#include "playscreen/playarea.h"
#include "state/globals.h"
#include "ui/fx_actions.h"
#include "ui/loading_screen.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"

namespace {

constexpr float kMenuMusicDelaySeconds = 1.0f;
// The launch step's exact fit stretches the 640 x 1136 design to the window. At 768 x 1024 that is
// 1.2 across and about 0.90 down, and 0.90 / 1.2 = 0.75, so this horizontal scale gives the menu
// its proportions back. 1536 x 2048 has the same ratio.
constexpr float kTabletScaleX = 0.75f;
// Above the title at 10 and below the loading overlay at kLoadingDepth (300), so the overlay
// covers the burst.
constexpr int kParticleDepth = 100;

}  // namespace

engine::Ref<engine::Scene> MainScreen::createScene() { return createSceneWith<MainScreen>(); }

engine::Ref<MainScreen> MainScreen::create() { return createScreen<MainScreen>(); }

bool MainScreen::init() {
  ReportScreen(className());
  InstallKeyBack();
  InstallTouchListener(true);

  screen_parts::addBackdrop(*this, "MS_BG.png");
  scheduleOnce([this](float) { StartMenuMusic(); }, kMenuMusicDelaySeconds, "StartMenuMusic");
  addTitle();
  ScheduleStartVocal();
  Create_PlayArea();
  demoClass::Show_Banner();
  if (isIpad) setScaleX(kTabletScaleX);
  return true;
}

void MainScreen::addTitle() {
  auto sprite = screen_parts::addPicture(*this, "MS_Title_IOS.png", {318, 922}, 10);
  sprite->setTag(kTitleTag);
  sprite->setName("Title");
  // Starts at nothing; the entrance below makes it visible after its 1 s delay.
  sprite->setScale(0);
  sprite->runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0),
      engine::EaseBackOut::create(
          engine::Spawn::create(engine::ScaleTo::create(0.8, 1.0f), engine::RotateBy::create(0.8, 360.0f)))));
  // Runs beside the entrance, and both change the scale. The entrance ends at 1.0 + 0.8 = 1.8 s
  // and the first squash starts at 2.0 s, so a shorter delay here would make them overlap. One
  // round lasts 2.0 + 3 x 0.2 + 1.0 = 3.6 s.
  sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(2.0), engine::ScaleTo::create(0.2, 1.0f, 0.95f),
      engine::ScaleTo::create(0.2, 0.95f, 1.0f), engine::ScaleTo::create(0.2, 1.0f, 1.0f),
      engine::JumpBy::create(1.0, {0, 0}, 10.0f, 1))));
  title_ = sprite;
}

void MainScreen::Create_PlayArea() {
  auto worker = engine::SkeletonAnimation::createWithJsonFile("Worker1.json", "Worker1.atlas");
  worker->setPosition(247, 263);
  worker->setScale(0.75f);
  worker->setSkin("Skin1");
  worker->setAnimation(1, "Idle_EB", true);
  addChild(worker);

  screen_parts::addPicture(*this, "MS_Gift.png", {284, 207});
  screen_parts::addPicture(*this, "MS_Table.png", {702, 340});
  screen_parts::addPicture(*this, "MS_TableShadow.png", {581, 233});

  auto standSprite = screen_parts::addPicture(*this, "MS_Stand.png", {525, 413});
  standSprite->setAnchorPoint({0.5f, 1.0f});
  standSprite->setName("Stand");
  // A child of the stand: {44, -40} counts in the stand's coordinates, and depth -1 draws the
  // button behind it.
  auto button = screen_parts::addPicture(*standSprite, "MS_PlayBtn.png", {44, -40}, -1);
  button->setName("PlayButton");
  button->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::RotateBy::create(1.0, -360.0f), engine::DelayTime::create(3.0))));
  // Added to the screen and not to the button, so the shadow keeps still while the button turns.
  screen_parts::addPicture(*this, "MS_PlayBtnShadow.png", {533, 186});

  // Only weak references are kept; the node tree owns the sprites, and the getters give null once
  // they are gone.
  stand_ = standSprite;
  playButton_ = button;
}

void MainScreen::StartMenuMusic() {
  engine::audio().stopMusic();
  engine::audio().playMusic("main screen music.mp3", true);
  demoClass::QvoPromotion_ShowMoreButton();
  demoClass::QvoPromotion_ShowHomeScreenPopup(true);
}

bool MainScreen::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  const engine::Vec2 point = touch.getLocation();
  if (isTapped(playButton(), point, false) || isTapped(stand(), point, false)) {
    PlayAction();
  } else if (engine::Sprite* titleSprite = title();
             titleSprite != nullptr && isTapped(titleSprite, point, false) && titleSprite->getTag() != kTitleBusyTag) {
    WiggleTitle(*titleSprite);
  }
  return true;
}

void MainScreen::onKeyBack() { demoClass::getInstance(); }

// The busy tag keeps further taps from restarting the wiggle until its pause is over.
void MainScreen::WiggleTitle(engine::Sprite& titleSprite) {
  TapSound();
  PlaySFX("");
  titleSprite.setTag(kTitleBusyTag);
  // The tag changes last, after 0.3 + 5 x 0.2 + 2.5 = 3.8 s; until then taps on the title do
  // nothing.
  titleSprite.runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.3, 0.8f), engine::RotateTo::create(0.2, -10.0f), engine::RotateTo::create(0.2, 10.0f),
      engine::RotateTo::create(0.2, 0.0f), engine::ScaleTo::create(0.2, 1.1f), engine::ScaleTo::create(0.2, 1.0f),
      engine::DelayTime::create(2.5), FxTagChange::create(1)));
}

void MainScreen::PlayAction() {
  demoClass::QvoPromotion_HideMoreButton();
  // Before TapSound, which would otherwise be cut off with the other effects.
  engine::audio().stopAllEffects();
  // A tap within the first second also cancels the menu music that was still to start.
  stopAllActions();
  unscheduleAllCallbacks();
  TapSound();

  if (engine::Sprite* button = playButton()) {
    auto particle = engine::ParticleSystem::create("SurprizeGiftCompleteParticle.plist");
    // The button's own position is relative to the stand, while the particles hang on this layer,
    // so it is converted first.
    particle->setPosition(screen_parts::positionIn(*this, *button));
    addChild(particle, kParticleDepth);
    TapEffect(button);
  }
  // Input goes off before the wait, so a second tap cannot start another transition.
  DisableKeyBack();
  DisableTouch();

  // Must follow stopAllActions above, which would cancel this sequence too. Counted from the tap,
  // the overlay comes at 1.0 s and the scene change starts at 1.0 + 2.5 = 3.5 s.
  runAction(engine::Sequence::create(engine::DelayTime::create(kLoadingDelaySeconds),
                                     engine::CallFunc::create([this] { AddLoadingScreen(); }),
                                     engine::DelayTime::create(kPlayDelaySeconds),
                                     engine::CallFunc::create([this] { RunPlayarea(); })));
}

void MainScreen::AddLoadingScreen() {
  // Without an overlay the menu simply stays visible until the scene changes.
  if (auto overlay = LoadingScreen::create()) addChild(overlay, kLoadingDepth);
}

void MainScreen::RunPlayarea() {
  // The play screen is built only now, with the overlay already up, and not at the tap.
  engine::Director::instance().replaceSceneWithFade(Playarea::createScene(), kFadeSeconds);
}
