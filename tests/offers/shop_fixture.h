// A play-screen world with the offer popups registered, and lookups of what the player sees: nodes by
// picture or text, the popups hanging on the play screen, the floor list's switch.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "bdp_shop_probe.h"
#include "offers/bdp_shop.h"
#include "offers/offers_popups.h"
#include "playscreen/playarea_fixture.h"
#include "state/currency.h"

namespace shop_test {

class ShopTest : public playarea_test::PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstallPastWalkThrough();
    // The shop's walk-through would swallow taps away from its spotlight; its own tests turn it back on.
    engine::store().setBool("IsWalkThroughDoneForBDP", true);
    engine::store().flush();
    registerOfferPopups();
  }

  // The first node below root (depth-first, drawing order) showing content: a picture's name or a
  // label's text. Null when none does.
  static engine::Node* findContent(const engine::Node* root, std::string_view content) {
    if (root == nullptr) return nullptr;
    for (const engine::Ref<engine::Node>& child : root->getChildren()) {
      if (child->describeContent() == content) return child.get();
      if (engine::Node* found = findContent(child.get(), content)) return found;
    }
    return nullptr;
  }
  // The first node below root of the class.
  template <typename T>
  static T* findClass(const engine::Node* root) {
    if (root == nullptr) return nullptr;
    for (const engine::Ref<engine::Node>& child : root->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child.get())) return found;
      if (T* found = findClass<T>(child.get())) return found;
    }
    return nullptr;
  }
  // Taps what shows content below root; fails the test when nothing does.
  void tapContent(const engine::Node* root, std::string_view content) {
    engine::Node* node = findContent(root, content);
    ASSERT_NE(node, nullptr) << "nothing shows " << content;
    tapNode(*node);
  }
  // The floor list (the play screen's own scroll view) takes touches.
  bool floorListEnabled() const {
    for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
      if (auto* list = dynamic_cast<engine::ScrollView*>(child.get())) return list->isEnabled();
    }
    ADD_FAILURE() << "the play screen has no floor list";
    return false;
  }
  static void setDiamonds(double diamonds) {
    DECTotalDiamond(getTotalDiamond());
    INCTotalDiamond(diamonds);
  }
  // The play screen, then the shop from its bottom-panel thumb (Booster tab) or from the diamond
  // shop road (Diamond tab), slid in.
  BDP_Shop* openShopFromThumb() {
    if (playarea_ == nullptr && buildPlayarea() == nullptr) return nullptr;
    tapContent(playarea_, "BP_Thumb_4.png");
    advance(0.4);
    return dynamic_cast<BDP_Shop*>(popupOf("BDP_Shop"));
  }
  BDP_Shop* openDiamondShop() {
    if (playarea_ == nullptr && buildPlayarea() == nullptr) return nullptr;
    playarea_->OpenDiamondShop();
    advance(0.4);
    return dynamic_cast<BDP_Shop*>(popupOf("BDP_Shop"));
  }
  static std::string textOf(const engine::Label* label) { return label != nullptr ? label->getString() : "<none>"; }
};

}  // namespace shop_test
