// Offer tests: the play-screen world with this folder's popups registered, a stand-in Java part that
// answers videos after 1 s of virtual time, and short hands to find popups and their nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bridge/rewarded_video.h"
#include "bridge/stand_in_java_part.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/text.h"
#include "offers/offers_popups.h"
#include "playscreen/playarea_fixture.h"

namespace offers_test {

class OffersTest : public playarea_test::PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    bridge::clearPendingVideo();
    standIn_ = bridge::installStandInJavaPart();
    registerOfferPopups();
  }
  void TearDown() override {
    bridge::setJavaPart(nullptr);
    bridge::clearPendingVideo();
    PlayareaTest::TearDown();
  }

  // A play screen on a fresh install with the walk-through over.
  Playarea* buildWorld() {
    freshInstallPastWalkThrough();
    return buildPlayarea();
  }

  // Adds a popup of kind as the play screen does: made by the registry, added at depth with tag, then
  // configured with argument. Null when the kind is not registered.
  engine::Node* addPopup(PlayareaPopup kind, int depth, int tag, int argument = 0) {
    const engine::Ref<engine::Node> popup = makePlayareaPopup(kind);
    if (!popup) return nullptr;
    playarea_->addChild(popup, depth, tag);
    configurePlayareaPopup(kind, *popup, argument);
    return popup.get();
  }

  void answerVideos(bridge::VideoAnswer answer, double delaySeconds = 1.0) {
    standIn_->setVideoAnswer(answer);
    standIn_->setAnswerDelaySeconds(delaySeconds);
  }

  // The first node below root (depth first) whose content is text (a picture name or a label's text).
  static engine::Node* findContent(const engine::Node& root, std::string_view text) {
    for (const engine::Ref<engine::Node>& child : root.getChildren()) {
      if (child->describeContent() == text) return child.get();
      if (engine::Node* found = findContent(*child, text)) return found;
    }
    return nullptr;
  }
  static engine::Label* findLabel(const engine::Node& root, std::string_view text) {
    return dynamic_cast<engine::Label*>(findContent(root, text));
  }
  // The first node with the tag below root.
  static engine::Node* findTag(const engine::Node& root, int tag) {
    for (const engine::Ref<engine::Node>& child : root.getChildren()) {
      if (child->getTag() == tag) return child.get();
      if (engine::Node* found = findTag(*child, tag)) return found;
    }
    return nullptr;
  }
  // Steps frames until done() holds, at most maxFrames; the number of frames stepped, -1 when it never held.
  static int framesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      director().stepFrame();
      if (done()) return i;
    }
    return -1;
  }
  // The first node of the class below root.
  static engine::Node* findClass(const engine::Node& root, std::string_view className) {
    for (const engine::Ref<engine::Node>& child : root.getChildren()) {
      if (child->className() == className) return child.get();
      if (engine::Node* found = findClass(*child, className)) return found;
    }
    return nullptr;
  }
  // Taps the centre of the node holding content text below root; fails the test when there is none.
  void tapContent(const engine::Node& root, std::string_view text) {
    engine::Node* node = findContent(root, text);
    ASSERT_NE(node, nullptr) << "nothing shows " << text;
    tapNode(*node);
  }

  // Makes getPerSecondCoin() read pps (4 at the least): floor 0 open and managed, 1 coin per cycle second.
  // Call it after the play screen is built, so the screen does not start producing on it.
  static void setIncome(double pps) {
    if (getHowManyUnlockFactoryShuttor() == 0) setHowManyUnlockFactoryShuttor(1);
    setAutoCollectFactory(0, true);
    setDurationToMakeOneItem(0, 2);
    setPerItemFloorRewardPrize(0, pps * 2);
  }

  // What a process killed now would find on its next start: unflushed writes are dropped.
  void reopenSave() {
    engine::store().close();
    ASSERT_TRUE(engine::store().open(saves_.file("save.db")));
  }

  static double coins() { return engine::store().getDouble("GameTotalCoin"); }
  static double diamonds() { return engine::store().getDouble("GameTotalDiamond"); }
  static double coupons() { return engine::store().getDouble("GameTotalCupan"); }
  static bool flag(std::string_view key) { return engine::store().getBool(key); }

  // Seeds the random sources so that the next 32-bit value, AND 7, is draw (the spin wheel's draw).
  static void seedForWheelDraw(unsigned draw) {
    std::uint64_t seed = 1;
    for (;; ++seed) {
      engine::seedRandom(seed);
      if ((engine::random32() & 7u) == draw) break;
    }
    engine::seedRandom(seed);
  }

  // Stamps slot as if it had started secondsAgo, on a whole second.
  void stampSecondsAgo(int slot, int secondsAgo) {
    clock_->setSeconds(engine::wallNowSeconds());
    clock_->advanceSeconds(-secondsAgo);
    SaveTimeForBooster(slot);
    clock_->advanceSeconds(secondsAgo);
  }

  std::shared_ptr<bridge::StandInJavaPart> standIn_;
};

}  // namespace offers_test
