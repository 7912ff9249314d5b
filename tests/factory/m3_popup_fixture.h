// Staff-popup tests: a play screen on the generated asset pack with the factory popups registered, the
// popup opened from the bottom panel's second thumb as a player does, and a probe into its nodes.
#pragma once

#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/resources.h"
#include "engine/text.h"
#include "factory/factory_popups.h"
#include "factory/m3_popup.h"
#include "playscreen/playarea_fixture.h"
#include "state/catalogue.h"
#include "ui/walk_through_hint.h"

// The test-only way into the popup's nodes.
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
  engine::Sprite& tab(M3Popup::Tab t) const { return tab(static_cast<int>(t)); }
  engine::Label& tabLabel(M3Popup::Tab t) const { return tabLabel(static_cast<int>(t)); }
  engine::Sprite& mark(M3Popup::Tab t) const { return mark(static_cast<int>(t)); }
  engine::Layer& tabLayer(M3Popup::Tab t) const { return tabLayer(static_cast<int>(t)); }
  engine::Sprite& closeButton() const { return *p_.closeButton_; }
  engine::Sprite& couponButton() const { return *p_.couponButton_; }
  engine::Label& couponBalance() const { return *p_.couponBalance_; }
  engine::Sprite& background() const { return *p_.background_; }
  WalkThroughHint* walkThrough() const { return p_.walkThrough_.get(); }

  // The row button's touch end, as the list delivers it.
  void pressRow(int kind, int slot) const {
    if (kind == kManagers) {
      p_.ManagerHolderPressed(&row(kind, slot), M3Popup::TouchType::Ended);
    } else {
      p_.MachineHolderPressed(&row(kind, slot), M3Popup::TouchType::Ended);
    }
  }
  void pressCard(int s) const { p_.MentorHolderPressed(&card(s), M3Popup::TouchType::Ended); }

 private:
  M3Popup& p_;
};

namespace m3_test {

class M3PopupTest : public playarea_test::PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
    registerFactoryPopups();
    freshInstallPastWalkThrough();
    // Most tests look past the first-opening walk-through; its own tests clear this.
    engine::store().setBool("IsWalkThroughDoneForM3", true);
    engine::store().flush();
  }

  // Closes the save and opens it again as the next launch would: only what was flushed is left.
  static void reopenSave() {
    const std::string path = engine::store().path();
    engine::store().close();
    ASSERT_TRUE(engine::store().open(path));
  }

  static void setCoins(double v) { engine::store().setDouble("GameTotalCoin", v); }
  static void setPrestige(double v) { engine::store().setDouble("GameTotalCurrentPrestige", v); }
  static void setCoupons(double v) { engine::store().setDouble("GameTotalCupan", v); }

  // Builds the play screen and opens the staff popup with a tap on the second bottom thumb; the
  // slide-in is over when it returns. Null when no staff popup opened.
  M3Popup* open() {
    if (playarea_ == nullptr && buildPlayarea() == nullptr) return nullptr;
    engine::Node* thumb = findContent(*playarea_, "BP_Thumb_2.png");
    if (thumb == nullptr) return nullptr;
    tapNode(*thumb);
    stepFrames(1);
    advance(0.4);
    const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
    popup_ = open.size() == 1 ? dynamic_cast<M3Popup*>(open.front()) : nullptr;
    if (popup_ != nullptr) probe_.emplace(*popup_);
    return popup_;
  }
  const M3PopupProbe& probe() const { return *probe_; }

  // True while a staff popup hangs on the play screen (another tab's screen may have taken its place).
  bool staffPopupOpen() const {
    for (engine::Node* child : childrenTagged(TAGPopup)) {
      if (dynamic_cast<M3Popup*>(child) != nullptr) return true;
    }
    return false;
  }

  // First node below root (depth first) whose picture or text is content.
  static engine::Node* findContent(const engine::Node& root, std::string_view content) {
    for (const engine::Ref<engine::Node>& child : root.getChildren()) {
      if (child->describeContent() == content) return child.get();
      if (engine::Node* found = findContent(*child, content)) return found;
    }
    return nullptr;
  }

  M3Popup* popup_ = nullptr;
  std::optional<M3PopupProbe> probe_;
};

}  // namespace m3_test
