// The splash screen's set-up and its switch to the main menu.
#include "app/splash_screen.h"

#include "app/main_screen.h"
#include "bridge/demo_class.h"
#include "engine/director.h"
#include "engine/label.h"
#include "ui/tp_sprite.h"

engine::Ref<engine::Scene> SplashScreen::createScene() {
  auto scene = engine::Scene::create();
  // When no layer could be made, the scene is still returned, but empty.
  if (auto layer = create()) scene->addChild(layer);
  return scene;
}

engine::Ref<SplashScreen> SplashScreen::create() { return engine::makeNode<SplashScreen>(); }

bool SplashScreen::init() {
  demoClass::QvoPromotion_HideMoreButton();
  const engine::Size win = engine::Director::instance().getWinSize();

  auto picture = TPSprite::create("Splash.png");
  picture->setPosition(win.width / 2, win.height / 2);
  picture->setScale(1);
  addChild(picture);

  // Fully transparent: the label is there but never shows.
  auto loading = engine::Label::createWithSystemFont("Loading...", "Arial Rounded MT Bold", 50);
  loading->setTextColor({0, 0, 0, 255});
  loading->setPosition(win.width / 2, 150);
  loading->setOpacity(0);
  addChild(loading);

  // This timer is the only way off the splash screen, since the layer takes no input.
  scheduleOnce([this](float) { RunMyScene(); }, kShowSeconds, "RunMyScene");
  return true;
}

void SplashScreen::RunMyScene() {
  demoClass::Initialize_AdmobBanner();
  demoClass::LoadQvoPromotion();
  // Stays after the two promotion calls: the main menu's init shows the banner, and its delayed
  // music step shows the promotion button and popup, so both need the set-up done first.
  engine::Director::instance().replaceScene(MainScreen::createScene());
}
