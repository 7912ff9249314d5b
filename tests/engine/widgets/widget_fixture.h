// A fresh director with a running scene, a captured log, and a temporary asset folder on the search
// paths, for every widget test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_manifest.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/platform_ui.h"
#include "engine/resources.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "support/temp_dir.h"

namespace widget_test {

class WidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    engine::resetResources();
    engine::SkeletonAnimation::clearDataCache();
    engine::clearPlatformUiRecords();
    engine::setSearchPaths({assets_.path().string()});
    engine::setLogSink([this](engine::LogLevel, std::string_view module, std::string_view message) {
      logLines_.push_back(std::string(module) + ": " + std::string(message));
    });
    scene_ = engine::Scene::create();
    director().runWithScene(scene_);
    director().stepFrame();
  }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::resetResources();
    engine::setLogSink({});
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void stepFrames(int n) {
    for (int i = 0; i < n; ++i) director().stepFrame();
  }

  // One finger event, delivered in a frame of its own as a player's touches arrive.
  static void press(engine::Vec2 point) { touchFrame(&engine::Director::queueTouchBegan, point); }
  static void moveTo(engine::Vec2 point) { touchFrame(&engine::Director::queueTouchMoved, point); }
  static void release(engine::Vec2 point) { touchFrame(&engine::Director::queueTouchEnded, point); }
  static void cancel(engine::Vec2 point) { touchFrame(&engine::Director::queueTouchCancelled, point); }

  // Writes a file into the asset folder.
  void writeAsset(const std::string& name, const std::string& content) const {
    std::ofstream(assets_.file(name), std::ios::binary) << content;
  }

  static void touchFrame(void (engine::Director::*queue)(int, engine::Vec2), engine::Vec2 point) {
    (director().*queue)(0, point);
    director().stepFrame();
  }

  // The manifest of the generated asset pack, with the pack as the only search path; nullopt (the test
  // failed or skipped) without one.
  static std::optional<engine::AssetManifest> assetPack() {
#ifdef PW_ASSET_MANIFEST
    std::string error;
    auto manifest = engine::loadAssetManifest(PW_ASSET_MANIFEST, &error);
    if (!manifest) ADD_FAILURE() << error;
    if (!manifest || engine::defaultAssetFolder().empty()) return std::nullopt;
    engine::setSearchPaths({engine::defaultAssetFolder()});
    return manifest;
#else
    return std::nullopt;
#endif
  }

  int logCount(const std::string& fragment) const {
    int n = 0;
    for (const std::string& line : logLines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }

  testing_support::TempDir assets_;
  engine::Ref<engine::Scene> scene_;
  std::vector<std::string> logLines_;
};

}  // namespace widget_test
