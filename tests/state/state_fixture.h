// Fixture for the saved-state tests: the engine fixture's, its wall clock in Berlin time, with the
// warnings and errors it logged at hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/store.h"
#include "state/store_helpers.h"
#include "support/engine_test.h"

namespace state_test {

// Central European time with its daylight-saving rules, written out so no zone database is needed.
inline constexpr const char* kBerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";

// Local wall time "YYYY-MM-DDTHH:MM:SS" in the fixture's zone, as Unix seconds.
inline std::int64_t localSeconds(const char* text) {
  std::int64_t seconds = 0;
  EXPECT_TRUE(engine::parseIso8601(text, seconds)) << text;
  return seconds;
}

class StateTest : public testing_support::EngineTest {
 protected:
  StateTest() : EngineTest({.timeZone = kBerlinZone}) {}

  void SetUp() override {
    EngineTest::SetUp();
    state_detail::forgetReportedKeys();
  }

  std::string savePath() const { return saves_.file("save.db"); }

  // Drops everything not yet durable and reads the save file back, as a new process would.
  void reopen() {
    engine::store().close();
    ASSERT_TRUE(engine::store().open(savePath()));
  }

  void setNow(const char* localText) { clock_->setSeconds(localSeconds(localText)); }

  // The warnings and errors logged since the test began.
  std::vector<std::string> warnings() const { return logWarnings(); }
};

}  // namespace state_test
