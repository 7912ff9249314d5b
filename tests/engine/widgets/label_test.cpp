// Labels: sizes from the real metrics of the mapped Debian fonts, wrapping, alignment in the box,
// shrink-to-fit, outline and spacing, and text that is not a font's or not valid UTF-8.
//
// Expected numbers come from the font files' own tables (units per em 2048 in both faces):
//   Liberation Sans Bold ("OtherFontBold.ttf", "Arial Rounded MT Bold"): hhea ascent 1854, descent 434;
//     advances H 1479, i 569, space 569, ? 1251. So "Hi" at 100 is 2048/2048*100 = 100 wide and
//     (1854 + 434)/2048*100 = 111.71875 high, ascent 90.52734375.
//   DejaVu Sans Bold ("BD_Cartoon_Shout_0.ttf"): hhea ascent 1901, descent 483; "Hi" 2416 units, so at
//     100 it is 117.96875 wide and 116.40625 high.
#include "engine/label.h"

#include <string>

#include "support/row_name.h"
#include "widget_fixture.h"

namespace widget_test {
namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlign;
using engine::TextVAlign;

constexpr float kTolerance = 0.01f;
constexpr float kHiWidth = 100;           // Liberation Sans Bold, size 100
constexpr float kLineHeight = 111.71875f;  // Liberation Sans Bold, size 100
constexpr float kAscent = 90.52734375f;

void expectSize(Size actual, Size expected) {
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

using LabelTest = WidgetTest;

TEST_F(LabelTest, TextIsReadable) {
  auto label = Label::createWithTTF("Loading", "comicbd_0.ttf", 44);
  EXPECT_EQ(label->getString(), "Loading");
  EXPECT_EQ(label->describeContent(), "Loading");
  label->setString("00:59:59");
  EXPECT_EQ(label->describeContent(), "00:59:59");
}

struct MeasureCase {
  const char* name;
  const char* font;
  bool system;
  const char* text;
  float size;
  Size expected;
};

class LabelMeasureTest : public WidgetTest, public testing::WithParamInterface<MeasureCase> {};

TEST_P(LabelMeasureTest, ContentSizeComesFromTheFontFile) {
  const MeasureCase& c = GetParam();
  auto label = c.system ? Label::createWithSystemFont(c.text, c.font, c.size) : Label::createWithTTF(c.text, c.font, c.size);
  expectSize(label->getContentSize(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, LabelMeasureTest,
    testing::Values(MeasureCase{"LiberationBold", "OtherFontBold.ttf", false, "Hi", 100, {kHiWidth, kLineHeight}},
                    MeasureCase{"HalfSize", "OtherFontBold.ttf", false, "Hi", 50, {50, kLineHeight / 2}},
                    MeasureCase{"SystemFont", "Arial Rounded MT Bold", true, "Hi", 100, {kHiWidth, kLineHeight}},
                    MeasureCase{"DejaVuBold", "BD_Cartoon_Shout_0.ttf", false, "Hi", 100, {117.96875f, 116.40625f}},
                    MeasureCase{"TrailingBlankCounts", "OtherFontBold.ttf", false, "Hi ", 2048, {2048 + 569, 2288}},
                    MeasureCase{"TwoLines", "OtherFontBold.ttf", false, "Hi\nHi", 100, {kHiWidth, 2 * kLineHeight}},
                    MeasureCase{"InvalidUtf8AsQuestionMark", "OtherFontBold.ttf", false, "\xff", 2048, {1251, 2288}}),
    testing_support::rowName);

TEST_F(LabelTest, BoxSetsTheContentSizeAndWrapsAtItsWidth) {
  auto label = Label::createWithTTF("Hi Hi", "OtherFontBold.ttf", 100, {150, 0});
  ASSERT_EQ(label->lines().size(), 2u);
  EXPECT_EQ(label->lines()[0].text, "Hi");
  EXPECT_EQ(label->lines()[1].text, "Hi");
  // No box height: the text's height.
  expectSize(label->getContentSize(), {150, 2 * kLineHeight});

  label->setDimensions(300, 40);
  ASSERT_EQ(label->lines().size(), 1u);
  expectSize(label->getContentSize(), {300, 40});
  EXPECT_FALSE(label->textFits());
}

TEST_F(LabelTest, AWordWiderThanTheBoxKeepsALineOfItsOwn) {
  auto label = Label::createWithTTF("Hi HiHiHi Hi", "OtherFontBold.ttf", 100, {150, 0});
  ASSERT_EQ(label->lines().size(), 3u);
  EXPECT_EQ(label->lines()[1].text, "HiHiHi");
}

struct AlignCase {
  const char* name;
  TextHAlign h;
  TextVAlign v;
  float x;
  float baselineY;
};

class LabelAlignTest : public WidgetTest, public testing::WithParamInterface<AlignCase> {};

// "Hi" (100 x 111.71875) in a 300 x 200 box.
TEST_P(LabelAlignTest, PlacesTheLineInTheBox) {
  auto label = Label::createWithTTF("Hi", "OtherFontBold.ttf", 100, {300, 200}, GetParam().h, GetParam().v);
  ASSERT_EQ(label->lines().size(), 1u);
  EXPECT_NEAR(label->lines()[0].x, GetParam().x, kTolerance);
  EXPECT_NEAR(label->lines()[0].baselineY, GetParam().baselineY, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelAlignTest,
    testing::Values(AlignCase{"LeftTop", TextHAlign::Left, TextVAlign::Top, 0, 200 - kAscent},
                    AlignCase{"CentreCentre", TextHAlign::Center, TextVAlign::Center, 100,
                              (200 + kLineHeight) / 2 - kAscent},
                    AlignCase{"RightBottom", TextHAlign::Right, TextVAlign::Bottom, 200, kLineHeight - kAscent}),
    testing_support::rowName);

struct ShrinkCase {
  const char* name;
  const char* text;
  Size box;
  float renderedSize;
};

class LabelShrinkTest : public WidgetTest, public testing::WithParamInterface<ShrinkCase> {};

// Requested size 100 in Liberation Sans Bold; the largest whole size that fits wins.
TEST_P(LabelShrinkTest, ShrinksToTheLargestWholeSizeThatFits) {
  const ShrinkCase& c = GetParam();
  auto label = Label::createWithTTF(c.text, "OtherFontBold.ttf", 100, c.box);
  label->setOverflow(Label::Overflow::Shrink);
  EXPECT_EQ(label->getRenderedFontSize(), c.renderedSize);
  EXPECT_EQ(label->getFontSize(), 100);
  EXPECT_TRUE(label->textFits());
  expectSize(label->getContentSize(), c.box);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LabelShrinkTest,
    testing::Values(
        // 2048 units per 100 points: exactly 50 wide at size 50.
        ShrinkCase{"ByWidth", "Hi", {50, 200}, 50},
        // 2288 / 2048 x 53 = 59.2 fits 60; at 54 it is 60.3.
        ShrinkCase{"ByHeight", "Hi", {300, 60}, 53},
        ShrinkCase{"AlreadyFits", "Hi", {300, 200}, 100},
        // "Hi Hi" is 4665 units: one line of 148.1 at 65; at 66 (150.3) it wraps to two lines, too high.
        ShrinkCase{"WrappedTextOnOneLine", "Hi Hi", {150, 120}, 65},
        // The ends of the range: one point below the request, and the smallest size.
        ShrinkCase{"OneBelowTheRequest", "Hi", {99, 200}, 99}, ShrinkCase{"TwoPoints", "Hi", {2, 200}, 2},
        ShrinkCase{"SmallestSize", "Hi", {1.9f, 200}, 1}),
    testing_support::rowName);

TEST_F(LabelTest, ShrinkEndsAtOnePointWhenNothingFits) {
  auto label = Label::createWithTTF("Hi", "OtherFontBold.ttf", 100, {0.5f, 200});
  label->setOverflow(Label::Overflow::Shrink);
  EXPECT_EQ(label->getRenderedFontSize(), 1);
  EXPECT_FALSE(label->textFits());
  expectSize(label->getTextSize(), {1, 1.1171875f});
}

TEST_F(LabelTest, ShrinkRefitsWhenTheTextChanges) {
  auto label = Label::createWithTTF("Hi", "OtherFontBold.ttf", 100, {100, 0});
  label->setOverflow(Label::Overflow::Shrink);
  EXPECT_EQ(label->getRenderedFontSize(), 100);
  label->setString("HiHi");
  EXPECT_EQ(label->getRenderedFontSize(), 50);
  // The game's way to refit: mode None, then Shrink.
  label->setOverflow(Label::Overflow::None);
  EXPECT_EQ(label->getRenderedFontSize(), 100);
  EXPECT_FALSE(label->textFits());
  label->setOverflow(Label::Overflow::Shrink);
  EXPECT_EQ(label->getRenderedFontSize(), 50);
  label->setString("Hi");
  EXPECT_EQ(label->getRenderedFontSize(), 100);
}

// "Hi" is as wide as its size and "HiHi" twice that; an outline of 3 adds 6. A size found once for a
// text is used again only for the same box, outline and request.
TEST_F(LabelTest, ShrinkSizeFollowsTheBoxAndOutlineOfEachLabel) {
  auto first = Label::createWithTTF("HiHi", "OtherFontBold.ttf", 100, {100, 0});
  first->setOverflow(Label::Overflow::Shrink);
  EXPECT_EQ(first->getRenderedFontSize(), 50);
  auto second = Label::createWithTTF("HiHi", "OtherFontBold.ttf", 100, {60, 0});
  second->setOverflow(Label::Overflow::Shrink);
  EXPECT_EQ(second->getRenderedFontSize(), 30);
  first->enableOutline({130, 5, 9, 255}, 3);
  EXPECT_EQ(first->getRenderedFontSize(), 47);
  first->setString("Hi");
  EXPECT_EQ(first->getRenderedFontSize(), 94);
  first->setString("HiHi");
  EXPECT_EQ(first->getRenderedFontSize(), 47);
  EXPECT_TRUE(first->textFits());
  ASSERT_EQ(first->lines().size(), 1u);
  EXPECT_EQ(first->lines()[0].text, "HiHi");
  EXPECT_NEAR(first->lines()[0].width, 94, kTolerance);
  expectSize(first->getTextSize(), {100, 47 * kLineHeight / 100 + 6});
  first->setDimensions(60, 0);
  EXPECT_EQ(first->getRenderedFontSize(), 27);
  first->setFontSize(20);
  EXPECT_EQ(first->getRenderedFontSize(), 20);
  auto tiny = Label::createWithTTF("HiHi", "OtherFontBold.ttf", 100, {0.5f, 0});
  tiny->setOverflow(Label::Overflow::Shrink);
  tiny->setString("Hi");
  tiny->setString("HiHi");
  EXPECT_EQ(tiny->getRenderedFontSize(), 1);
  EXPECT_FALSE(tiny->textFits());
}

TEST_F(LabelTest, OutlineWidensTheTextAndAColourAloneKeepsTheWidth) {
  auto label = Label::createWithTTF("Hi", "OtherFontBold.ttf", 100);
  label->enableOutline({130, 5, 9, 255}, 3);
  expectSize(label->getContentSize(), {kHiWidth + 6, kLineHeight + 6});
  label->enableOutline({89, 0, 0, 255});
  EXPECT_EQ(label->outline().width, 3);
  EXPECT_EQ(label->outline().color, (engine::Color4B{89, 0, 0, 255}));

  // A colour without a width on a label never outlined records the colour and draws nothing.
  auto plain = Label::createWithTTF("Hi", "OtherFontBold.ttf", 100);
  plain->enableOutline({140, 0, 0, 255});
  EXPECT_EQ(plain->outline().width, 0);
  expectSize(plain->getContentSize(), {kHiWidth, kLineHeight});

  label->disableEffect();
  EXPECT_FALSE(label->outline().enabled);
  expectSize(label->getContentSize(), {kHiWidth, kLineHeight});
}

TEST_F(LabelTest, LineSpacingAddsBetweenLines) {
  auto label = Label::createWithTTF("Hi\nHi\nHi", "OtherFontBold.ttf", 100);
  label->setLineSpacing(10);
  expectSize(label->getContentSize(), {kHiWidth, 3 * kLineHeight + 20});
  EXPECT_NEAR(label->getLineHeight(), kLineHeight + 10, kTolerance);
}

TEST_F(LabelTest, ShadowAndGlowDoNotChangeTheSize) {
  auto label = Label::createWithTTF("Hi", "OtherFontBold.ttf", 100);
  label->enableShadow({0, 0, 0, 255}, {2, -2});
  label->enableGlow({255, 255, 255, 255});
  EXPECT_TRUE(label->shadow().enabled);
  EXPECT_TRUE(label->glow().enabled);
  expectSize(label->getContentSize(), {kHiWidth, kLineHeight});
}

TEST_F(LabelTest, UnknownFontStillMeasuresWithTheDefaultFace) {
  auto label = Label::createWithTTF("Hi", "NoSuchFont.ttf", 100);
  EXPECT_GT(label->getContentSize().width, 0);
  EXPECT_GT(label->getContentSize().height, 0);
  EXPECT_GE(logCount("NoSuchFont.ttf"), 1);
}

TEST_F(LabelTest, EmptyTextHasNoSizeWithoutABox) {
  auto label = Label::createWithTTF("", "OtherFontBold.ttf", 40);
  expectSize(label->getContentSize(), {0, 0});
  EXPECT_TRUE(label->lines().empty());
}

}  // namespace
}  // namespace widget_test
