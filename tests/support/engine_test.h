// The base of the fixtures that run the engine: every test starts from a fresh director, a manual wall
// clock in a pinned zone, a fixed seed, a save in a temporary folder of its own and a captured log, and
// leaves none of them behind. Folder fixtures add what their folder needs on top.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace testing_support {

inline constexpr std::uint64_t kTestSeed = 20251224;

struct EngineTestOptions {
  // The manual wall clock's zone (a POSIX TZ value, so no zone database is needed) and its first
  // moment, local time in that zone.
  const char* timeZone = "UTC0";
  const char* startLocalTime = "2025-06-15T12:00:00";
  // The wall clock moves on with the director's virtual time.
  bool clockFollowsFrames = false;
  // Opens "save.db" in the temporary folder; without it the store is closed.
  bool openStore = true;
};

class EngineTest : public testing::Test {
 protected:
  explicit EngineTest(EngineTestOptions options = {}) : options_(options) {}

  void SetUp() override {
    director().reset();
    log_.emplace();
    engine::setTimeZone(options_.timeZone);
    std::int64_t start = 0;
    ASSERT_TRUE(engine::parseIso8601(options_.startLocalTime, start)) << options_.startLocalTime;
    clock_ = std::make_shared<engine::ManualWallClock>();
    clock_->setSeconds(start);
    engine::setWallClock(clock_);
    if (options_.clockFollowsFrames) director().setFollowingClock(clock_);
    engine::seedRandom(kTestSeed);
    engine::store().close();
    if (options_.openStore) {
      ASSERT_TRUE(engine::store().open(saves_.file("save.db")));
    }
  }

  void TearDown() override {
    director().reset();
    engine::store().close();
    engine::setWallClock(nullptr);
    log_.reset();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void stepFrames(int n) {
    for (int i = 0; i < n; ++i) director().stepFrame();
  }
  // Whole frames of virtual time (a following wall clock moves with them).
  static void advance(double seconds) { director().advance(seconds); }
  // A new empty scene, running after one frame.
  static engine::Ref<engine::Scene> runScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    director().runWithScene(scene);
    director().stepFrame();
    return scene;
  }

  // Every line logged since the test began, "module: message", in order.
  std::vector<std::string> logLines() const { return log_ ? log_->lines() : std::vector<std::string>{}; }
  // The warnings and errors among them.
  std::vector<std::string> logWarnings() const {
    return log_ ? log_->linesAtLeast(engine::LogLevel::Warning) : std::vector<std::string>{};
  }
  // Lines that contain fragment.
  int logCount(std::string_view fragment) const {
    return log_ ? static_cast<int>(log_->countContaining(fragment)) : 0;
  }

  TempDir saves_;
  std::shared_ptr<engine::ManualWallClock> clock_;

 private:
  EngineTestOptions options_;
  std::optional<LogCapture> log_;
};

}  // namespace testing_support
