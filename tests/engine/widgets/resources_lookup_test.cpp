// Search paths, the sprite-frame cache and picture lookup by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources.h"
#include "engine/snapshot.h"
#include "engine/sprite.h"
#include "resources_test_util.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using engine::Size;
using resources_test::LogRecorder;
using resources_test::sheetText;
using resources_test::writeFile;

// Checks how a bare name becomes a file path or a picture. Tests write files into folders a and b
// of a temporary directory, point the search paths at them and then ask the engine by name.
// findPicture tries frames from loaded sheets before loose files, while findPictureFile looks at
// loose files alone. Search paths, loaded frames and the installed resolver are shared engine
// state, so the fixture resets them around each test. Sheets are themselves found through the
// search paths, so the paths must be set before a sheet is loaded.
class ResourceLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetResources();
    std::filesystem::create_directories(dir_.path() / "a");
    std::filesystem::create_directories(dir_.path() / "b");
  }
  void TearDown() override {
    engine::resetResources();
    // Takes out the resolver that some tests install, so sprites made by later tests do not go
    // through this lookup.
    engine::setPictureResolver({});
  }
  std::string folder(const char* name) const { return (dir_.path() / name).string(); }
  // Builds the path for writing a file and also the text a lookup should return, so the two can be
  // compared as plain strings.
  std::string in(const char* folderName, const std::string& file) const { return (dir_.path() / folderName / file).string(); }

  testing_support::TempDir dir_;
};

TEST_F(ResourceLookup, SearchPathsAreTriedInOrderAndCanBeReplaced) {
  writeFile(in("a", "same.txt"), "a");
  writeFile(in("b", "same.txt"), "b");
  writeFile(in("b", "only_b.txt"), "b");

  engine::setSearchPaths({folder("a"), folder("b")});
  EXPECT_EQ(engine::fullPathForFilename("same.txt"), in("a", "same.txt"));
  EXPECT_EQ(engine::fullPathForFilename("only_b.txt"), in("b", "only_b.txt"));

  // Both folders hold this name, so a path remembered from the first list would give the wrong
  // file here.
  engine::setSearchPaths({folder("b")});
  EXPECT_EQ(engine::fullPathForFilename("same.txt"), in("b", "same.txt"));

  engine::setSearchPaths({folder("a")});
  EXPECT_FALSE(engine::isFileExist("only_b.txt"));
  // The name was just reported as absent; adding a folder must make it found, so that miss may not
  // be kept.
  engine::addSearchPath(folder("b"));
  EXPECT_TRUE(engine::isFileExist("only_b.txt"));
}

TEST_F(ResourceLookup, FileExistsAnswersForFilesOnly) {
  writeFile(in("a", "x.png"), "x");
  engine::setSearchPaths({folder("a")});
  EXPECT_TRUE(engine::isFileExist("x.png"));
  EXPECT_TRUE(engine::isFileExist(in("a", "x.png"))) << "absolute paths are taken as they are";
  EXPECT_FALSE(engine::isFileExist("y.png"));
  EXPECT_FALSE(engine::isFileExist(""));
  EXPECT_FALSE(engine::isFileExist("b")) << "a folder is not a file";
  engine::setSearchPaths({folder("b")});
  EXPECT_FALSE(engine::isFileExist("x.png"));
}

struct SheetOrderCase {
  const char* name;
  // Sheets in loading order; a name may appear twice to stand for a reload.
  std::vector<const char*> order;
  // Expected size of Shared.png, which differs between the two sheets and so shows which one
  // supplied it.
  Size shared;
  const char* sharedSource;
};

class SheetOrder : public ResourceLookup, public ::testing::WithParamInterface<SheetOrderCase> {};

