// The temporary-booster offer: once a booster's free use is spent, a rewarded video starts it again.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "offers/rewarded_offer.h"
#include "playscreen/playarea_popups.h"
#include "state/booster_kind.h"
#include "state/keys.h"
#include "ui/screen_layer.h"

class TempBoosterVideo final : public ScreenLayer {
 public:
  // The video offers the boosters before the triple profit, which has an offer of its own.
  static constexpr int kBoosterCount = boosterIndex(BoosterKind::TripleProfit);

  static engine::Ref<TempBoosterVideo> create() { return createScreen<TempBoosterVideo>(); }
  // Configured with the booster's number, checked here.
  static PlayareaPopupMaker popupMaker();

  TempBoosterVideo() : video_(state_keys::kTempBoosterVideo) {}
  // The set-up step: listeners, black screen, close button, texts, the panel; moved by (+20, +100).
  bool init();
  std::string_view className() const override { return "TempBoosterVideo"; }

  void SetBoosterData();
  void CreateBoosterVideo();
  // Shows booster kind; the triple profit logs and leaves the offer without a booster.
  void ShowBoosterPopup(BoosterKind kind);

  // Close button, then the video button; nothing while the black screen runs an action.
  bool onTouchesBegan(engine::Touch& touch) override;
  void update(float) override {}

 private:
  // The reward arrived: the booster's slot is stamped at once, the booster starts on the play screen
  // 0.5 s later and the popup goes.
  void VideoAdCallBack();

  RewardedOffer video_;
  std::optional<BoosterKind> index_;
  std::array<std::string_view, kBoosterCount> titles_{};
  std::array<std::string_view, kBoosterCount> descriptions_{};
  engine::Ref<engine::Sprite> blackScreen_;
  engine::Ref<engine::Sprite> closeButton_;
  engine::Ref<engine::Sprite> boosterPicture_;
  engine::Ref<engine::Label> titleLabel_;
  engine::Ref<engine::Label> descriptionLabel_;
  engine::Ref<engine::Sprite> videoButton_;
};
