// Snapshots of small scenes: the file itself, and which picture ends up on which pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/snapshot.h"
#include "engine/sprite.h"
#include "resources_test_util.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using engine::Color4B;
using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Builds small node trees, writes each to a PNG file, loads it back and compares single pixels
// with the colour the engine derives from a picture's name. Points are in design units with y
// pointing up, the same for placing nodes and for probing pixels. The fixture's render() does the
// round trip through a temporary folder. The table of cases covers visibility, transforms, draw
// order and clipping; later tests add drawables, blending, the director's running scene and
// underlined labels.
constexpr Size kDesign{200, 100};
// Opaque black, the colour expected wherever nothing was drawn.
constexpr Color4B kBackground{0, 0, 0, 255};

// A 60 x 40 picture that needs no lookup.
Ref<Sprite> picture(const char* name, Vec2 position) {
  auto sprite = Sprite::create();
  // The frame is filled in by hand with a name and a size, so no image has to exist. Centred on
  // (100, 50) it covers x 70 to 130 and y 30 to 70, and the common probe (74, 66) lies 4 points
  // inside its top-left corner.
  sprite->setSpriteFrame(engine::SpriteFrame{name, {60, 40}, "test"});
  sprite->setPosition(position);
  return sprite;
}

// Asks the engine for the colour it gives this name, so the expectations hold no colour values of
// their own. Alpha is set to 255 to compare with opaque pixels.
Color4B colorOf(const char* name) {
  const engine::Color3B c = engine::pictureColor(name);
  return {c.r, c.g, c.b, 255};
}

// A node that clips its children to a rectangle, as clipping nodes and scroll views do.
class ClipNode : public Node, public engine::Drawable {
 public:
  ClipNode(engine::Rect rect, bool inverted) : clip_{{rect}, inverted} {}
  // Draws nothing itself; the node affects the image only through the clip it reports for its
  // children.
  void drawSnapshot(engine::SnapshotCanvas&) const override {}
  std::optional<engine::SnapshotClip> snapshotClip() const override { return clip_; }

 private:
  engine::SnapshotClip clip_;
};

// A node that draws a bar filled to a fraction, as progress nodes do.
class HalfBar : public Node, public engine::Drawable {
 public:
  void drawSnapshot(engine::SnapshotCanvas& canvas) const override {
    const Size size = getContentSize();
    // Fills the full width but lets only the left half through. popClip has to match this push, or
    // the clip would still be in force after the bar.
    canvas.pushClipRect({0, 0, size.width / 2, size.height});
    canvas.fillRect({0, 0, size.width, size.height}, {0, 200, 0, 255});
    canvas.popClip();
  }
};

class Snapshot : public ::testing::Test {
 protected:
  // Returns the image as read back from disk, so writing and loading are both exercised. EXPECT is
  // used because ASSERT cannot return from a function with a result; on failure the caller gets an
  // empty image.
  engine::SnapshotImage render(const Node& root) {
    const std::string path = dir_.file("shot.png");
    EXPECT_TRUE(engine::writeSnapshot(root, kDesign, path));
    auto image = engine::loadSnapshotImage(path);
    EXPECT_TRUE(image);
    return image.value_or(engine::SnapshotImage{});
  }
  // Holds the files of one test. Repeated renders overwrite shot.png, which is fine since each
  // image has already been loaded.
  testing_support::TempDir dir_;
};

TEST_F(Snapshot, WritesAPngOfTheDesignSizeWithThePictureOnIt) {
  auto root = Node::create();
  root->addChild(picture("Box.png", {100, 50}));
  const std::string path = dir_.file("scene.png");
  ASSERT_TRUE(engine::writeSnapshot(*root, kDesign, path));

  std::ifstream in(path, std::ios::binary);
  // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then width and height with 4 each.
  std::array<unsigned char, 24> header{};
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(header.data()), header.size()));
  const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), header.begin()));
  // PNG stores integers with the highest byte first, so width 200 is the bytes 0, 0, 0, 200.
  auto be32 = [&](std::size_t at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  EXPECT_EQ(be32(16), 200);
  EXPECT_EQ(be32(20), 100);

  const auto image = engine::loadSnapshotImage(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelAt({74, 66}), colorOf("Box.png")) << "inside the picture's top-left corner";
  EXPECT_EQ(image->pixelAt({10, 10}), kBackground);
  // The centre only has to differ from the background; the exact colour is checked near the
  // corner.
  EXPECT_EQ(image->pixelAt({100, 50}) == kBackground, false);
}

