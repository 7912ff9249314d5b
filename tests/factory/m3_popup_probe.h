// The test-only way into the staff popup: the one friend M3Popup lets in. A view of one popup, valid
// while the popup lives.
#pragma once

#include "factory/m3_popup.h"
#include "ui/walk_through_hint.h"

// Hands out the popup's private nodes as references and calls its private press handlers, so a
// test can read what is drawn and buy without a touch landing on screen. The accessors follow the
// popup's own pointers at the call and keep nothing, so they show its present state. Indices go
// straight into the popup's arrays unchecked: kind must be 0 or 1, and the slot, card or tab must
// exist.
class M3PopupProbe {
 public:
  explicit M3PopupProbe(M3Popup& popup) : p_(popup) {}
  static constexpr int kManagers = 0;
  static constexpr int kMachines = 1;

  engine::Button& row(int kind, int slot) const { return *p_.staff_[kind].rows[slot].button; }
  engine::Label& description(int kind, int slot) const { return *p_.staff_[kind].rows[slot].description; }
  engine::Label& price(int kind, int slot) const { return *p_.staff_[kind].rows[slot].price; }
  engine::Sprite& takeAllButton(int kind) const { return *p_.staff_[kind].takeAllButton; }
  engine::Label& takeAllLabel(int kind) const { return *p_.staff_[kind].takeAllLabel; }
  // A copy of the number, unlike the node references: read it again after time has advanced.
  double takeAllTotal(int kind) const { return p_.staff_[kind].takeAllTotal; }
  engine::Button& card(int s) const { return *p_.cards_[s].button; }
  engine::Label& cardPrice(int s) const { return *p_.cards_[s].price; }
  engine::Label& cardLevel(int s) const { return *p_.cards_[s].level; }
  engine::Label& cardBoost(int s) const { return *p_.cards_[s].boost; }
  engine::Sprite& cardCharacter(int s) const { return *p_.cards_[s].character; }
  engine::Sprite& tab(int t) const { return *p_.tabs_[t]; }
  engine::Label& tabLabel(int t) const { return *p_.tabLabels_[t]; }
  engine::Sprite& mark(int t) const { return *p_.marks_[t]; }
  engine::Layer& tabLayer(int t) const { return *p_.tabLayers_[t]; }
  // The cast is the only mapping, so the enum's values must equal the positions in the popup's tab
  // arrays.
  engine::Sprite& tab(M3Popup::Tab t) const { return tab(static_cast<int>(t)); }
  engine::Label& tabLabel(M3Popup::Tab t) const { return tabLabel(static_cast<int>(t)); }
  engine::Sprite& mark(M3Popup::Tab t) const { return mark(static_cast<int>(t)); }
  engine::Layer& tabLayer(M3Popup::Tab t) const { return tabLayer(static_cast<int>(t)); }
  engine::Sprite& closeButton() const { return *p_.closeButton_; }
  engine::Sprite& couponButton() const { return *p_.couponButton_; }
  engine::Label& couponBalance() const { return *p_.couponBalance_; }
  engine::Sprite& background() const { return *p_.background_; }
  // A pointer, because it is null before the walk-through shows and after it has gone.
  WalkThroughHint* walkThrough() const { return p_.walkThrough_.get(); }

  // The row button's touch end, as the list delivers it.
  void pressRow(int kind, int slot) const {
    if (kind == kManagers) {
      // The handler gets the button as sender with no touch position, so the call reaches it even
      // for a row on a hidden tab.
      p_.ManagerHolderPressed(&row(kind, slot), M3Popup::TouchType::Ended);
    } else {
      p_.MachineHolderPressed(&row(kind, slot), M3Popup::TouchType::Ended);
    }
  }
  void pressCard(int s) const { p_.MentorHolderPressed(&card(s), M3Popup::TouchType::Ended); }

 private:
  M3Popup& p_;
};
