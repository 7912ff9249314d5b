// Fixture for the saved-state tests: a fresh save file in a temporary folder, a manual wall clock in a
// pinned time zone, a fixed random seed and a log sink that records lines instead of printing them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "state/store_helpers.h"
#include "support/temp_dir.h"

namespace state_test {

// Central European time with its daylight-saving rules, written out so no zone database is needed.
inline constexpr const char* kBerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr std::uint64_t kSeed = 20251224;

// Local wall time "YYYY-MM-DDTHH:MM:SS" in the fixture's zone, as Unix seconds.
inline std::int64_t localSeconds(const char* text) {
  std::int64_t seconds = 0;
  EXPECT_TRUE(engine::parseIso8601(text, seconds)) << text;
  return seconds;
}

class StateTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::setTimeZone(kBerlinZone);
    clock_ = std::make_shared<engine::ManualWallClock>();
    engine::setWallClock(clock_);
    clock_->setSeconds(localSeconds("2025-06-15T12:00:00"));
    engine::seedRandom(kSeed);
    state_detail::forgetReportedKeys();
    previousSink_ = engine::setLogSink([this](engine::LogLevel level, std::string_view module, std::string_view text) {
      const std::lock_guard<std::mutex> lock(logMutex_);
      if (level != engine::LogLevel::Info) warnings_.push_back(std::string(module) + ": " + std::string(text));
    });
    ASSERT_TRUE(engine::store().open(savePath()));
  }

  void TearDown() override {
    engine::store().close();
    engine::setLogSink(previousSink_);
    engine::setWallClock(nullptr);
  }

  std::string savePath() const { return dir_.file("save.db"); }

  // Drops everything not yet durable and reads the save file back, as a new process would.
  void reopen() {
    engine::store().close();
    ASSERT_TRUE(engine::store().open(savePath()));
  }

  void setNow(const char* localText) { clock_->setSeconds(localSeconds(localText)); }

  std::vector<std::string> warnings() {
    const std::lock_guard<std::mutex> lock(logMutex_);
    return warnings_;
  }

  testing_support::TempDir dir_;
  std::shared_ptr<engine::ManualWallClock> clock_;

 private:
  engine::LogSink previousSink_;
  std::mutex logMutex_;
  std::vector<std::string> warnings_;
};

}  // namespace state_test
