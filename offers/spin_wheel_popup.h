// The lucky wheel: eight segments of coins, diamonds or super cards; one free spin on the very first
// opening, one more spin for a rewarded video on every opening, then a 300 s cooldown.
#pragma once

#include <array>
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "offers/rewarded_offer.h"
#include "playscreen/playarea_popups.h"
#include "state/booster_kind.h"
#include "state/keys.h"
#include "ui/currency_effects.h"
#include "ui/screen_layer.h"

class SpinWheelPopup final : public ScreenLayer {
 public:
  static constexpr int kSegmentCount = 8;
  // Timer slot of the wheel's cooldown: its thumb's, which the play screen refreshes after a spin.
  static constexpr int kSpinWheelSlot = boosterIndex(BoosterKind::TripleProfit);
  static constexpr int kResultLayerTag = 1001;
  // Tag of a button whose spin is used (video button) or given back by a video (spin button).
  static constexpr int kUsedTag = 10;
  static constexpr int kOfferedTag = -1;

  struct Segment {
    double amount = 0;
    CurrencyKind kind = CurrencyKind::Coins;
  };

  static engine::Ref<SpinWheelPopup> create() { return createScreen<SpinWheelPopup>(); }
  static engine::Ref<engine::Scene> createScene() { return createSceneWith<SpinWheelPopup>(); }
  static PlayareaPopupMaker popupMaker();

  SpinWheelPopup() : video_(state_keys::kOneMoreSpinVideo) {}
  // The set-up step: builds the wheel and its segment table and offers the free or the video spin.
  bool init();
  std::string_view className() const override { return "SpinWheelPopup"; }

  // "Collect", the video button, the spin button, then the close button; nothing while the backdrop
  // runs an action.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/offers/spin_wheel_popup_probe.h).
  friend class SpinWheelPopupProbe;

  // The segment of the target angle's pointer position: (8 - (target mod 360) / 45) mod 8.
  static int SegmentAtAngle(int targetDegrees);
  // Maps the target angle to the awarded segment and opens the result layer.
  void CheckPrize();
  // The result layer (tag 1001) for the awarded segment's picture.
  void CreateSubLayer(engine::Sprite* item);
  // Places the pointing hand on the spin button (0) or "Collect" (1) and shows it after 0.3 s; any
  // other value hides it.
  void ShowHint(int where);
  // Fades out and closes; a spin's cooldown shows on the play screen's wheel button.
  void HidePopup();

  // Action tag of the hand's delayed appearance.
  static constexpr int kHandShowTag = 7001;

  void BuildSegments();
  void StartSpin();
  void CollectPrize();
  void AfterCollect();
  // The respin video paid.
  void WatchVideo();
  // Pays the decided segment's prize now, with the cooldown stamp: neither is lost or repeated.
  void CreditPrize(int segment);

  RewardedOffer video_;
  std::array<Segment, kSegmentCount> segments_{};
  std::array<engine::Ref<engine::Sprite>, kSegmentCount> segmentPictures_{};
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> wheel_;
  engine::Ref<engine::Sprite> comeBackLater_;
  engine::Ref<engine::Sprite> spinButton_;
  engine::Ref<engine::Sprite> videoButton_;
  engine::Ref<engine::Sprite> closeButton_;
  engine::Ref<engine::Sprite> hand_;
  engine::Ref<engine::Node> resultLayer_;
  engine::Ref<engine::Sprite> prizePicture_;
  engine::Ref<engine::Label> prizeText_;
  engine::Ref<engine::Sprite> collectButton_;
  int targetAngle_ = 0;
  int decided_ = -1;
  bool spun_ = false;
  bool collected_ = false;
  bool closing_ = false;
};
