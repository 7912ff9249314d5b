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
#include "m3_popup_probe.h"
#include "playscreen/playarea_fixture.h"
#include "state/catalogue.h"
#include "ui/walk_through_hint.h"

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
