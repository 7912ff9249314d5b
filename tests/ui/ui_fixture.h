// A fresh world for every ui test: reset director with a running scene, empty resources with a temporary
// asset folder on the search paths, a save in a temporary folder, cleared bridge and sound records,
// start-up globals, a fixed random seed and a captured log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/java_part.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "state/globals.h"
#include "support/temp_dir.h"

namespace ui_test {

inline constexpr std::uint64_t kSeed = 20251224;

class UiTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    engine::resetResources();
    engine::SkeletonAnimation::clearDataCache();
    engine::setSearchPaths({assets_.path().string()});
    engine::installPictureResolver();
    engine::seedRandom(kSeed);
    engine::audio().clearRecord();
    bridge::setJavaPart(nullptr);
    bridge::clearJavaCalls();
    resetSharedGlobals();
    engine::setLogSink([this](engine::LogLevel, std::string_view module, std::string_view message) {
      logLines_.push_back(std::string(module) + ": " + std::string(message));
    });
    ASSERT_TRUE(engine::store().open(saves_.file("save.db")));
    scene_ = engine::Scene::create();
    director().runWithScene(scene_);
    director().stepFrame();
  }

  void TearDown() override {
    engine::Director::instance().reset();
    engine::resetResources();
    engine::store().close();
    engine::setLogSink({});
    resetSharedGlobals();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void stepFrames(int n) {
    for (int i = 0; i < n; ++i) director().stepFrame();
  }

  // Writes a file into the asset folder.
  void writeAsset(const std::string& name, const std::string& content) const {
    std::ofstream(assets_.file(name), std::ios::binary) << content;
  }

  // A loose PNG of that size: just the signature and the header chunk the engine reads sizes from.
  void writePng(const std::string& name, int width, int height) const {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int value : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    }
    bytes += std::string(5, '\0');
    writeAsset(name, bytes);
  }

  // A packed sheet with one frame of that name and size, loaded into the frame cache.
  void loadSheetWithFrame(const std::string& sheet, const std::string& frame, int width, int height) const {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    writeAsset(sheet,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
               "version=\"1.0\"><dict><key>frames</key><dict><key>" +
                   frame + "</key><dict><key>frame</key><string>{{0,0},{" + w + "," + h +
                   "}}</string><key>rotated</key><false/><key>sourceSize</key><string>{" + w + "," + h +
                   "}</string></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                   "</dict></dict></plist>\n");
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet));
  }

  // How many times the effect file was played since the test began.
  static int timesPlayed(const std::string& file) {
    const auto& played = engine::audio().playedEffects();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
  }

  // The screen views sent since the test began, in order.
  static std::vector<std::string> screenViews() {
    std::vector<std::string> views;
    for (const bridge::JavaCall& call : bridge::javaCalls()) {
      if (call.method == "sendScreen" && !call.args.empty()) views.push_back(call.args.front());
    }
    return views;
  }

  int logCount(const std::string& fragment) const {
    return static_cast<int>(std::count_if(logLines_.begin(), logLines_.end(), [&](const std::string& line) {
      return line.find(fragment) != std::string::npos;
    }));
  }

  testing_support::TempDir assets_;
  testing_support::TempDir saves_;
  engine::Ref<engine::Scene> scene_;
  std::vector<std::string> logLines_;
};

}  // namespace ui_test
