// The shared builders: how a label's style becomes the label, and the points pictures are placed at.
#include "ui/screen_parts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "state/globals.h"
#include "support/row_name.h"
#include "ui_fixture.h"

namespace {

using engine::Label;

// Checks the screen_parts builders by adding labels and pictures to the fixture's scene and
// reading the resulting nodes back. One group covers how a text box and an optional overflow
// setting decide whether a label shrinks. The others cover the remaining style fields, the system
// font switch, and how points are converted between the window, a node and another node's space.
class ScreenPartsTest : public ui_test::UiTest {};

// An empty asked means the style leaves the overflow open and the builder picks it from the box; a
// set value is passed on as it is.
struct OverflowCase {
  std::string name;
  engine::Size box;
  std::optional<Label::Overflow> asked;
  Label::Overflow expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base next to the one ScreenPartsTest already has.
class ScreenPartsOverflowTest : public ScreenPartsTest, public testing::WithParamInterface<OverflowCase> {};

TEST_P(ScreenPartsOverflowTest, ShrinksOnlyIntoAFullBoxUnlessTold) {
  auto label = screen_parts::addText(*scene_, "Collect", {0, 0}, {.box = GetParam().box, .overflow = GetParam().asked});
  EXPECT_EQ(label->getOverflow(), GetParam().expected);
  // The box must reach the label unchanged even when one side is zero and no shrinking takes
  // place.
  EXPECT_EQ(label->getDimensions(), GetParam().box);
}

// Shrinking by default needs both sides above zero: {200, 60} shrinks, {200, 0} and {0, 60} do
// not. The last two rows show that an explicit choice wins in both directions.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ScreenPartsOverflowTest,
    testing::Values(OverflowCase{"FullBox", {200, 60}, std::nullopt, Label::Overflow::Shrink},
                    OverflowCase{"NoBox", {0, 0}, std::nullopt, Label::Overflow::None},
                    OverflowCase{"WidthOnly", {200, 0}, std::nullopt, Label::Overflow::None},
                    OverflowCase{"HeightOnly", {0, 60}, std::nullopt, Label::Overflow::None},
                    OverflowCase{"FullBoxToldNone", {200, 60}, Label::Overflow::None, Label::Overflow::None},
                    OverflowCase{"WidthOnlyToldShrink", {200, 0}, Label::Overflow::Shrink, Label::Overflow::Shrink}),
    testing_support::rowName);

TEST_F(ScreenPartsTest, LabelTakesEveryPartOfItsStyle) {
  // Designated initialisers must follow the order in which the style declares its fields, so
  // reordering that struct stops this call from compiling. The values differ from each other, so
  // two mixed-up fields would show.
  auto label = screen_parts::addText(*scene_, "1.2K", {120, 80},
                                     {.font = "arialbd_2.ttf",
                                      .size = 30,
                                      .box = {200, 60},
                                      .colour = {10, 20, 30, 255},
                                      .hAlign = engine::TextHAlign::Left,
                                      .vAlign = engine::TextVAlign::Bottom,
                                      .outlineWidth = 2,
                                      .outline = {89, 0, 0, 255}});
  EXPECT_EQ(label->getParent(), scene_.get());
  EXPECT_EQ(label->getString(), "1.2K");
  EXPECT_EQ(label->getFontName(), "arialbd_2.ttf");
  EXPECT_EQ(label->getFontSize(), 30);
  EXPECT_EQ(label->getPosition(), engine::Vec2(120, 80));
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(label->getTextColor(), (engine::Color4B{10, 20, 30, 255}));
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlign::Left);
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlign::Bottom);
  EXPECT_EQ(label->outline().width, 2);
  EXPECT_EQ(label->outline().color, (engine::Color4B{89, 0, 0, 255}));
}

TEST_F(ScreenPartsTest, OutlineOfWidthZeroIsNotDrawn) {
  // The colour is set on purpose: width alone decides whether an outline is enabled.
  auto label = screen_parts::addText(*scene_, "X2", {0, 0}, {.outlineWidth = 0, .outline = {255, 0, 0, 255}});
  EXPECT_FALSE(label->outline().enabled);
}

TEST_F(ScreenPartsTest, SystemFontOnlyWhereTheStyleAllowsIt) {
  // LanguageID is a shared global. UiTest resets the globals around each test, so the change does
  // not leak into the next one. Both labels use the same language, which leaves the style flag as
  // the only difference.
  LanguageID = 1;
  EXPECT_TRUE(screen_parts::addText(*scene_, "Play", {0, 0}, {.allowSystemFont = true})->isSystemFont());
  EXPECT_FALSE(screen_parts::addText(*scene_, "Play", {0, 0}, {})->isSystemFont());
}

TEST_F(ScreenPartsTest, PointsOfTheWindowAndOfANode) {
  // The design window is 640 x 1136.
  EXPECT_EQ(screen_parts::windowCentre(), engine::Vec2(320, 568));
  auto backdrop = screen_parts::addBackdrop(*scene_, "Complete_PopupBg.png");
  EXPECT_EQ(backdrop->getPosition(), engine::Vec2(320, 568));
  EXPECT_EQ(backdrop->getParent(), scene_.get());

  auto layer = engine::Layer::create();
  layer->setPosition(100, 200);
  scene_->addChild(layer);
  layer->setContentSize({60, 30});
  // The centre is in the layer's own space, half of 60 x 30. Its position does not enter, or the
  // result would be (130, 115).
  EXPECT_EQ(screen_parts::centreOf(*layer), engine::Vec2(30, 15));
  auto icon = screen_parts::addPicture(*layer, "InsufficientPopup_Item_0.png", {10, 20});
  auto panel = engine::Layer::create();
  panel->setPosition(50, 50);
  scene_->addChild(panel);
  // (100 + 10, 200 + 20) in the scene is (60, 170) in a panel standing at (50, 50).
  EXPECT_EQ(screen_parts::positionIn(*panel, *icon), engine::Vec2(60, 170));
  // With no parent the picture's own position counts as the scene point, so the panel's (50, 50)
  // is taken from (10, 20), giving (-40, -30). Negative results are valid.
  auto loose = screen_parts::addPicture(nullptr, "InsufficientPopup_Item_0.png", {10, 20});
  EXPECT_EQ(loose->getParent(), nullptr);
  EXPECT_EQ(screen_parts::positionIn(*panel, *loose), engine::Vec2(-40, -30));
}

}  // namespace
