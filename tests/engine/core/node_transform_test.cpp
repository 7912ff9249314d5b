// Node geometry: bounding boxes under anchor, scale, mirroring, rotation and zero scale; conversions
// between world and node space through mirrored and collapsed parents. Expected values worked by hand.
#include <cmath>

#include "core_fixture.h"
#include "support/row_name.h"

namespace core_test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Each row sets up a node of 100 x 50 and gives the box expected in its parent's space, with
// rotation in degrees, clockwise when positive. The table checks one node at a time, and the tests
// after it put nodes in chains to check conversions in both directions, singular scales,
// anchor-relative points, layers and opacity. Exact comparisons are used where the result must be
// a whole number, and a tolerance of 1e-3 where rounding is expected.
struct BoxCase {
  const char* name;
  Vec2 anchor;
  Vec2 position;
  float scaleX;
  float scaleY;
  float rotation;
  bool ignoreAnchor;
  Rect expected;
};

class BoundingBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBoxTest, ContentRectInParentSpace) {
  const BoxCase& c = GetParam();
  auto node = Node::create();
  node->setContentSize({100, 50});
  node->setAnchorPoint(c.anchor);
  node->setPosition(c.position);
  node->setScale(c.scaleX, c.scaleY);
  node->setRotation(c.rotation);
  node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
  const Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
  EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
  EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
  EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

// Content 100 x 50 throughout.
const float kDiag45 = 150 * std::sqrt(0.5f);  // 100 cos 45 + 50 sin 45
// The box is the content shifted by the anchor, then scaled, turned and moved to the position. For
// "centred" the origin is (10 - 50, 20 - 25) = (-40, -5). A clockwise quarter turn sends (x, y) to
// (y, -x), so the content covers x 0 to 50 and y -100 to 0. With the anchor ignored, the position
// places the unscaled lower left corner, but scaling still works about the anchor: half size about
// (50, 25) starts at (25, 12.5).
INSTANTIATE_TEST_SUITE_P(
    Table, BoundingBoxTest,
    testing::Values(
        BoxCase{"plain", {0, 0}, {10, 20}, 1, 1, 0, false, {10, 20, 100, 50}},
        BoxCase{"centred", {0.5f, 0.5f}, {10, 20}, 1, 1, 0, false, {-40, -5, 100, 50}},
        BoxCase{"scaled", {0.5f, 0.5f}, {0, 0}, 2, 2, 0, false, {-100, -50, 200, 100}},
        BoxCase{"mirrored_x", {0, 0}, {0, 0}, -1, 1, 0, false, {-100, 0, 100, 50}},
        BoxCase{"mirrored_about_right_edge", {1, 0}, {0, 0}, -1, 2, 0, false, {0, 0, 100, 100}},
        BoxCase{"quarter_turn_clockwise", {0, 0}, {0, 0}, 1, 1, 90, false, {0, -100, 50, 100}},
        BoxCase{"quarter_turn_about_centre", {0.5f, 0.5f}, {200, 200}, 1, 1, 90, false, {175, 150, 50, 100}},
        BoxCase{"half_turn", {0, 0}, {0, 0}, 1, 1, 180, false, {-100, -50, 100, 50}},
        BoxCase{"minus_quarter_turn", {0, 0}, {0, 0}, 1, 1, -90, false, {-50, 0, 50, 100}},
        BoxCase{"eighth_turn", {0.5f, 0.5f}, {0, 0}, 1, 1, 45, false,
                {-kDiag45 / 2, -kDiag45 / 2, kDiag45, kDiag45}},
        BoxCase{"zero_scale", {0.5f, 0.5f}, {30, 40}, 0, 0, 0, false, {30, 40, 0, 0}},
        BoxCase{"anchor_ignored", {0.5f, 0.5f}, {10, 20}, 1, 1, 0, true, {10, 20, 100, 50}},
        BoxCase{"anchor_ignored_scales_about_centre", {0.5f, 0.5f}, {0, 0}, 0.5f, 0.5f, 0, true,
                {25, 12.5f, 50, 25}}),
    testing_support::rowName);

class NodeTransformTest : public CoreTest {};

// Compares without a tolerance: a sine or cosine of 90 degrees with a rounding residue would move
// the edges off whole numbers.
TEST_F(NodeTransformTest, QuarterTurnsAreExact) {
  auto node = Node::create();
  node->setContentSize({100, 50});
  node->setRotation(90);
  EXPECT_EQ(node->getBoundingBox(), Rect(0, -100, 50, 100));
  // 450 is a full turn plus 90, so the box must be the same to the last bit.
  node->setRotation(450);
  EXPECT_EQ(node->getBoundingBox(), Rect(0, -100, 50, 100));
}

TEST_F(NodeTransformTest, ThroughAMirroredParent) {
  auto parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScaleX(-1);
  auto child = Node::create();
  child->setContentSize({20, 20});
  child->setPosition(10, 0);
  parent->addChild(child);
  // The parent maps (x, y) to (100 - x, 100 + y).
  EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(90, 100));
  // The child's (5, 5) is (15, 5) in the parent, and the mirror takes that to (100 - 15, 100 + 5).
  EXPECT_EQ(child->convertToWorldSpace({5, 5}), Vec2(85, 105));
  EXPECT_EQ(child->convertToNodeSpace({85, 105}), Vec2(5, 5));
  // Hit test as the game does it: the point in the parent's space against the child's box.
  EXPECT_TRUE(child->getBoundingBox().containsPoint(parent->convertToNodeSpace({85, 105})));
  // This is where the point would lie without the mirror. It maps to (-15, 5) in the parent, left
  // of the child's box, which starts at x = 10.
  EXPECT_FALSE(child->getBoundingBox().containsPoint(parent->convertToNodeSpace({115, 105})));
}

