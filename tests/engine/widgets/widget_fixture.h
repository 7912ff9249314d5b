// The engine fixture with a running scene, empty resources and a temporary asset folder on the search
// paths, for every widget test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_manifest.h"
#include "engine/director.h"
#include "engine/platform_ui.h"
#include "engine/resources.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace widget_test {

class WidgetTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::resetResources();
    engine::SkeletonAnimation::clearDataCache();
    engine::clearPlatformUiRecords();
    engine::setSearchPaths({assets_.path().string()});
    scene_ = runScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::resetResources();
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

  testing_support::TempDir assets_;
  engine::Ref<engine::Scene> scene_;
};

}  // namespace widget_test
