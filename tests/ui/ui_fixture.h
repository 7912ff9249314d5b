// A fresh world for every ui test: the engine fixture's with a running scene, empty resources with a
// temporary asset folder on the search paths, cleared bridge and sound records and start-up globals.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/java_part.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "state/globals.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::resetResources();
    engine::SkeletonAnimation::clearDataCache();
    engine::setSearchPaths({assets_.path().string()});
    engine::installPictureResolver();
    engine::audio().clearRecord();
    bridge::setJavaPart(nullptr);
    bridge::clearJavaCalls();
    resetSharedGlobals();
    scene_ = runScene();
  }

  void TearDown() override {
    EngineTest::TearDown();
    engine::resetResources();
    resetSharedGlobals();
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

  testing_support::TempDir assets_;
  engine::Ref<engine::Scene> scene_;
};

}  // namespace ui_test
