// A fresh world for every play-screen test: reset director, a manual wall clock that follows virtual
// time in a pinned zone, a fixed seed, a save in a temporary folder, no popups registered, start-up
// globals and a captured log. buildPlayarea() runs a new play screen as the scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/java_part.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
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
#include "support/temp_dir.h"

namespace playarea_test {

inline constexpr std::uint64_t kSeed = 20251224;
// 2025-06-15 12:00:00 UTC.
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

class PlayareaTest : public testing::Test {
 protected:
  void SetUp() override {
    director().reset();
    engine::resetResources();
    engine::SkeletonAnimation::clearDataCache();
    engine::setTimeZone("UTC0");
    clock_ = std::make_shared<engine::ManualWallClock>();
    clock_->setSeconds(kStartSeconds);
    engine::setWallClock(clock_);
    director().setFollowingClock(clock_);
    engine::seedRandom(kSeed);
    engine::seedRand48(static_cast<long>(kSeed));
    engine::audio().clearRecord();
    bridge::setJavaPart(nullptr);
    bridge::clearJavaCalls();
    resetSharedGlobals();
    clearPlayareaPopups();
    state_detail::forgetReportedKeys();
    previousSink_ = engine::setLogSink([this](engine::LogLevel, std::string_view module, std::string_view message) {
      logLines_.push_back(std::string(module) + ": " + std::string(message));
    });
    ASSERT_TRUE(engine::store().open(saves_.file("save.db")));
  }

  void TearDown() override {
    director().reset();
    engine::resetResources();
    engine::store().close();
    clearPlayareaPopups();
    engine::setLogSink(previousSink_);
    engine::setWallClock(nullptr);
    resetSharedGlobals();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void stepFrames(int n) {
    for (int i = 0; i < n; ++i) director().stepFrame();
  }
  // Whole frames of virtual time (the wall clock follows).
  static void advance(double seconds) { director().advance(seconds); }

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

  // Taps the centre of node on screen (queued input, one frame).
  static void tapNode(const engine::Node& node) { engine::TouchDriver::tapNode(node); }

  int logCount(const std::string& fragment) const {
    return static_cast<int>(std::count_if(logLines_.begin(), logLines_.end(), [&](const std::string& line) {
      return line.find(fragment) != std::string::npos;
    }));
  }

  // The Java calls of one method since the test began.
  static int javaCallCount(const std::string& method) {
    int n = 0;
    for (const bridge::JavaCall& call : bridge::javaCalls()) n += call.method == method ? 1 : 0;
    return n;
  }

  testing_support::TempDir saves_;
  std::shared_ptr<engine::ManualWallClock> clock_;
  engine::Ref<engine::Scene> scene_;
  Playarea* playarea_ = nullptr;
  std::vector<std::string> logLines_;

 private:
  engine::LogSink previousSink_;
  std::array<int, 32> made_{};
};

}  // namespace playarea_test
