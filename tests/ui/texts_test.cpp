// Labels made for screens and the floating message.
#include "ui/texts.h"

#include <gtest/gtest.h>

#include "engine/label.h"
#include "state/globals.h"
#include "ui_fixture.h"

namespace {

// Tests the helpers that put text on a screen: the translation lookup, the label factory and the
// short floating message. makeLabel() fixes every argument except the system font permission, and
// that permission matters only together with the global LanguageID. The message test follows one
// label from creation to removal by counting frames.
class TextsTest : public ui_test::UiTest {
 protected:
  engine::Ref<engine::Label> makeLabel(bool allowSystemFont) {
    return LabelCreate(scene_.get(), "Collect", "OtherFontBold.ttf", {120, 80}, 30, {200, 60},
                       engine::Label::Overflow::Shrink, engine::TextHAlign::Center,
                       engine::TextVAlign::Bottom, {10, 20, 30, 255}, allowSystemFont);
  }
};

TEST_F(TextsTest, MultiLanguageReturnsItsArgument) {
  EXPECT_EQ(MultiLanguage("Tap Tap To Solve The Problem."), "Tap Tap To Solve The Problem.");
}

TEST_F(TextsTest, LabelCreateAppliesEveryArgumentAndAddsTheLabel) {
  auto label = makeLabel(true);
  EXPECT_EQ(label->getParent(), scene_.get());
  EXPECT_EQ(label->getString(), "Collect");
  EXPECT_EQ(label->getFontName(), "OtherFontBold.ttf");
  // Permission alone does not switch fonts: with the start-up language the named font file is
  // kept.
  EXPECT_FALSE(label->isSystemFont());
  EXPECT_EQ(label->getPosition(), engine::Vec2(120, 80));
  EXPECT_EQ(label->getFontSize(), 30);
  EXPECT_EQ(label->getDimensions(), engine::Size(200, 60));
  EXPECT_EQ(label->getOverflow(), engine::Label::Overflow::Shrink);
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlign::Center);
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlign::Bottom);
  EXPECT_EQ(label->getTextColor(), (engine::Color4B{10, 20, 30, 255}));
}

TEST_F(TextsTest, OtherLanguagesUseTheSystemFontOnlyWhereAllowed) {
  // The fixture resets this global before and after a test, so the change does not reach other
  // tests.
  LanguageID = 1;
  EXPECT_TRUE(makeLabel(true)->isSystemFont());
  EXPECT_EQ(makeLabel(true)->getFontName(), "Arial Rounded MT Bold");
  EXPECT_FALSE(makeLabel(false)->isSystemFont());
}

TEST_F(TextsTest, FloatingMessageRisesFadesAndLeaves) {
  MsgPrint(scene_.get(), "1.2K", {300, 400});
  ASSERT_EQ(scene_->getChildrenCount(), 1u);
  // The pointer does not own the label. After the last step, which removes it, only the child
  // count is read.
  auto* label = dynamic_cast<engine::Label*>(scene_->getChildren().front().get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getLocalZOrder(), 201);
  EXPECT_EQ(label->getGlobalZOrder(), 10);
  EXPECT_EQ(label->getScaleY(), 0);
  EXPECT_EQ(label->outline().width, 2);
  stepFrames(48);  // 0.2 + 0.6: risen and fully grown
  // The message rises 140 units, from y 400 to 540, within 48 frames or 0.8 s.
  EXPECT_EQ(label->getPosition(), engine::Vec2(300, 540));
  EXPECT_FLOAT_EQ(label->getScaleY(), 1.0f);
  stepFrames(11);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
  // Frame 60: the label leaves exactly 1.0 s after it was made, 12 frames after it stopped rising.
  stepFrames(1);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
