// Picture lookup by name and the game's own timed actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "ui/fx_actions.h"
#include "ui/tp_sprite.h"
#include "ui_fixture.h"

namespace {

// Checks which source a picture name resolves to, then how the custom actions behave frame by
// frame. One name exists both in a sheet and as a loose file with different sizes, so the content
// size tells which was used. TPSprite and TPAnimation take the sheet first, while FxImageChange
// takes the loose file first. The action tests count frames at 60 a second, stopping one frame
// before a change and then stepping over it.
class PictureLookupTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // "Both.png" exists as a 30 x 40 frame of a sheet and as a 10 x 20 loose file.
    loadSheetWithFrame("sheet.plist", "Both.png", 30, 40);
    writePng("Both.png", 10, 20);
    writePng("FileOnly.png", 12, 14);
  }
};

TEST_F(PictureLookupTest, EmptyNameGivesAnEmptySpriteWithoutLookup) {
  auto sprite = TPSprite::create("");
  EXPECT_TRUE(sprite->pictureName().empty());
  EXPECT_EQ(sprite->getContentSize(), engine::Size(0, 0));
  // An empty name is not treated as a missing picture, which would leave a log line and the
  // fallback size.
  EXPECT_TRUE(logLines().empty());
}

TEST_F(PictureLookupTest, SpritesAndAnimationsPreferTheSheet) {
  EXPECT_EQ(TPSprite::create("Both.png")->getContentSize(), engine::Size(30, 40));
  EXPECT_EQ(TPSprite::create("FileOnly.png")->getContentSize(), engine::Size(12, 14));

  auto sprite = TPSprite::create("FileOnly.png");
  // Changing the texture follows the same order as create(): 30 x 40 is the sheet's frame, 10 x 20
  // would be the loose file.
  TPSprite::setTPTexture(sprite.get(), "Both.png");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 40));

  auto animation = engine::Animation::create();
  TPAnimation::addSpriteFrameWithTPFile(animation.get(), "Both.png");
  TPAnimation::addSpriteFrameWithTPFile(animation.get(), "FileOnly.png");
  ASSERT_EQ(animation->getFrames().size(), 2u);
  EXPECT_EQ(animation->getFrames()[0].size, engine::Size(30, 40));
  EXPECT_EQ(animation->getFrames()[1].size, engine::Size(12, 14));
}

TEST_F(PictureLookupTest, ImageChangePrefersTheLooseFile) {
  auto sprite = TPSprite::create("FileOnly.png");
  scene_->addChild(sprite);
  sprite->runAction(FxImageChange::create("Both.png"));
  // The action takes effect only when the clock steps, so the sprite keeps its old picture until
  // then.
  stepFrames(3);
  EXPECT_EQ(sprite->pictureName(), "Both.png");
  // The reverse of the order above: the 10 x 20 loose file wins over the 30 x 40 frame.
  EXPECT_EQ(sprite->getContentSize(), engine::Size(10, 20));
}

TEST_F(PictureLookupTest, MissingPictureGetsTheFallbackAndOneLogLine) {
  auto sprite = TPSprite::create("Nowhere.png");
  EXPECT_EQ(sprite->getContentSize(), engine::kFallbackPictureSize);
  // Exactly one line is expected, so a lookup that tries both sources must not log twice.
  EXPECT_EQ(logCount("Nowhere.png"), 1);
}

TEST_F(PictureLookupTest, NullTargetsAreIgnored) {
  TPSprite::setTPTexture(nullptr, "Both.png");
  TPAnimation::addSpriteFrameWithTPFile(nullptr, "Both.png");
  // A null target logs one line per call and does not crash.
  EXPECT_EQ(logCount("null"), 2);
}

class FxActionTest : public ui_test::UiTest {};

TEST_F(FxActionTest, TagAndDepthChangeMidSequence) {
  auto parent = engine::Node::create();
  scene_->addChild(parent);
  auto first = engine::Node::create();
  auto second = engine::Node::create();
  parent->addChild(first, 1);
  parent->addChild(second, 2);
  first->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), FxTagChange::create(77),
                                            FxZorderLocal::create(5)));
  // 0.5 s is 30 frames, so after 29 neither change has happened.
  stepFrames(29);
  EXPECT_EQ(first->getTag(), engine::Node::kNoTag);
  EXPECT_EQ(parent->getChildren().front().get(), first.get());
  // Both changes take no time of their own, so they happen in the same frame in which the delay
  // ends.
  stepFrames(1);
  EXPECT_EQ(first->getTag(), 77);
  EXPECT_EQ(first->getLocalZOrder(), 5);
  // The depth rises from 1 to 5, past the second node's 2, so the child list is sorted anew and
  // the second node comes to the front.
  EXPECT_EQ(parent->getChildren().front().get(), second.get());
  EXPECT_EQ(parent->getChildByTag(77), first.get());
}

TEST_F(FxActionTest, ImageChangeLastsItsDurationInsideASequence) {
  writePng("Next.png", 8, 8);
  auto sprite = engine::Sprite::create();
  scene_->addChild(sprite);
  bool after = false;
  sprite->runAction(engine::Sequence::create(FxImageChange::create("Next.png", 0.5),
                                             engine::CallFunc::create([&] { after = true; })));
  stepFrames(29);
  EXPECT_FALSE(after);
  // The picture changes at the start and the action then fills its 0.5 s, which holds back the
  // callback until frame 30.
  EXPECT_EQ(sprite->pictureName(), "Next.png");
  stepFrames(1);
  EXPECT_TRUE(after);
}

// The second round of a repeating swap shows the picture as it is then, not as it was first found.
TEST_F(FxActionTest, RepeatedImageChangeShowsAPictureChangedMeanwhile) {
  writePng("A.png", 8, 8);
  writePng("B.png", 6, 6);
  auto sprite = engine::Sprite::create();
  scene_->addChild(sprite);
  sprite->runAction(engine::RepeatForever::create(
      engine::Sequence::create(FxImageChange::create("A.png", 0.5), FxImageChange::create("B.png", 0.5))));
  stepFrames(3);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(8, 8));
  // The rewrite happens in frame 3, while the first A is still showing. The new size, 16 x 16,
  // tells a fresh lookup from a remembered 8 x 8 picture.
  writePng("A.png", 16, 16);
  // The paths stay the same. The explicit copy is finished before the setter runs, so the setter
  // does not read from the list it is replacing.
  engine::setSearchPaths(std::vector<std::string>(engine::getSearchPaths()));
  // B shows from frame 31 to 60, A again from frame 61.
  stepFrames(57);
  EXPECT_EQ(sprite->pictureName(), "B.png");
  stepFrames(1);
  EXPECT_EQ(sprite->pictureName(), "A.png");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 16));
}

// A picture missing at first shows once a sheet that has it is loaded, from the next round on.
TEST_F(FxActionTest, RepeatedImageChangeShowsASheetLoadedMeanwhile) {
  writePng("B.png", 6, 6);
  auto sprite = engine::Sprite::create();
  scene_->addChild(sprite);
  sprite->runAction(engine::RepeatForever::create(
      engine::Sequence::create(FxImageChange::create("Late.png", 0.5), FxImageChange::create("B.png", 0.5))));
  stepFrames(3);
  EXPECT_EQ(sprite->getContentSize(), engine::kFallbackPictureSize);
  loadSheetWithFrame("late.plist", "Late.png", 22, 24);
  // 3 + 58 = 61 frames: 30 of the missing picture, 30 of B, then the first frame of the second
  // round.
  stepFrames(58);
  EXPECT_EQ(sprite->pictureName(), "Late.png");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(22, 24));
}

}  // namespace
