// The test-only way into the milestones popup: the one friend MilestonePopup lets in. A view of one
// popup, valid while the popup lives.
#pragma once

#include "factory/milestone_popup.h"

class MilestonePopupProbe {
 public:
  explicit MilestonePopupProbe(MilestonePopup& popup) : s_(popup) {}

  int currentFactory() const { return s_.factory_; }
  int bagLevel() const { return s_.bagLevel_; }
  int openFloor() const { return s_.openFloor_; }
  engine::Sprite* closeButton() const { return s_.closeButton_.get(); }
  engine::ScrollView* cardList() const { return s_.cardList_.get(); }
  engine::Button* floorCard(int floor) const { return s_.cards_[static_cast<std::size_t>(floor)].get(); }
  engine::Label* levelLabel(int floor) const { return s_.levelLabels_[static_cast<std::size_t>(floor)].get(); }
  engine::Label* nameLabel(int floor) const { return s_.nameLabels_[static_cast<std::size_t>(floor)].get(); }
  engine::Sprite* bag() const { return s_.bag_.get(); }
  engine::Label* bagLabel() const { return s_.bagLabel_.get(); }
  engine::Sprite* bottomPicture(int floor) const { return s_.bottomRow_[static_cast<std::size_t>(floor)].get(); }
  // The open list and its parts; null while none is open.
  engine::Sprite* listCloseButton() const { return s_.list() != nullptr ? s_.listClose_.get() : nullptr; }
  engine::Label* listTitle() const { return s_.list() != nullptr ? s_.listTitle_.get() : nullptr; }
  engine::Label* listHeader() const { return s_.list() != nullptr ? s_.listHeader_.get() : nullptr; }
  engine::Label* listDetail() const { return s_.list() != nullptr ? s_.listDetail_.get() : nullptr; }
  engine::ScrollView* listScroll() const { return s_.list() != nullptr ? s_.listScroll_.get() : nullptr; }
  engine::Node* list() const { return s_.list(); }
  engine::Button* listCard(int e) const { return s_.listCard(e); }

 private:
  MilestonePopup& s_;
};
