// Clipping nodes: widgets inside can be hit only inside the stencil (outside it when inverted), the
// stencil is read in the clipping node's space wherever it hangs, and the snapshot clip follows it.
#include "engine/clipping_node.h"

#include "engine/button.h"
#include "engine/input.h"
#include "widget_fixture.h"

namespace widget_test {
namespace {

using engine::Button;
using engine::ClippingNode;
using engine::Rect;
using engine::Ref;
using engine::TouchDriver;
using engine::Vec2;
using engine::Widget;

class ClippingNodeTest : public WidgetTest {
 protected:
  // A clipping node at (100, 100) whose stencil is a 100 x 100 hole centred at (200, 200) of its space,
  // and two buttons in it: one under the hole, one beside it.
  void SetUp() override {
    WidgetTest::SetUp();
    hole_ = engine::Sprite::create();
    hole_->setSpriteFrame({"Hint_SqureForClipping.png", {100, 100}, ""});
    hole_->setPosition(200, 200);
    clip_ = ClippingNode::create(hole_);
    clip_->setPosition(100, 100);
    scene_->addChild(clip_);
    inside_ = addButton({200, 200}, "inside");
    beside_ = addButton({400, 200}, "beside");
  }

  Ref<Button> addButton(Vec2 at, const char* name) {
    auto button = Button::create("Target.png");
    button->setPosition(at);
    button->addTouchEventListener([this, name](Widget*, Widget::TouchEventType type) {
      if (type == Widget::TouchEventType::Ended) tapped_.push_back(name);
    });
    clip_->addChild(button);
    return button;
  }

  void tapBoth() {
    TouchDriver::tap({300, 300});
    TouchDriver::tap({500, 300});
  }

  Ref<engine::Sprite> hole_;
  Ref<ClippingNode> clip_;
  Ref<Button> inside_;
  Ref<Button> beside_;
  std::vector<std::string> tapped_;
};

TEST_F(ClippingNodeTest, OnlyWhatLiesInTheStencilCanBeHit) {
  tapBoth();
  EXPECT_EQ(tapped_, std::vector<std::string>{"inside"});
}

TEST_F(ClippingNodeTest, InvertedStencilCutsAHoleInstead) {
  clip_->setInverted(true);
  clip_->setAlphaThreshold(0.2f);
  tapBoth();
  EXPECT_EQ(tapped_, std::vector<std::string>{"beside"});
}

TEST_F(ClippingNodeTest, StencilHungElsewhereIsReadInTheClippingNodesSpace) {
  // The walk-through overlay adds its hole picture to itself as well and moves it about.
  auto overlay = engine::Node::create();
  scene_->addChild(overlay);
  overlay->addChild(hole_, -1);
  overlay->setPosition(1000, 1000);
  hole_->setPosition(400, 200);
  hole_->setOpacity(0);
  hole_->setVisible(false);
  tapBoth();
  EXPECT_EQ(tapped_, std::vector<std::string>{"beside"});
}

TEST_F(ClippingNodeTest, StencilChildrenWidenTheShape) {
  auto wing = engine::Sprite::create();
  wing->setSpriteFrame({"Wing.png", {100, 100}, ""});
  // In the hole's space: one hole-width to the right.
  wing->setPosition(250, 50);
  hole_->addChild(wing);
  tapBoth();
  EXPECT_EQ(tapped_, (std::vector<std::string>{"inside", "beside"}));
  const auto clip = clip_->snapshotClip();
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->rects, (std::vector<Rect>{{150, 150, 100, 100}, {350, 150, 100, 100}}));
}

TEST_F(ClippingNodeTest, NoStencilClipsEverythingAway) {
  clip_->setStencil(nullptr);
  tapBoth();
  EXPECT_TRUE(tapped_.empty());
  clip_->setInverted(true);
  tapBoth();
  EXPECT_EQ(tapped_, (std::vector<std::string>{"inside", "beside"}));
}

}  // namespace
}  // namespace widget_test
