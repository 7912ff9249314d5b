// The generated placeholder pack: complete against its manifest, loadable the way the game loads it,
// and sized so the fixed positions and tutorial squares of the play screen work.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/asset_manifest.h"
#include "engine/resources.h"
#include "resources_test_util.h"

namespace {

using engine::Size;

class AssetPack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    manifest_ = new engine::AssetManifest(engine::loadAssetManifest(PW_ASSET_MANIFEST, &error).value());
  }
  static void TearDownTestSuite() {
    delete manifest_;
    manifest_ = nullptr;
  }
  void SetUp() override {
    engine::resetResources();
    engine::setSearchPaths({engine::defaultAssetFolder()});
  }
  void TearDown() override { engine::resetResources(); }

  static Size sizeOf(const char* picture) {
    const engine::ManifestPicture* entry = manifest_->findPicture(picture);
    EXPECT_NE(entry, nullptr) << picture;
    return entry ? entry->size : Size{};
  }

  static engine::AssetManifest* manifest_;
};

engine::AssetManifest* AssetPack::manifest_ = nullptr;

TEST_F(AssetPack, HoldsEveryFileOfTheManifest) {
  ASSERT_FALSE(engine::defaultAssetFolder().empty());
  std::vector<std::string> missing;
  for (const std::string& file : manifest_->fileNames()) {
    if (!engine::isFileExist(file)) missing.push_back(file);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
  EXPECT_TRUE(engine::isFileExist("manifest.txt")) << "written last, when the pack is complete";
}

TEST_F(AssetPack, SheetsLoadInTheGameOrderAndEveryPictureHasItsSize) {
  ASSERT_EQ(manifest_->sheets.size(), 6u);
  resources_test::LogRecorder log;
  for (int i = 0; i < 6; ++i) {
    const std::string sheet = "Parcelworks-" + std::to_string(i) + ".plist";
    EXPECT_EQ(manifest_->sheets[static_cast<std::size_t>(i)], sheet);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
  }
  for (const engine::ManifestPicture& picture : manifest_->pictures) {
    const auto found = engine::findPicture(picture.name);
    ASSERT_TRUE(found) << picture.name;
    EXPECT_EQ(found->size, picture.size) << picture.name;
    EXPECT_EQ(found->source.empty(), false);
    EXPECT_EQ(picture.sheet.empty(), !engine::SpriteFrameCache::instance().getSpriteFrameByName(picture.name).has_value())
        << picture.name << " is where the manifest puts it";
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(AssetPack, TheDictionaryAndTheSharedAnimationFramesAreThere) {
  EXPECT_FALSE(engine::loadPlistDictionary("MultiLanguage.plist").empty());
  // The nine shared frame animations: frame files and index ranges as the launch step builds them.
  const std::vector<std::pair<std::string, std::pair<int, int>>> animations{
      {"PA_FireEffect_%d.png", {0, 27}}, {"PA_MergeEffect_%d.png", {1, 18}}, {"PA_UperSideMachine_%d.png", {1, 7}},
      {"PA_LiftOpenAni_%d.png", {0, 5}}, {"PA_PipeAni_%d.png", {0, 9}}};
  for (const auto& [pattern, range] : animations) {
    for (int i = range.first; i <= range.second; ++i) {
      std::string name = pattern;
      name.replace(name.find("%d"), 2, std::to_string(i));
      EXPECT_TRUE(engine::findPictureFile(name)) << name << " is a loose frame file";
    }
  }
  for (const char* font : {"BD_Cartoon_Shout_0.ttf", "OtherFontBold.ttf", "ARLRDBD.TTF", "arialbd_2.ttf",
                           "OtherFont.ttf", "comicbd_0.ttf", "Arial Rounded MT Bold"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(engine::resolveFontFile(font))) << font;
  }
}

TEST_F(AssetPack, FloorsStackOnTheLiftStopsAndTheGround) {
  // The lift serves floor k at y 860 + 299 k, one floor picture apart.
  EXPECT_EQ(sizeOf("PA_Shop_0_0.png").height, 299);
  EXPECT_EQ(sizeOf("PA_Shop_4_9.png").height, 299);
  // Tutorial step 4 shows "TAP TO START" (floor y + 45) at screen y 945 with the list at 191 and its
  // container at -108: floor 0 stands at 817 = ground height + 74.
  EXPECT_EQ(sizeOf("PA_ShopDownPart_1.png").height + 74, 945 - 45 - 191 + 108);
  // The ground at y 296 ends where floor 0 begins.
  EXPECT_FLOAT_EQ(296 + sizeOf("PA_ShopDownPart_1.png").height / 2, 817 - 299.0f / 2);
  // The roof, centred 54 below the eleventh floor's place, rests on floor 9.
  EXPECT_FLOAT_EQ(sizeOf("PA_ShopUperPart_0.png").height / 2, 299.0f / 2 - 54);
}

struct SquareCase {
  const char* control;
  float scaleX;
  float scaleY;
};

class TutorialSquares : public AssetPack, public ::testing::WithParamInterface<SquareCase> {};

// A highlight square lets taps through to its control, so the control must fit inside it.
TEST_P(TutorialSquares, ControlFitsItsHighlightSquare) {
  const Size square = sizeOf("Hint_SqureForClipping.png");
  const Size control = sizeOf(GetParam().control);
  EXPECT_LE(control.width, square.width * GetParam().scaleX);
  EXPECT_LE(control.height, square.height * GetParam().scaleY);
  EXPECT_GE(control.width, square.width * GetParam().scaleX * 0.8f) << "and fill most of it";
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialSquares,
                         ::testing::Values(SquareCase{"PATapToStartBlackImg.png", 1.9f, 0.88f},
                                           SquareCase{"PA_PurchaseBtn.png", 1.2f, 0.54f},
                                           SquareCase{"PA_StorageBtn.png", 0.75f, 0.6f},
                                           SquareCase{"LiftCapacityPopup_ButtonUpgrade.png", 1.5f, 0.7f},
                                           SquareCase{"PopupCloseBTN.png", 0.38f, 0.35f}),
                         [](const auto& row) {
                           std::string name = row.param.control;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(AssetPack, RowsOfControlsDoNotOverlapOrLeaveTheScreen) {
  // Bottom thumbs at x 48, 157, 264, 372, 479, 587: 107 apart at the closest.
  EXPECT_LE(sizeOf("BP_Thumb_1.png").width, 107);
  // Booster thumbs 65 apart.
  EXPECT_LE(sizeOf("Booster_Thumb0.png").height, 65);
  // Storage button at x 61, lift button at x 575 on a 640-wide screen.
  EXPECT_LE(sizeOf("PA_StorageBtn.png").width / 2, 61);
  EXPECT_LE(575 + sizeOf("PA_StorageBtn.png").width / 2, 640);
  // Coupon panel at y 1111 over the diamond panel at 1070.
  EXPECT_LE(sizeOf("TP_CupanPanel.png").height / 2 + sizeOf("TP_DaimondPanel.png").height / 2, 1111 - 1070);
}

}  // namespace
