// The main menu: the title, the turning Play button on its stand and the scenery. Play covers the
// menu with the loading overlay after 1 s and replaces the scene with the play screen 2.5 s later.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class MainScreen final : public ScreenLayer {
 public:
  // The title's tag while it rests, and while a tap wiggle locks it.
  static constexpr int kTitleTag = 11;
  static constexpr int kTitleBusyTag = 10;
  // Depth of the loading overlay on the menu.
  static constexpr int kLoadingDepth = 300;
  // From the Play tap: the overlay comes after kLoadingDelaySeconds, the play screen after a further
  // kPlayDelaySeconds, fading in over kFadeSeconds.
  static constexpr float kLoadingDelaySeconds = 1.0f;
  static constexpr float kPlayDelaySeconds = 2.5f;
  static constexpr float kFadeSeconds = 0.6f;

  // A new scene holding a new main menu.
  static engine::Ref<engine::Scene> createScene();
  static engine::Ref<MainScreen> create();

  std::string_view className() const override { return "MainScreen"; }

  // The set-up step: screen view, listeners, background, delayed music, title, entry sound, scenery,
  // banner; scaled to 0.75 horizontally on tablets.
  bool init();
  // The scenery: the worker, gift, table, stand with the Play button and their shadows.
  void Create_PlayArea();

  // Play button or stand: the Play action; title at rest: the wiggle; anything else: nothing.
  bool onTouchesBegan(engine::Touch& touch) override;
  // The Java part decides what the Back key does on the menu.
  void onKeyBack() override;

  // Also reachable by name for the runner's selectors: "Title", "Stand", "PlayButton".
  engine::Sprite* title() const { return title_.lock().get(); }
  engine::Sprite* playButton() const { return playButton_.lock().get(); }
  engine::Sprite* stand() const { return stand_.lock().get(); }

 private:
  void addTitle();
  // One second after opening: the menu music and the promotion button.
  void StartMenuMusic();
  void WiggleTitle(engine::Sprite& titleSprite);
  // Stops everything running on the menu, switches input off and leads to the play screen.
  void PlayAction();
  void AddLoadingScreen();
  void RunPlayarea();

  engine::WeakRef<engine::Sprite> title_;
  engine::WeakRef<engine::Sprite> playButton_;
  engine::WeakRef<engine::Sprite> stand_;
};
