// The test-only way into the daily bonus: the one friend DailyBonusPopup lets in. A view of one popup,
// valid while the popup lives.
#pragma once

#include <vector>

#include "goals/daily_bonus_popup.h"

class DailyBonusPopupProbe {
 public:
  explicit DailyBonusPopupProbe(DailyBonusPopup& popup) : s_(popup) {}

  static int boxCountFor(int day) { return DailyBonusPopup::boxCountFor(day); }
  static std::vector<double> boxAmounts(int boxes) { return DailyBonusPopup::boxAmounts(boxes); }

  int day() const { return s_.day_; }
  int boxCount() const { return static_cast<int>(s_.boxes_.size()); }
  engine::Button* box(int b) const { return s_.boxes_.at(static_cast<std::size_t>(b)).get(); }
  double amountOf(int b) const { return s_.amounts_.at(static_cast<std::size_t>(b)); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::ScrollView* list() const { return s_.list_.get(); }
  bool showsTick(int b) const { return box(b)->getChildByTag(DailyBonusPopup::kTickTag) != nullptr; }
  void removeFromParent() { s_.removeFromParent(); }

 private:
  DailyBonusPopup& s_;
};
