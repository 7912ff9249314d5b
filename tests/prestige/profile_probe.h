// The test-only way into the profile screen: the one friend Profile lets in. A view of one screen, valid
// while the screen lives.
#pragma once

#include "prestige/profile.h"

class ProfileProbe {
 public:
  explicit ProfileProbe(Profile& profile) : s_(profile) {}

  // The once-a-second refresh, run at once.
  void CheckValue() const { s_.CheckValue(); }

  engine::Layer* prestigePage() const { return s_.revolutionPage_.get(); }
  engine::Layer* statisticsPage() const { return s_.statisticsPage_.get(); }
  engine::Sprite* tab(Profile::Tab t) const {
    const auto i = static_cast<std::size_t>(t);
    return i < s_.tabs_.size() ? s_.tabs_[i].get() : nullptr;
  }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Sprite* riseButton() const { return s_.rise_.get(); }
  // Statistics row 1..9's value label; null for any other row.
  engine::Label* statisticValue(int row) const {
    return row >= 1 && row <= static_cast<int>(s_.statistics_.size()) ? s_.statistics_[row - 1].get() : nullptr;
  }
  engine::Label* receiveValue() const { return s_.receiveValue_.get(); }
  engine::Label* heldValue() const { return s_.heldValue_.get(); }
  engine::Label* advantageValue() const { return s_.advantageValue_.get(); }
  engine::ProgressTimer* progressFill() const { return s_.progressFill_.get(); }
  engine::Sprite* santaQuestionMark() const { return s_.santaQuestion_.get(); }
  engine::Button* buildingQuestionMark() const { return s_.buildingQuestion_.get(); }
  engine::SkeletonAnimation* pageSanta() const { return s_.pageSanta_.get(); }
  engine::Sprite* santaBubble() const { return s_.santaInfo_.bubble.get(); }
  engine::Sprite* buildingBubble() const { return s_.buildingInfo_.bubble.get(); }
  WalkThroughHint* walkThrough() const { return s_.walkThrough_.get(); }
  int walkThroughStep() const { return s_.walkStep_; }

 private:
  Profile& s_;
};
