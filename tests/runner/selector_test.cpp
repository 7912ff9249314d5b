/*
 * Pins down how the runner's selector text is parsed and how the parsed steps are looked up in a
 * node tree. Parse errors are checked from a table, message for message. Lookups share one small
 * scene, rebuilt for each test, and report the node found as "parent/name", so the two nodes
 * called play can be told apart. Label text has its own test with its own scene.
 */
#include "runner/selector.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "support/row_name.h"

namespace {

// Reports a class name unlike that of a plain Sprite, so a class-name step can be checked against
// a subclass.
class PlayButton : public engine::Sprite {
 public:
  std::string_view className() const override { return "PlayButton"; }
};

struct BadSelector {
  const char* name;
  const char* text;
  const char* error;
};

class BadSelectorTest : public testing::TestWithParam<BadSelector> {};

// The message is compared whole, so any rewording in the parser shows up here. What the selector
// holds after a failed parse is left unchecked.
TEST_P(BadSelectorTest, NamesTheWrongStep) {
  runner::Selector selector;
  std::string error;
  EXPECT_FALSE(runner::parseSelector(GetParam().text, selector, error));
  EXPECT_EQ(error, GetParam().error);
}

// The message quotes the faulty step alone: "Layer/name:" is reported as "name:". Empty text has
// its own message, distinct from an empty step beside a slash.
INSTANTIATE_TEST_SUITE_P(
    Steps, BadSelectorTest,
    testing::Values(BadSelector{"empty", "", "empty selector"},
                    BadSelector{"trailing_slash", "Layer/", "empty step"},
                    BadSelector{"leading_slash", "/Layer", "empty step"},
                    BadSelector{"tag_without_number", "tag:", "step \"tag:\" needs an integer tag"},
                    BadSelector{"tag_with_junk", "tag:5x", "step \"tag:5x\" needs an integer tag"},
                    BadSelector{"name_empty", "Layer/name:", "step \"name:\" needs a name"},
                    BadSelector{"unknown_kind", "z:3", "step \"z:3\" is not tag:N, name:S or a class name"},
                    BadSelector{"class_starting_with_digit", "3Sprite",
                                "step \"3Sprite\" is not tag:N, name:S or a class name"}),
    testing_support::rowName);

// Scene
//   Layer menu (tag 1)
//     Sprite play (tag 5)
//   Layer board (tag 2)
//     Node row
//       PlayButton play (tag 6)
//     Sprite coin (tag 5)
//     Sprite late (tag 7, z 0) and Sprite early (tag 7, z -1, added after it)
class SelectorTree : public testing::Test {
 protected:
  // The order of the adds is part of the test data: menu before board makes menu/play the first of
  // the two nodes with tag 5.
  void SetUp() override {
    scene_ = engine::Scene::create();
    auto menu = add(*scene_, engine::Layer::create(), "menu", 1);
    add(*menu, engine::Sprite::create(), "play", 5);
    auto board = add(*scene_, engine::Layer::create(), "board", 2);
    auto row = add(*board, engine::Node::create(), "row", engine::Node::kNoTag);
    add(*row, std::make_shared<PlayButton>(), "play", 6);
    add(*board, engine::Sprite::create(), "coin", 5);
    add(*board, engine::Sprite::create(), "late", 7);
    // Built by hand because add() passes no depth; -1 puts early ahead of late although it is
    // added later.
    auto early = engine::Sprite::create();
    early->setName("early");
    early->setTag(7);
    board->addChild(early, -1);
  }

  static engine::Ref<engine::Node> add(engine::Node& parent, engine::Ref<engine::Node> child, const char* name,
                                       int tag) {
    child->setName(name);
    child->setTag(tag);
    parent.addChild(child);
    return child;
  }

  // "parent/name" of the match, or "none".
  std::string find(const char* text) const {
    runner::Selector selector;
    std::string error;
    EXPECT_TRUE(runner::parseSelector(text, selector, error)) << error;
    const engine::Node* node = runner::findNode(*scene_, selector);
    if (node == nullptr) return "none";
    // The parent exists because the search starts below the root and so does not return the scene
    // itself.
    return node->getParent()->getName() + "/" + node->getName();
  }

  engine::Ref<engine::Scene> scene_;
};

TEST_F(SelectorTree, SingleStepTakesTheFirstNodeDepthFirst) {
  EXPECT_EQ(find("tag:5"), "menu/play");
  EXPECT_EQ(find("name:coin"), "board/coin");
  EXPECT_EQ(find("Sprite"), "menu/play");
  EXPECT_EQ(find("PlayButton"), "row/play");
  EXPECT_EQ(find("tag:9"), "none");
}

TEST_F(SelectorTree, StepsMatchAnyDescendantNotOnlyChildren) {
  EXPECT_EQ(find("name:board/name:play"), "row/play");
  // menu/play also has tag 5 and comes first in the tree, but it does not lie below board.
  EXPECT_EQ(find("tag:2/tag:5"), "board/coin");
  EXPECT_EQ(find("name:board/Node/PlayButton"), "row/play");
  EXPECT_EQ(find("name:row/name:coin"), "none");
}

TEST_F(SelectorTree, LaterMatchOfAnEarlierStepIsTriedWhenTheFirstLeadsNowhere) {
  // The first Layer (menu) has no coin below it; board has.
  EXPECT_EQ(find("Layer/name:coin"), "board/coin");
  // Menu and board are siblings, so whichever Layer takes the first step, the second finds nothing
  // below it.
  EXPECT_EQ(find("Layer/Layer"), "none");
}

TEST_F(SelectorTree, SearchStartsBelowTheRootAndUsesNoNodeTwice) {
  EXPECT_EQ(find("Scene"), "none");
  // One node may not serve two steps: the second menu would have to lie below the first.
  EXPECT_EQ(find("name:menu/name:menu"), "none");
}

TEST_F(SelectorTree, ChildrenAreSearchedInDrawingOrder) {
  // early was added after late but draws first (depth -1).
  EXPECT_EQ(find("tag:7"), "board/early");
}

// What a player sees: a label's text, matched whole, under any other step.
TEST(SelectorContent, MatchesALabelsTextWhole) {
  auto scene = engine::Scene::create();
  auto panel = engine::Layer::create();
  panel->setName("panel");
  scene->addChild(panel);
  auto collect = engine::Label::createWithSystemFont("Collect", "Arial Rounded MT Bold", 20);
  collect->setName("collect");
  panel->addChild(collect);
  const auto find = [&](const char* text) -> std::string {
    runner::Selector selector;
    std::string error;
    EXPECT_TRUE(runner::parseSelector(text, selector, error)) << error;
    const engine::Node* node = runner::findNode(*scene, selector);
    return node == nullptr ? "none" : node->getName();
  };
  EXPECT_EQ(find("content:Collect"), "collect");
  EXPECT_EQ(find("name:panel/content:Collect"), "collect");
  // A text that lacks only the last letter must not match, which rules out prefix matching.
  EXPECT_EQ(find("content:Collec"), "none");
  runner::Selector selector;
  std::string error;
  EXPECT_FALSE(runner::parseSelector("content:", selector, error));
  EXPECT_EQ(error, "step \"content:\" needs a content");
}

}  // namespace