TEST_F(Snapshot, AnUnwritablePathFailsWithALogLine) {
  auto root = Node::create();
  resources_test::LogRecorder log;
  // The parent folders do not exist, so the file cannot be opened.
  EXPECT_FALSE(engine::writeSnapshot(*root, kDesign, dir_.file("no/such/folder/x.png")));
  EXPECT_EQ(log.countContaining("x.png"), 1u);
  // The path is fine this time; the zero width alone makes the call fail.
  EXPECT_FALSE(engine::writeSnapshot(*root, Size{0, 100}, dir_.file("y.png")));
}

struct RenderCase {
  const char* name;
  // A function and not a finished tree, so the nodes are made when the test runs and not while the
  // table is being set up.
  std::function<Ref<Node>()> build;
  // Design point to read, y up.
  Vec2 probe;
  const char* expected;  // picture expected at the probe; nullptr for the background
};

class SnapshotRendering : public Snapshot, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(SnapshotRendering, ShowsTheRightPictureAtTheProbe) {
  const Ref<Node> root = GetParam().build();
  const engine::SnapshotImage image = render(*root);
  // A null name means the probe should see the background.
  const Color4B expected = GetParam().expected ? colorOf(GetParam().expected) : kBackground;
  EXPECT_EQ(image.pixelAt(GetParam().probe), expected);
}

// Adds the children in vector order, which the sibling cases rely on: with equal z the later one
// is drawn on top.
Ref<Node> withChildren(std::vector<Ref<Node>> children) {
  auto root = Node::create();
  for (auto& child : children) root->addChild(child);
  return root;
}