// A frame present in two sheets keeps the size of the sheet loaded first.
TEST_P(SheetOrder, FirstLoadedSheetWins) {
  writeFile(in("a", "One.plist"), sheetText({{"Shared.png", {10, 20}}, {"OnlyOne.png", {5, 5}}}));
  writeFile(in("a", "Two.plist"), sheetText({{"Shared.png", {30, 40}}, {"OnlyTwo.png", {7, 8}}}));
  engine::setSearchPaths({folder("a")});
  auto& cache = engine::SpriteFrameCache::instance();
  // Loading a sheet a second time must also report success, as the reload row needs.
  for (const char* sheet : GetParam().order) ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet));

  const auto shared = cache.getSpriteFrameByName("Shared.png");
  // Stops the test here if the frame is absent, since it is dereferenced below.
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->size, GetParam().shared);
  EXPECT_EQ(shared->source, GetParam().sharedSource);
  EXPECT_EQ(cache.getSpriteFrameByName("OnlyOne.png")->size, Size(5, 5));
  EXPECT_EQ(cache.getSpriteFrameByName("OnlyTwo.png")->size, Size(7, 8));
  // Two sheets of two frames share one name, which leaves three entries and not four.
  EXPECT_EQ(cache.frameCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Orders, SheetOrder,
                         ::testing::Values(SheetOrderCase{"OneThenTwo", {"One.plist", "Two.plist"}, {10, 20}, "One.plist"},
                                           SheetOrderCase{"TwoThenOne", {"Two.plist", "One.plist"}, {30, 40}, "Two.plist"},
                                           SheetOrderCase{"ReloadKeepsFirst", {"One.plist", "Two.plist", "One.plist"}, {10, 20}, "One.plist"}),
                         testing_support::rowName);

TEST_F(ResourceLookup, BrokenSheetsAreRejectedWholeWithALogLine) {
  // One good frame and one whose size is not a number: the whole sheet is refused.
  writeFile(in("a", "BadFrame.plist"),
            resources_test::plist("<dict><key>frames</key><dict>"
                                  "<key>Good.png</key><dict><key>sourceSize</key><string>{4,4}</string></dict>"
                                  "<key>Bad.png</key><dict><key>sourceSize</key><string>{4,x}</string></dict>"
                                  "</dict></dict>"));
  // A well-formed property list without a frames key is refused as well.
  writeFile(in("a", "NoFrames.plist"), resources_test::plist("<dict><key>metadata</key><dict/></dict>"));
  writeFile(in("a", "NotXml.plist"), "this is not a property list");
  engine::setSearchPaths({folder("a")});
  auto& cache = engine::SpriteFrameCache::instance();
  // Missing.plist is not written above, so it covers a file that cannot be found.
  for (const char* sheet : {"BadFrame.plist", "NoFrames.plist", "NotXml.plist", "Missing.plist"}) {
    // A new recorder for each sheet keeps the count to the lines of that one load.
    LogRecorder log;
    EXPECT_FALSE(cache.addSpriteFramesWithFile(sheet)) << sheet;
    EXPECT_EQ(log.countContaining(sheet), 1u) << sheet;
    EXPECT_FALSE(cache.isSheetLoaded(sheet));
  }
  // Good.png would make this 1 if frames were stored while the sheet is being read, so a sheet has
  // to be checked to its end before the cache changes.
  EXPECT_EQ(cache.frameCount(), 0u) << "no frame of a rejected sheet is kept";
}

TEST_F(ResourceLookup, PicturesComeFromSheetsFirstThenLooseFiles) {
  writeFile(in("a", "Sheet.plist"), sheetText({{"Both.png", {10, 10}}, {"SheetOnly.png", {12, 14}}}));
  // The file is 33 x 44 and the sheet frame 10 x 10, so the size tells which source answered.
  ASSERT_TRUE(engine::writePlaceholderPicture("Both.png", {33, 44}, in("b", "Both.png")));
  ASSERT_TRUE(engine::writePlaceholderPicture("Loose.png", {25, 17}, in("b", "Loose.png")));
  engine::setSearchPaths({folder("a"), folder("b")});
  ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Sheet.plist"));

  EXPECT_EQ(engine::findPicture("Both.png")->size, Size(10, 10));
  EXPECT_EQ(engine::findPicture("SheetOnly.png")->size, Size(12, 14));
  EXPECT_EQ(engine::findPicture("Loose.png")->size, Size(25, 17)) << "size read from the PNG header";
  // For a loose picture the source is its full path; for a sheet frame it is the sheet's name.
  EXPECT_EQ(engine::findPicture("Loose.png")->source, in("b", "Loose.png"));
  EXPECT_FALSE(engine::findPicture("Nowhere.png"));
  EXPECT_FALSE(engine::findPicture(""));
  // The file-first lookup of picture-changing actions sees the file where both exist.
  EXPECT_EQ(engine::findPictureFile("Both.png")->size, Size(33, 44));
  // This lookup does not fall back to sheets.
  EXPECT_FALSE(engine::findPictureFile("SheetOnly.png"));
}