TEST_F(NodeTransformTest, ACollapsedParentMapsEveryPointFarAway) {
  auto parent = Node::create();
  parent->setPosition(50, 50);
  parent->setScale(0);
  auto child = Node::create();
  child->setContentSize({1000, 1000});
  parent->addChild(child);
  // The first point is the parent's own position, the one spot its whole content collapses onto.
  // Even that has no unique point to map back to.
  for (const Vec2 p : {Vec2(50, 50), Vec2(0, 0), Vec2(-3, 700)}) {
    // A zero scale has no inverse, so both coordinates get the far-away value, which lies outside
    // even this 1000 x 1000 box and cannot count as a hit.
    EXPECT_EQ(child->convertToNodeSpace(p), Vec2(engine::kFarAway, engine::kFarAway));
    EXPECT_FALSE(child->getBoundingBox().containsPoint(parent->convertToNodeSpace(p)));
  }
  // Scale only on one axis is just as singular.
  parent->setScale(1, 0);
  // Both coordinates go far away, although x alone could still be worked out.
  EXPECT_EQ(child->convertToNodeSpace({50, 50}), Vec2(engine::kFarAway, engine::kFarAway));
}

TEST_F(NodeTransformTest, ATinyScaleStillInverts) {
  auto node = Node::create();
  // The determinant is 1e-40, below the smallest normal float. Only a true zero may count as
  // singular, so a cutoff at some small epsilon would break this case.
  node->setScale(1e-20f);
  const Vec2 back = node->convertToNodeSpace({5e-20f, 0});
  EXPECT_NEAR(back.x, 5, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTransformTest, ChainsRoundTrip) {
  auto a = Node::create();
  a->setPosition(320, 568);
  a->setRotation(30);
  // Uneven scale above a rotated child gives a sheared combined map, which cannot be undone as one
  // rotation and one scale. The inverse has to handle the full matrix.
  a->setScale(0.75f, 1.5f);
  auto b = Node::create();
  b->setAnchorPoint({0.5f, 0.5f});
  b->setContentSize({40, 60});
  b->setPosition(-20, 35);
  b->setRotation(-70);
  b->setScaleX(-2);
  a->addChild(b);
  for (const Vec2 p : {Vec2(0, 0), Vec2(12.5f, -7), Vec2(640, 1136)}) {
    const Vec2 back = b->convertToWorldSpace(b->convertToNodeSpace(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST_F(NodeTransformTest, AnchorRelativeConversions) {
  auto scene = runScene();
  auto sprite = engine::Sprite::create();
  sprite->setContentSize({64, 64});
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  EXPECT_EQ(sprite->convertToNodeSpaceAR({100, 100}), Vec2(0, 0));
  // The sprite's anchor is its centre by default, so the world point at its position is half of 64
  // from the lower left corner.
  EXPECT_EQ(sprite->convertToNodeSpace({100, 100}), Vec2(32, 32));
  EXPECT_EQ(sprite->convertToWorldSpaceAR({0, 0}), Vec2(100, 100));
  // Going back by half the size from the anchor reaches the lower left corner, at 100 - 32 = 68.
  EXPECT_EQ(sprite->convertToWorldSpaceAR({-32, -32}), Vec2(68, 68));
}

TEST_F(NodeTransformTest, LayersFillTheDesignSizeAndScaleAboutTheirCentre) {
  auto layer = engine::Layer::create();
  EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 640, 1136));
  // A popup slid in at (0, 54) and scaled to 0.9, as the play screen does it.
  layer->setScale(0.9f);
  layer->setPosition(0, 54);
  const Rect box = layer->getBoundingBox();
  // The centre is (320, 568). At 0.9 the half size is 288 x 511.2, so the box starts at x = 320 -
  // 288 = 32 and y = 568 - 511.2 + 54 = 110.8.
  EXPECT_NEAR(box.origin.x, 32, 1e-3);
  EXPECT_NEAR(box.origin.y, 110.8, 1e-3);
  EXPECT_NEAR(box.size.width, 576, 1e-3);
  EXPECT_NEAR(box.size.height, 1022.4, 1e-3);
}

TEST_F(NodeTransformTest, OpacityIsExactAndCascadesOnlyWhenAsked) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  for (const int v : {255, 254, 150, 0}) {
    child->setOpacity(static_cast<std::uint8_t>(v));
    EXPECT_EQ(child->getOpacity(), v);
  }
  child->setOpacity(128);
  parent->setOpacity(128);
  // Cascading is off by default, so the parent's 128 does not dim the child.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);  // 128 * 128 / 255 = 64.25
  parent->setOpacity(255);
  // The child's own opacity was never changed by the cascade, so an opaque parent brings back the
  // full 128.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

}  // namespace
}  // namespace core_test
