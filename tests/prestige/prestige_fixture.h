// A play-screen world with the prestige screens registered and reached as a player reaches them: the
// sixth bottom thumb opens the profile, its button the approval popup, and so on. Nodes are found in
// the scene tree by class, name and picture.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "agreement_popup_probe.h"
#include "engine/actions.h"
#include "engine/store.h"
#include "playscreen/playarea_fixture.h"
#include "prestige/agreement_popup.h"
#include "prestige/prestige_parts.h"
#include "prestige/prestige_popups.h"
#include "prestige/profile.h"
#include "prestige/rise_to_fame_diamond.h"
#include "prestige/sold_out.h"
#include "profile_probe.h"
#include "rise_to_fame_diamond_probe.h"
#include "sold_out_probe.h"
#include "state/catalogue.h"

namespace prestige_test {

class PrestigeTest : public playarea_test::PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
    registerPrestigePopups();
  }

  // A fresh install past the play screen's walk-throughs, with R and H as given and the profile's own
  // walk-through already seen unless asked for.
  void prepare(double received, double held = 420, bool profileWalkThroughSeen = true) {
    freshInstallPastWalkThrough();
    engine::Store& store = engine::store();
    store.setDouble("GameTotalReceivePrestige", received);
    store.setDouble("GameTotalCurrentPrestige", held);
    store.setBool("IsWalkThroughDoneForProfile", profileWalkThroughSeen);
    store.flush();
  }

  // The play screen, then a tap on the sixth thumb and the slide-in.
  Profile* openProfile() {
    if (buildPlayarea() == nullptr) return nullptr;
    engine::Node* thumb = findContent(*playarea_, "BP_Thumb_6.png");
    if (thumb == nullptr) return nullptr;
    tapNode(*thumb);
    advance(0.35);
    return find<Profile>(*playarea_);
  }

  // Opens the profile, taps "Rise your prestige" and waits for the contract step.
  AgreementPopup* openAgreement() {
    Profile* profile = openProfile();
    if (profile == nullptr) return nullptr;
    tapNode(*ProfileProbe(*profile).riseButton());
    advance(0.45);
    return find<AgreementPopup>(*playarea_);
  }

  // From the approval popup's diamond button, with diamonds at hand.
  RiseToFameDiamond* openOffer(double diamonds) {
    engine::store().setDouble("GameTotalDiamond", diamonds);
    AgreementPopup* agreement = openAgreement();
    if (agreement == nullptr) return nullptr;
    tapNode(*AgreementPopupProbe(*agreement).diamondButton());
    advance(0.35);
    return find<RiseToFameDiamond>(*playarea_);
  }

  // First node below root (depth first, drawing order) that is a T.
  template <typename T>
  static T* find(const engine::Node& root) {
    T* found = nullptr;
    visit(root, [&](engine::Node& node) {
      if (found == nullptr) found = dynamic_cast<T*>(&node);
    });
    return found;
  }
  template <typename T>
  static int count(const engine::Node& root) {
    int n = 0;
    visit(root, [&](engine::Node& node) { n += dynamic_cast<T*>(&node) != nullptr ? 1 : 0; });
    return n;
  }
  static engine::Node* findContent(const engine::Node& root, std::string_view content) {
    engine::Node* found = nullptr;
    visit(root, [&](engine::Node& node) {
      if (found == nullptr && node.describeContent() == content) found = &node;
    });
    return found;
  }
  static int countContent(const engine::Node& root, std::string_view content) {
    int n = 0;
    visit(root, [&](engine::Node& node) { n += node.describeContent() == content ? 1 : 0; });
    return n;
  }
  static void visit(const engine::Node& root, const std::function<void(engine::Node&)>& fn) {
    for (const engine::Ref<engine::Node>& child : root.getChildren()) {
      fn(*child);
      visit(*child, fn);
    }
  }

  static engine::Scene* runningScene() { return director().getRunningScene(); }
  // The last frame before `seconds` from now, and the one that reaches it.
  static void advanceToJustBefore(double seconds) { advance(seconds - 1.0 / 60); }
};

}  // namespace prestige_test
