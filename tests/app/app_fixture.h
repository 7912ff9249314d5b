// A fresh process for every start-up test: reset director and resources with the generated asset pack
// on the search paths, a save in a temporary folder, a manual wall clock in a pinned zone that follows
// virtual time, a fixed seed, cleared bridge and sound records, start-up globals and a captured log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/launch_step.h"
#include "bridge/java_part.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/skeleton.h"
#include "engine/store.h"
#include "state/globals.h"
#include "state/store_helpers.h"
#include "support/engine_test.h"

namespace app_test {

// Central European time with its daylight-saving rules, written out so no zone database is needed.
inline constexpr const char* kBerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr std::uint64_t kSeed = testing_support::kTestSeed;
inline constexpr int kFramesPerSecond = 60;

// Local wall time "YYYY-MM-DDTHH:MM:SS" in the fixture's zone, as Unix seconds.
inline std::int64_t localSeconds(const char* text) {
  std::int64_t seconds = 0;
  EXPECT_TRUE(engine::parseIso8601(text, seconds)) << text;
  return seconds;
}

class AppTest : public testing_support::EngineTest {
 protected:
  AppTest() : EngineTest({.timeZone = kBerlinZone}) {}

  void SetUp() override {
    EngineTest::SetUp();
    freshProcess();
  }

  void TearDown() override {
    app::setLaunchObserver({});
    EngineTest::TearDown();
    engine::resetResources();
    resetSharedGlobals();
  }

  // What a new process starts from; the save keeps what was flushed.
  void freshProcess(engine::Size window = {640, 1136}) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(window);
    director.setFollowingClock(clock_);
    engine::resetResources();
    engine::SkeletonAnimation::clearDataCache();
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
    engine::seedRandom(kSeed);
    engine::Audio& audio = engine::audio();
    audio.stopMusic();
    audio.stopAllEffects();
    audio.resumeAllEffects();
    audio.setMusicVolume(1);
    audio.setEffectsVolume(1);
    audio.clearRecord();
    bridge::setJavaPart(nullptr);
    bridge::clearJavaCalls();
    resetSharedGlobals();
    app::forgetDrawingView();
    state_detail::forgetReportedKeys();
    engine::store().close();
    ASSERT_TRUE(engine::store().open(saves_.file("save.db")));
  }

  // The engine's part of start-up: entry hook, surface request, launch step, then the frame that puts
  // the splash screen on stage.
  void launch() {
    startParcelworks();
    ASSERT_NE(appDelegate(), nullptr);
    (void)appDelegate()->surfaceAttributes();
    ASSERT_TRUE(appDelegate()->applicationDidFinishLaunching());
    director().stepFrame();
  }

  void relaunchAt(const char* localTime) {
    freshProcess();
    clock_->setSeconds(localSeconds(localTime));
    launch();
  }

  static engine::Store& store() { return engine::store(); }

  // The first child of the running scene, as T; null when it is something else.
  template <typename T>
  static T* runningScreen() {
    engine::Scene* scene = director().getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front().get());
  }

  static int javaCallCount(const std::string& method) {
    const auto& calls = bridge::javaCalls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const bridge::JavaCall& call) { return call.method == method; }));
  }
};

}  // namespace app_test
