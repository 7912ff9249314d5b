// A fresh world for every play-screen test: the engine fixture's (its wall clock follows virtual time in
// UTC), empty resources, cleared bridge and sound records, no popups registered and start-up globals.
// buildPlayarea() runs a new play screen as the scene.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/java_part.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/skeleton.h"
#include "engine/store.h"
#include "playarea_probe.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_popups.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "state/store_helpers.h"
#include "support/engine_test.h"

namespace playarea_test {

inline constexpr std::uint64_t kSeed = testing_support::kTestSeed;
// 2025-06-15 12:00:00 UTC, where the fixture's clock starts.
inline constexpr std::int64_t kStartSeconds = 1749988800;

// A stand-in popup: a plain layer whose class name is its kind, counting how it was configured.
class FakePopup : public engine::Layer {
 public:
  explicit FakePopup(std::string name) : name_(std::move(name)) {}
  std::string_view className() const override { return name_; }
  std::vector<int> configuredWith;

 private:
  std::string name_;
};

class PlayareaTest : public testing_support::EngineTest {
 protected:
  PlayareaTest() : EngineTest({.clockFollowsFrames = true}) {}

  void SetUp() override {
    EngineTest::SetUp();
    engine::resetResources();
    engine::SkeletonAnimation::clearDataCache();
    engine::seedRand48(static_cast<long>(kSeed));
    engine::audio().clearRecord();
    bridge::setJavaPart(nullptr);
    bridge::clearJavaCalls();
    resetSharedGlobals();
    clearPlayareaPopups();
    state_detail::forgetReportedKeys();
  }

  void TearDown() override {
    EngineTest::TearDown();
    engine::resetResources();
    clearPlayareaPopups();
    resetSharedGlobals();
  }

  // The state of a first install with the tutorial off, as the launch step leaves it.
  void freshInstall() {
    WriteFirstInstallState();
    engine::store().setBool("isPlayareaWalkThroughHintRunning", false);
    engine::store().flush();
    isHintPlayareaRunning = false;
  }

  // A fresh install whose auto-collect walk-through is over, so the ATM, mission and booster nodes
  // stand in their places.
  void freshInstallPastWalkThrough() {
    freshInstall();
    engine::store().setBool("isAutoCollectHintRunning", false);
    engine::store().flush();
  }

  // A new play screen in a new scene, on stage after one frame. Null when it failed to build.
  Playarea* buildPlayarea() {
    scene_ = Playarea::createScene();
    director().runWithScene(scene_);
    director().stepFrame();
    playarea_ = scene_->getChildrenCount() == 1 ? dynamic_cast<Playarea*>(scene_->getChildren().front().get())
                                                 : nullptr;
    return playarea_;
  }
  // The private side of the screen that buildPlayarea() built.
  PlayareaProbe probe() const { return PlayareaProbe(*playarea_); }

  // Registers a stand-in for kind; made counts the popups it built.
  void registerFake(PlayareaPopup kind) {
    PlayareaPopupMaker maker;
    maker.create = [this, kind]() -> engine::Ref<engine::Node> {
      ++made_[static_cast<std::size_t>(kind)];
      return std::make_shared<FakePopup>(std::string(playareaPopupName(kind)));
    };
    maker.configure = [](engine::Node& popup, int argument) {
      static_cast<FakePopup&>(popup).configuredWith.push_back(argument);
    };
    registerPlayareaPopup(kind, std::move(maker));
  }
  int made(PlayareaPopup kind) const { return made_[static_cast<std::size_t>(kind)]; }

  // Children of the play screen with the tag, in drawing order.
  std::vector<engine::Node*> childrenTagged(int tag) const {
    std::vector<engine::Node*> found;
    for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
      if (child->getTag() == tag) found.push_back(child.get());
    }
    return found;
  }
  // The play screen's child of the class, or null.
  engine::Node* popupOf(std::string_view className) const {
    for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
      if (child->className() == className) return child.get();
    }
    return nullptr;
  }

  // Taps the centre of node on screen (queued input, one frame).
  static void tapNode(const engine::Node& node) { engine::TouchDriver::tapNode(node); }

  // The Java calls of one method since the test began.
  static int javaCallCount(const std::string& method) {
    int n = 0;
    for (const bridge::JavaCall& call : bridge::javaCalls()) n += call.method == method ? 1 : 0;
    return n;
  }

  engine::Ref<engine::Scene> scene_;
  Playarea* playarea_ = nullptr;

 private:
  std::array<int, 32> made_{};
};

}  // namespace playarea_test