// Probes sit a few points inside or outside an edge. Anchor (0, 0) moves the picture to x 100 to
// 160 and y 50 to 90, so (104, 86) is in and (74, 66) is out. Scale 2 stretches it to x 40 to 160
// and y 10 to 90, around (44, 86). Turned by 90 degrees it covers x 80 to 120 and y 20 to 80,
// which takes in (84, 76) and leaves (74, 55) free.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotRendering,
    ::testing::Values(
        RenderCase{"Hidden", [] { auto s = picture("A.png", {100, 50}); s->setVisible(false); return withChildren({s}); }, {74, 66}, nullptr},
        RenderCase{"HiddenParent", [] {
                     auto parent = Node::create(); parent->setVisible(false); parent->addChild(picture("A.png", {100, 50}));
                     return withChildren({parent}); }, {74, 66}, nullptr},
        RenderCase{"Transparent", [] { auto s = picture("A.png", {100, 50}); s->setOpacity(0); return withChildren({s}); }, {74, 66}, nullptr},
        RenderCase{"AnchorBottomLeft", [] { auto s = picture("A.png", {100, 50}); s->setAnchorPoint({0, 0}); return withChildren({s}); }, {104, 86}, "A.png"},
        RenderCase{"AnchorMovesItAway", [] { auto s = picture("A.png", {100, 50}); s->setAnchorPoint({0, 0}); return withChildren({s}); }, {74, 66}, nullptr},
        RenderCase{"ParentOffset", [] {
                     // The offsets add up to 50 + 50 = 100, so the picture lands where the
                     // unparented one would.
                     auto parent = Node::create(); parent->setPosition(50, 0); parent->addChild(picture("A.png", {50, 50}));
                     return withChildren({parent}); }, {74, 66}, "A.png"},
        RenderCase{"Scaled", [] { auto s = picture("A.png", {100, 50}); s->setScale(2); return withChildren({s}); }, {44, 86}, "A.png"},
        RenderCase{"Rotated", [] { auto s = picture("A.png", {100, 50}); s->setRotation(90); return withChildren({s}); }, {84, 76}, "A.png"},
        RenderCase{"RotatedLeavesTheSide", [] { auto s = picture("A.png", {100, 50}); s->setRotation(90); return withChildren({s}); }, {74, 55}, nullptr},
        RenderCase{"LaterSiblingOnTop", [] { return withChildren({picture("A.png", {100, 50}), picture("B.png", {100, 50})}); }, {74, 66}, "B.png"},
        RenderCase{"GlobalZBeatsTreeOrder", [] {
                     // A is added first and would lie under B by tree order; the global z of 1
                     // against 0 lifts it.
                     auto a = picture("A.png", {100, 50}); a->setGlobalZOrder(1);
                     return withChildren({a, picture("B.png", {100, 50})}); }, {74, 66}, "A.png"},
        RenderCase{"GlobalZAcrossBranches", [] {
                     // Global z is compared across the whole tree: 5 beats 2 although A sits a
                     // level deeper in the earlier branch.
                     auto deep = Node::create(); auto a = picture("A.png", {100, 50}); a->setGlobalZOrder(5); deep->addChild(a);
                     auto top = picture("B.png", {100, 50}); top->setGlobalZOrder(2);
                     return withChildren({deep, top}); }, {74, 66}, "A.png"},
        RenderCase{"NegativeChildUnderParent", [] {
                     auto parent = picture("A.png", {100, 50});
                     // A child's position counts from its parent's bottom-left corner: (70 + 30,
                     // 30 + 20) = (100, 50). The two pictures overlap exactly, so only the local z
                     // decides which is seen.
                     auto child = picture("B.png", {30, 20}); parent->addChild(child, -1);
                     return withChildren({parent}); }, {74, 66}, "A.png"},
        RenderCase{"PositiveChildOverParent", [] {
                     auto parent = picture("A.png", {100, 50});
                     auto child = picture("B.png", {30, 20}); parent->addChild(child, 1);
                     return withChildren({parent}); }, {74, 66}, "B.png"},
        RenderCase{"ClipKeepsInside", [] {
                     // The clip spans x 70 to 90 and y 60 to 80. It holds the probe (74, 66) but
                     // not (124, 34) near the picture's opposite corner, and the four clip cases
                     // use these two points.
                     auto clip = std::make_shared<ClipNode>(engine::Rect{70, 60, 20, 20}, false); clip->addChild(picture("A.png", {100, 50}));
                     return withChildren({clip}); }, {74, 66}, "A.png"},
        RenderCase{"ClipCutsOutside", [] {
                     auto clip = std::make_shared<ClipNode>(engine::Rect{70, 60, 20, 20}, false); clip->addChild(picture("A.png", {100, 50}));
                     return withChildren({clip}); }, {124, 34}, nullptr},
        RenderCase{"InvertedClipCutsInside", [] {
                     auto clip = std::make_shared<ClipNode>(engine::Rect{70, 60, 20, 20}, true); clip->addChild(picture("A.png", {100, 50}));
                     return withChildren({clip}); }, {74, 66}, nullptr},
        RenderCase{"InvertedClipKeepsOutside", [] {
                     auto clip = std::make_shared<ClipNode>(engine::Rect{70, 60, 20, 20}, true); clip->addChild(picture("A.png", {100, 50}));
                     return withChildren({clip}); }, {124, 34}, "A.png"},
        RenderCase{"CollapsedNodeLeavesLaterSiblingsDrawn", [] {
                     // Scale 0 leaves A no area at all. The point is that drawing carries on with
                     // the sibling after it.
                     auto collapsed = picture("A.png", {100, 50}); collapsed->setScale(0);
                     return withChildren({collapsed, picture("B.png", {100, 50})}); }, {74, 66}, "B.png"},
        RenderCase{"CollapsedClipHidesItsChildren", [] {
                     auto clip = std::make_shared<ClipNode>(engine::Rect{70, 60, 20, 20}, false); clip->setScaleY(0);
                     clip->addChild(picture("A.png", {100, 50}));
                     // B covers x 140 to 200, clear of the probe, so the background there shows
                     // that A is gone.
                     return withChildren({clip, picture("B.png", {170, 50})}); }, {74, 66}, nullptr},
        RenderCase{"ClipReachesGlobalZChildren", [] {
                     auto clip = std::make_shared<ClipNode>(engine::Rect{70, 60, 20, 20}, false);
                     // Global z changes when A is drawn but does not free it from its ancestor's
                     // clip.
                     auto a = picture("A.png", {100, 50}); a->setGlobalZOrder(9); clip->addChild(a);
                     return withChildren({clip}); }, {124, 34}, nullptr}),
    testing_support::rowName);

