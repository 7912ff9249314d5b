// The test-only way into the factory list: the one friend FactoriesInfo lets in. A view of one screen,
// valid while the screen lives.
#pragma once

#include "factory/factories_info.h"

class FactoriesInfoProbe {
 public:
  explicit FactoriesInfoProbe(FactoriesInfo& screen) : s_(screen) {}

  int currentIndex() const { return s_.current_; }
  int selectedIndex() const { return s_.selected_; }
  engine::Sprite* closeButton() const { return s_.closeButton_.get(); }
  engine::Sprite* thumb(int f) const { return s_.thumbs_[static_cast<std::size_t>(f)].get(); }
  engine::Sprite* bigPicture(int f) const { return s_.bigPictures_[static_cast<std::size_t>(f)].get(); }
  engine::Sprite* currentButton() const { return s_.currentButton_.get(); }
  engine::Sprite* equipButton() const { return s_.equipButton_.get(); }
  engine::Sprite* priceButton() const { return s_.priceButton_.get(); }
  engine::Label* priceLabel() const { return s_.priceLabel_.get(); }
  engine::Label* nameLabel() const { return s_.nameLabel_.get(); }
  engine::Label* descriptionLabel() const { return s_.descriptionLabel_.get(); }
  engine::Sprite* bubble() const { return s_.bubble_.get(); }
  engine::Label* bubbleLabel() const { return s_.bubbleLabel_.get(); }
  // The sure popup and its buttons; null while it is closed.
  engine::Node* surePopup() const { return s_.surePopup(); }
  engine::Sprite* sureButton() const { return s_.sureButton(); }
  engine::Sprite* notNowButton() const { return s_.notNowButton(); }
  engine::Sprite* sureCloseButton() const { return s_.sureCloseButton(); }

 private:
  FactoriesInfo& s_;
};
