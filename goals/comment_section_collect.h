// The comment inbox's reward popup. Main thread only.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "state/currency_kind.h"
#include "ui/screen_layer.h"

class CommentSectionCollectProbe;

// The inbox's reward: coins or diamonds, shown with "HURRAY" to collect. It pays the reward the inbox
// recorded; null (with a log line) when none waits.
class CommentSectionCollect final : public ScreenLayer {
 public:
  static engine::Ref<CommentSectionCollect> create();

  bool init();
  std::string_view className() const override { return "CommentSectionCollect"; }

  // "HURRAY", while the background is idle.
  bool onTouchesBegan(engine::Touch& touch) override;
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/comment_section_collect_probe.h).
  friend class CommentSectionCollectProbe;

  // Touches swallowed; the background fades in over 0.1 s and waits 0.2 s.
  void ShowPopup();
  // Removes the popup 2 s later.
  void HidePopup();
  bool isBusy() const { return backdrop_->getNumberOfRunningActions() > 0; }

  CurrencyKind kind_ = CurrencyKind::Coins;
  double amount_ = 0;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> reward_;
  engine::Ref<engine::Sprite> hurray_;
  engine::Ref<engine::Label> amountLabel_;
};
