// The diamond offer: 100 diamonds buy the sale now ("Reset Now"), or after a rewarded video with a
// bonus of a fifth of the received prestige. The first road that commits locks every button and stops
// the video poll, so one offer sells once. Claims and swallows every touch. Main thread only.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class RiseToFameDiamond final : public ScreenLayer {
 public:
  static constexpr double kPrice = 100;
  static constexpr double kSoldOutDelaySeconds = 2.2;

  // Added by the approval popup to the play screen at depth 1340000.
  static engine::Ref<RiseToFameDiamond> create();
  // Exists for symmetry with the other screens; nothing calls it.
  static engine::Ref<engine::Scene> createScene();

  bool init();
  std::string_view className() const override { return "RiseToFameDiamond"; }

  // Close, video, reset, in that order; nothing once a road has committed.
  bool onTouchesBegan(engine::Touch& touch) override;
 private:
  // The one way in for tests (tests/prestige/rise_to_fame_diamond_probe.h).
  friend class RiseToFameDiamondProbe;

  static constexpr const char* kPollKey = "VideoAdCallback";

  // The per-frame poll of the reward flag, scheduled by the video button.
  void VideoAdCallback();

  void BuildTexts();
  void BuildButtons();
  void RequestVideo();
  // Takes the 100 diamonds (with the bonus and the reward flag on the video road) in one unit with the
  // sale's paid stage, locks the offer and opens the sold-out screen 2.2 s later. False when another
  // sale is under way, or when the balance no longer holds the price (the not-enough popup opens).
  bool Commit(engine::Node* button, bool withBonus);
  void OpenNotEnoughDiamonds();
  void OpenSoldOut();

  engine::Ref<engine::Layer> content_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::Sprite> video_;
  engine::Ref<engine::Sprite> reset_;
  bool committed_ = false;
};
