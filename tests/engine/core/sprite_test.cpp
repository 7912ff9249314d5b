// Sprites and their pictures: the resolver, the fallback for a missing picture with one log line per
// name, and the default anchors and sizes of sprites, layers and scenes.
#include <optional>

#include "core_fixture.h"

namespace core_test {
namespace {

using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

// Creates sprites, layers and scenes and reads back the size, picture name, anchor and colour they
// were given. A test that needs pictures first installs a resolver, a function from a name to a
// sprite frame or to nothing, and sprites made after that take their size from its answer. The
// resolver is shared by the whole process, so the fixture clears it after each test before the
// common teardown runs.
class SpriteTest : public CoreTest {
 protected:
  void TearDown() override {
    engine::setPictureResolver({});
    CoreTest::TearDown();
  }
};

TEST_F(SpriteTest, TakesItsSizeFromTheResolvedPicture) {
  // Knows a single name and answers nothing for the rest, which is how a resolver reports a
  // missing picture.
  engine::setPictureResolver([](std::string_view name) -> std::optional<SpriteFrame> {
    if (name == "BP_Thumb_1.png") return SpriteFrame{std::string(name), {96, 90}, "Parcelworks-0.plist"};
    return std::nullopt;
  });
  auto thumb = Sprite::create("BP_Thumb_1.png");
  EXPECT_EQ(thumb->getContentSize(), Size(96, 90));
  EXPECT_EQ(thumb->pictureName(), "BP_Thumb_1.png");
  EXPECT_EQ(thumb->spriteFrame().source, "Parcelworks-0.plist");
  EXPECT_EQ(thumb->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(logLines().empty());
}

TEST_F(SpriteTest, AMissingPictureGetsTheFallbackAndOneLogLinePerName) {
  auto a = Sprite::create("sprite_test_missing_a.png");
  auto again = Sprite::create("sprite_test_missing_a.png");
  auto b = Sprite::create("sprite_test_missing_b.png");
  EXPECT_EQ(a->getContentSize(), engine::kFallbackPictureSize);
  EXPECT_EQ(b->getContentSize(), engine::kFallbackPictureSize);
  EXPECT_EQ(again->pictureName(), "sprite_test_missing_a.png");
  EXPECT_TRUE(again->spriteFrame().source.empty());
  // Three sprites but two names: the second sprite with the first name adds no line.
  ASSERT_EQ(logLines().size(), 2u);
  EXPECT_NE(logLines()[0].find("sprite_test_missing_a.png"), std::string::npos);
}

TEST_F(SpriteTest, ChangingThePictureChangesTheSize) {
  engine::setPictureResolver([](std::string_view name) -> std::optional<SpriteFrame> {
    // Makes the width the length of the name, so the size reveals which name was looked up:
    // "abcd.png" has 8 characters and gives 8 x 10.
    return SpriteFrame{std::string(name), {static_cast<float>(name.size()), 10}, "sheet"};
  });
  auto sprite = Sprite::create();
  EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
  sprite->setPicture("abcd.png");
  EXPECT_EQ(sprite->getContentSize(), Size(8, 10));
  EXPECT_EQ(sprite->describeContent(), "abcd.png");
}

TEST_F(SpriteTest, FullScreenNodesHaveTheDesignSize) {
  // Set before the nodes are created, so that both can take it as their size.
  director().setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  EXPECT_EQ(scene->getContentSize(), Size(768, 1024));
  EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
  EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(engine::Node::create()->getAnchorPoint(), engine::Vec2(0, 0));
  auto tint = engine::LayerColor::create({0, 0, 0, 150});
  // The fourth component of the colour ends up as the opacity and the first three as the colour.
  EXPECT_EQ(tint->getOpacity(), 150);
  EXPECT_EQ(tint->getColor(), engine::colors::kBlack);
  EXPECT_EQ(engine::LayerColor::create({1, 2, 3, 4}, 50, 60)->getContentSize(), Size(50, 60));
}

}  // namespace
}  // namespace core_test
