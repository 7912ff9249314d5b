// A fresh bridge per test: empty store, reset director and resources, a stand-in Java part that answers
// after 1 s of virtual time, and every log line captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/entry_points.h"
#include "bridge/java_part.h"
#include "bridge/stand_in_java_part.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store.h"

class BridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    engine::store().close();
    engine::resetResources();
    bridge::resetEntryPointState();
    bridge::clearJavaCalls();
    standIn_ = bridge::installStandInJavaPart();
    engine::setLogSink([this](engine::LogLevel, std::string_view module, std::string_view message) {
      const std::lock_guard lock(logMutex_);
      logLines_.push_back(std::string(module) + ": " + std::string(message));
    });
  }

  void TearDown() override {
    engine::setLogSink({});
    bridge::setJavaPart(nullptr);
    bridge::resetEntryPointState();
    engine::Director::instance().reset();
    engine::resetResources();
    engine::store().close();
  }

  std::vector<std::string> logLines() {
    const std::lock_guard lock(logMutex_);
    return logLines_;
  }

  // Log lines that contain every one of the given parts.
  int countLogLines(std::initializer_list<std::string_view> parts) {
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
  static void advance(double seconds) { engine::Director::instance().advance(seconds); }

  std::shared_ptr<bridge::StandInJavaPart> standIn_;

 private:
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};
