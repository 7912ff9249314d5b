// The base every screen and popup derives from: full-screen layer, static factories, one touch
// listener routed to the three touch handlers, a Back-key listener switched on 1 s after opening,
// the silent entry sound and the screen view with the promotion calls.
#pragma once

#include <string_view>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"

class ScreenLayer : public engine::Layer {
 public:
  // What the common set-up step installs; the defaults suit most popups.
  struct SetUp {
    // Class name for the screen view ("SantaHint" sends "Hollowmere : SantaHint"); empty sends no view
    // and makes no promotion calls.
    std::string_view className;
    // Whether the touch listener stops touches from reaching the screens below.
    bool swallowTouches = true;
    // Whether the engine's global input switch is turned on (some popups do, after a tap lock).
    bool switchInputOn = false;
    // Whether Start_Vocal is scheduled 1 s after opening.
    bool startVocal = true;
  };

  // The static factory of every screen: construct, run T::init() (the set-up step), share; null when
  // the set-up step fails.
  template <typename T>
  static engine::Ref<T> createScreen() {
    return engine::makeNode<T>();
  }
  // The static scene factory: a new scene holding a new T; the scene is empty when T fails to build.
  template <typename T>
  static engine::Ref<engine::Scene> createSceneWith() {
    auto scene = engine::Scene::create();
    if (auto layer = createScreen<T>()) scene->addChild(layer);
    return scene;
  }

  std::string_view className() const override { return "ScreenLayer"; }

  // Touch handlers. Began claims the touch when it returns true (the default); the base versions only
  // record the position. Called by the screen's own listener.
  virtual bool onTouchesBegan(engine::Touch& touch);
  virtual void onTouchesMoved(engine::Touch& touch);
  virtual void onTouchesEnded(engine::Touch& touch);
  // The Back-key handler: the key was released. Does nothing unless a screen overrides it.
  virtual void onKeyBack() {}

  // Switch this screen's touch listener on / off; no effect before it is installed.
  void EnableTouch();
  void DisableTouch();
  // The delayed touch re-enabler; scheduled by DisableTouchFor.
  void TouchMethod() { EnableTouch(); }
  // Tap lock: switches touches off now and back on after `seconds`, replacing a pending re-enable.
  void DisableTouchFor(float seconds);

  // Switch the Back-key listener on / off (EnabledKeyBack and EnableKeyBack are the same operation).
  void EnabledKeyBack();
  void EnableKeyBack() { EnabledKeyBack(); }
  void DisableKeyBack();

  // The entry sound: an effect with an empty file name, so nothing is heard.
  void Start_Vocal();
  // "ui common tap.mp3".
  void Tap_Sound();

  engine::TouchListener* touchListener() const { return touchListener_.get(); }
  engine::KeyListener* keyListener() const { return keyListener_.get(); }
  // Where the last touch handled by this screen was, in design points.
  engine::Vec2 lastTouchLocation() const { return lastTouch_; }

 protected:
  // The common set-up step, in order: screen view and promotion calls, the Back-key listener
  // (disabled, enabled after 1 s), the touch listener, the input switch, the entry sound after 1 s.
  // Screens whose set-up interleaves other work call the building blocks below instead.
  void SetUpScreen(const SetUp& setUp);

  // Screen view "<prefix> : className", then mainScreenFalse and hideMore.
  void ReportScreen(std::string_view className);
  // A Back-key listener that is created disabled and switched on 1 s later.
  void InstallKeyBack();
  // The one-by-one touch listener routed to onTouchesBegan / Moved / Ended.
  void InstallTouchListener(bool swallowTouches);
  // Start_Vocal once, 1 s from now.
  void ScheduleStartVocal();

  void recordTouch(const engine::Touch& touch) { lastTouch_ = touch.getLocation(); }

 private:
  engine::Ref<engine::TouchListener> touchListener_;
  engine::Ref<engine::KeyListener> keyListener_;
  engine::Vec2 lastTouch_;
};