TEST_F(Snapshot, DrawablesAndColourLayersDrawThemselves) {
  auto root = Node::create();
  auto layer = engine::LayerColor::create({0, 0, 255, 255}, 50, 100);
  root->addChild(layer);
  auto bar = std::make_shared<HalfBar>();
  // Placed at x 100 with width 100, the bar is filled from 100 to 150 and empty from 150 to 200;
  // the probes at 120 and 180 fall one in each half.
  bar->setContentSize({100, 20});
  bar->setPosition(100, 40);
  root->addChild(bar);
  const engine::SnapshotImage image = render(*root);
  EXPECT_EQ(image.pixelAt({25, 50}), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(image.pixelAt({120, 50}), (Color4B{0, 200, 0, 255})) << "filled half";
  EXPECT_EQ(image.pixelAt({180, 50}), kBackground) << "empty half";
}

TEST_F(Snapshot, HalfOpacityBlendsWithTheBackground) {
  auto root = Node::create();
  auto layer = engine::LayerColor::create({200, 100, 50, 128}, 200, 100);
  root->addChild(layer);
  const Color4B pixel = render(*root).pixelAt({100, 50});
  // Alpha 128 of 255 is about 0.502, and over black 200 becomes about 100.4, 100 becomes 50.2 and
  // 50 becomes 25.1. The tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(pixel.r, 100, 2);
  EXPECT_NEAR(pixel.g, 50, 2);
  EXPECT_NEAR(pixel.b, 25, 2);
}

TEST_F(Snapshot, TheRunningSceneIsDrawnInTheDesignResolution) {
  engine::Director& director = engine::Director::instance();
  // The director is a shared singleton, so a scene left by another test has to go before the check
  // for no running scene means anything.
  director.reset();
  resources_test::LogRecorder log;
  EXPECT_FALSE(engine::writeSnapshot(dir_.file("none.png"))) << "no scene runs yet";
  EXPECT_EQ(log.countContaining("no running scene"), 1u);

  auto scene = engine::Scene::create();
  // The middle of the 640 x 1136 design. The picture covers x 290 to 350 and y 548 to 588, so
  // (294, 584) is again 4 points inside its top-left corner.
  scene->addChild(picture("Box.png", {320, 568}));
  director.runWithScene(scene);
  director.stepFrame();
  ASSERT_TRUE(engine::writeSnapshot(dir_.file("scene.png")));
  const auto image = engine::loadSnapshotImage(dir_.file("scene.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 1136);
  EXPECT_EQ(image->pixelAt({294, 584}), colorOf("Box.png"));
  EXPECT_EQ(image->pixelAt({20, 20}), kBackground);
  // Leaves no scene running for whichever test comes next.
  director.reset();
}

}  // namespace

namespace {

// An underline runs below the baseline, where letters without descenders leave the background.
TEST_F(Snapshot, AnUnderlinedLabelDrawsALineBelowItsText) {
  // The plain pass is the control: the same points must show the background there, which proves
  // that the colour seen in the second pass comes from the line and not from the letters.
  for (const bool underlined : {false, true}) {
    auto root = Node::create();
    auto label = engine::Label::createWithTTF("mmmm", "BD_Cartoon_Shout_0.ttf", 40);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(100, 50);
    if (underlined) label->enableUnderline();
    root->addChild(label);
    // Ends the test unless there is exactly one line, so front() is valid.
    ASSERT_EQ(label->lines().size(), 1u);
    const engine::Label::Line& line = label->lines().front();
    // Font size 40: the line lies 4 to 6.4 points below the baseline.
    const Vec2 under = label->convertToWorldSpace({line.x + line.width / 2, line.baselineY - 5.2f});
    // A second point 2 units from the start of the text shows that the line spans the width and is
    // not just a mark in the middle. The offset of 5.2 is halfway between 4 and 6.4.
    const Vec2 left = label->convertToWorldSpace({line.x + 2, line.baselineY - 5.2f});
    const engine::SnapshotImage image = render(*root);
    const Color4B expected = underlined ? Color4B{255, 255, 255, 255} : kBackground;
    EXPECT_EQ(image.pixelAt(under), expected) << (underlined ? "underlined" : "plain");
    EXPECT_EQ(image.pixelAt(left), expected) << (underlined ? "underlined" : "plain");
    EXPECT_EQ(label->isUnderlined(), underlined);
  }
}

}  // namespace
