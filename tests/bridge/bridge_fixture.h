// A fresh bridge per test: the engine fixture's without a save (the store is closed), empty resources and
// a stand-in Java part that answers after 1 s of virtual time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/entry_points.h"
#include "bridge/java_part.h"
#include "bridge/stand_in_java_part.h"
#include "engine/resources.h"
#include "engine/store.h"
#include "support/engine_test.h"

class BridgeTest : public testing_support::EngineTest {
 protected:
  BridgeTest() : EngineTest({.openStore = false}) {}

  void SetUp() override {
    EngineTest::SetUp();
    engine::resetResources();
    bridge::resetEntryPointState();
    bridge::clearJavaCalls();
    standIn_ = bridge::installStandInJavaPart();
  }

  void TearDown() override {
    bridge::setJavaPart(nullptr);
    bridge::resetEntryPointState();
    EngineTest::TearDown();
    engine::resetResources();
  }

  // Log lines that contain every one of the given parts.
  int countLogLines(std::initializer_list<std::string_view> parts) const {
    int count = 0;
    for (const std::string& line : logLines()) {
      bool all = true;
      for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
      if (all) ++count;
    }
    return count;
  }

  static bool flag(std::string_view key) { return engine::store().getBool(key); }
  static void stepFrame() { engine::Director::instance().stepFrame(); }

  std::shared_ptr<bridge::StandInJavaPart> standIn_;
};
