// The test-only way into the achievements list: the one friend AchievementPopup lets in. A view of one
// popup, valid while the popup lives.
#pragma once

#include <vector>

#include "goals/achievement_popup.h"

class AchievementPopupProbe {
 public:
  explicit AchievementPopupProbe(AchievementPopup& popup) : s_(popup) {}

  static std::vector<AchievementPopup::Entry> Entries() { return AchievementPopup::Entries(); }

  engine::Button* claimButton(int row) const { return s_.at(row).claim.get(); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  int rowCount() const { return s_.rowCount(); }
  const AchievementPopup::Entry& entry(int row) const { return s_.entry(row); }
  engine::Sprite* rowBackground(int row) const { return s_.at(row).background.get(); }
  engine::Label* descriptionLabel(int row) const { return s_.at(row).description.get(); }
  engine::Sprite* ringBack(int row) const { return s_.at(row).ringBack.get(); }
  engine::ProgressTimer* ring(int row) const { return s_.ring(row); }
  engine::Label* percentLabel(int row) const { return s_.at(row).percent.get(); }
  engine::Sprite* tick(int row) const { return s_.at(row).tick.get(); }
  engine::Sprite* diamondPicture(int row) const { return s_.at(row).diamond.get(); }
  engine::Label* rewardLabel(int row) const { return s_.at(row).reward.get(); }
  engine::ScrollView* list() const { return s_.list_.get(); }
  // Whether taps are ignored now (the backdrop runs its wait).
  bool isBusy() const { return s_.isBusy(); }

 private:
  AchievementPopup& s_;
};