// A loose picture is looked up on disk once per set of search paths, found or not.
TEST_F(ResourceLookup, LoosePicturesAreRememberedUntilTheSearchPathsChange) {
  engine::setSearchPaths({folder("a")});
  // This miss is remembered, so writing the file afterwards changes nothing until the paths are
  // set again.
  EXPECT_FALSE(engine::findPictureFile("Late.png"));
  ASSERT_TRUE(engine::writePlaceholderPicture("Late.png", {8, 9}, in("a", "Late.png")));
  EXPECT_FALSE(engine::findPictureFile("Late.png")) << "a failed lookup is not repeated on disk";
  ASSERT_TRUE(engine::writePlaceholderPicture("Kept.png", {5, 6}, in("a", "Kept.png")));

  // Setting the very same list again is enough to forget remembered results, found or not.
  engine::setSearchPaths({folder("a")});
  EXPECT_EQ(engine::findPictureFile("Late.png")->size, Size(8, 9));
  EXPECT_EQ(engine::findPictureFile("Kept.png")->size, Size(5, 6));
  // The file is gone from disk, so the next answer can come only from the lookup made just before.
  std::filesystem::remove(in("a", "Kept.png"));
  EXPECT_EQ(engine::findPictureFile("Kept.png")->size, Size(5, 6)) << "a found picture keeps its frame";

  // Folder b is not on the search paths yet, so this leaves another remembered miss for
  // addSearchPath to drop.
  ASSERT_TRUE(engine::writePlaceholderPicture("Later.png", {3, 4}, in("b", "Later.png")));
  EXPECT_FALSE(engine::findPictureFile("Later.png"));
  engine::addSearchPath(folder("b"));
  EXPECT_EQ(engine::findPictureFile("Later.png")->size, Size(3, 4));
  // Forgetting works for hits too: the deleted file is looked for again and is now absent.
  EXPECT_FALSE(engine::findPictureFile("Kept.png")) << "new paths look again";
}

TEST_F(ResourceLookup, AFileThatIsNotAPngIsTreatedAsMissingAndNamedOnce) {
  // The text is long enough for a header, so it is refused for its content and not for a short
  // read.
  writeFile(in("a", "Fake.png"), "GIF89a not a png at all, long enough for a header");
  engine::setSearchPaths({folder("a")});
  LogRecorder log;
  EXPECT_FALSE(engine::findPicture("Fake.png"));
  // The repeated lookup must stay silent, which keeps the count below at one.
  EXPECT_FALSE(engine::findPicture("Fake.png"));
  EXPECT_EQ(log.countContaining("Fake.png"), 1u);
}

TEST_F(ResourceLookup, SpritesAndAnimationFramesUseTheInstalledLookup) {
  writeFile(in("a", "Sheet.plist"), sheetText({{"InSheet.png", {40, 30}}}));
  ASSERT_TRUE(engine::writePlaceholderPicture("Frame_0.png", {16, 18}, in("a", "Frame_0.png")));
  engine::setSearchPaths({folder("a")});
  ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Sheet.plist"));
  // Sprites and animation frames ask through this resolver, so it has to be in place before the
  // first create call.
  engine::installPictureResolver();

  EXPECT_EQ(engine::Sprite::create("InSheet.png")->getContentSize(), Size(40, 30));
  EXPECT_EQ(engine::Sprite::create("Frame_0.png")->getContentSize(), Size(16, 18));

  // Frame animations take their frames through the same lookup.
  const engine::SpriteFrame fromSheet = engine::animationFrame("InSheet.png");
  const engine::SpriteFrame fromFile = engine::animationFrame("Frame_0.png");
  EXPECT_EQ(fromSheet.size, Size(40, 30));
  EXPECT_EQ(fromSheet.source, "Sheet.plist");
  EXPECT_EQ(fromFile.size, Size(16, 18));
  EXPECT_EQ(fromFile.source, in("a", "Frame_0.png"));
}

TEST_F(ResourceLookup, AMissingPictureGetsTheFallbackSizeAndOneLogLine) {
  engine::installPictureResolver();
  LogRecorder log;
  // No search path or sheet is set in this test, so the name cannot be found. Two sprites and one
  // animation frame ask for it, and together they may log one line.
  const auto first = engine::Sprite::create("ResourceLookupNeverShipped.png");
  const auto second = engine::Sprite::create("ResourceLookupNeverShipped.png");
  const engine::SpriteFrame frame = engine::animationFrame("ResourceLookupNeverShipped.png");
  EXPECT_EQ(first->getContentSize(), engine::kFallbackPictureSize);
  EXPECT_EQ(second->getContentSize(), engine::kFallbackPictureSize);
  EXPECT_EQ(frame.size, engine::kFallbackPictureSize);
  EXPECT_EQ(log.countContaining("ResourceLookupNeverShipped.png"), 1u);
}

}  // namespace
