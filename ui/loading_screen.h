// The loading overlay: a full-screen cover with the title, a bar that fills over 2.6 s and "Loading"
// with three dots. It swallows every touch, so nothing under it can be tapped.
#pragma once

#include "engine/label.h"
#include "engine/node.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class LoadingScreenProbe;

class LoadingScreen final : public ScreenLayer {
 public:
  // Seconds the bar takes from empty to full.
  static constexpr float kFillSeconds = 2.6f;

  // The overlay layer; callers add it to a node of their own.
  static engine::Ref<LoadingScreen> create();

  std::string_view className() const override { return "LoadingScreen"; }

  // The set-up step: screen view, background, title, bar, labels, then the listeners.
  bool init();

 private:
  // The one way in for tests (tests/ui/loading_screen_probe.h).
  friend class LoadingScreenProbe;

  void addProgressBar();
  void addLabels();

  engine::WeakRef<engine::Sprite> background_;
  engine::WeakRef<engine::Sprite> title_;
  engine::WeakRef<engine::Sprite> progressBack_;
  engine::WeakRef<engine::ProgressTimer> progressBar_;
  engine::WeakRef<engine::Label> loadingLabel_;
  engine::WeakRef<engine::Label> dots_[3];
};
