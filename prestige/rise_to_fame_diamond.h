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
  // The per-frame poll of the reward flag, scheduled by the video button.
  void VideoAdCallback();

  // True once a road has been paid: the buttons are locked from then on.
  bool isCommitted() const { return committed_; }
  bool isPolling() const { return isScheduled(kPollKey); }
  engine::Sprite* closeButton() const { return close_.get(); }
  engine::Sprite* videoButton() const { return video_.get(); }
  engine::Sprite* resetButton() const { return reset_.get(); }

 private:
  static constexpr const char* kPollKey = "VideoAdCallback";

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
