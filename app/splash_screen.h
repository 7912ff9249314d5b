// The first scene: the splash picture for 0.4 s, then the main menu. No listeners, no screen view.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"

class SplashScreen final : public engine::Layer {
 public:
  // Seconds the splash stays before the main menu replaces it.
  static constexpr float kShowSeconds = 0.4f;

  // A new scene holding a new splash screen; the launch step runs it as the first scene.
  static engine::Ref<engine::Scene> createScene();
  static engine::Ref<SplashScreen> create();

  std::string_view className() const override { return "SplashScreen"; }

  // The set-up step: hides the more-apps button, adds the picture and the never-shown "Loading..."
  // label, and schedules RunMyScene.
  bool init();
  // The two promotion calls, then the main menu's scene replaces this one without a transition.
  void RunMyScene();
};
