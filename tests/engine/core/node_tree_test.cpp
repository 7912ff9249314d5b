// The node tree: adding with depth, tag and name lookups, removal, depth re-sorting and type checks.
#include <string>
#include <vector>

#include "core_fixture.h"

namespace core_test {
namespace {

using engine::Node;
using engine::Ref;

// Checks node trees through calls on the nodes themselves, each test building its own small tree.
// The add calls decide a child's depth, tag or name, and later lookups, removals and comparisons
// of the child order show what the tree kept. The stage tests hang such a tree under a running
// scene and watch it start and stop, with small Node subclasses counting or logging their own
// hooks. Most nodes are also held by a local reference, so they can still be asked for their
// parent after the tree has let go of them.
class NodeTreeTest : public CoreTest {};

class Marker : public Node {
 public:
  std::string_view className() const override { return "Marker"; }
};

// Copies the children into raw pointers so that a whole order can be compared in one check. The
// pointers own nothing, so the result is good only while the parent or a local reference keeps the
// children alive.
std::vector<Node*> childOrder(const Node& parent) {
  std::vector<Node*> order;
  for (const Ref<Node>& c : parent.getChildren()) order.push_back(c.get());
  return order;
}

TEST_F(NodeTreeTest, ChildrenSortByDepthThenArrival) {
  auto parent = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
  // Depths 5, -1, 5 and 0 arrive in that order. Sorted they give b (-1), d (0), then a and c,
  // which share depth 5 and keep their order of arrival.
  parent->addChild(a, 5);
  parent->addChild(b, -1);
  parent->addChild(c, 5);
  parent->addChild(d, 0);
  EXPECT_EQ(childOrder(*parent), (std::vector<Node*>{b.get(), d.get(), a.get(), c.get()}));
  EXPECT_EQ(a->getParent(), parent.get());
  EXPECT_EQ(parent->getChildrenCount(), 4u);

  // A changed depth re-sorts, and the moved node goes behind others of its new depth.
  b->setLocalZOrder(5);
  EXPECT_EQ(childOrder(*parent), (std::vector<Node*>{d.get(), a.get(), c.get(), b.get()}));
  // Depth -3 is now the lowest, so a moves from second place to the front, ahead of d at 0, while
  // c and b keep their order at 5.
  a->setLocalZOrder(-3);
  EXPECT_EQ(childOrder(*parent), (std::vector<Node*>{a.get(), d.get(), c.get(), b.get()}));
}

TEST_F(NodeTreeTest, TagZeroIsARealTagAndNoTagFindsNothing) {
  // The rest of the test relies on this: if the two values were equal, a child tagged 0 could not
  // be told from an untagged one.
  EXPECT_NE(Node::kNoTag, 0);
  auto parent = Node::create();
  auto untagged = Node::create();
  auto zero = Node::create();
  auto popup = Node::create();
  parent->addChild(untagged, 0);
  parent->addChild(zero, 0, 0);
  parent->addChild(popup, 100, 2121);
  EXPECT_EQ(untagged->getTag(), Node::kNoTag);
  EXPECT_EQ(parent->getChildByTag(0), zero.get());
  EXPECT_EQ(parent->getChildByTag(2121), popup.get());
  // The untagged child does hold this value as its tag, so a plain comparison of tags would find
  // it. The lookup has to refuse the value itself.
  EXPECT_EQ(parent->getChildByTag(Node::kNoTag), nullptr);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST_F(NodeTreeTest, LookupReturnsTheFirstInChildOrder) {
  auto parent = Node::create();
  auto high = Node::create(), low = Node::create();
  parent->addChild(high, 10, 2121);
  parent->addChild(low, 1, 2121);
  // Both children carry tag 2121. The one added second wins because its depth 1 sorts before depth
  // 10, so order of arrival does not decide here.
  EXPECT_EQ(parent->getChildByTag(2121), low.get());
  auto named1 = Node::create(), named2 = Node::create();
  parent->addChild(named1, 3, "panel");
  parent->addChild(named2, 2, "panel");
  EXPECT_EQ(parent->getChildByName("panel"), named2.get());
  EXPECT_EQ(parent->getChildByName(""), nullptr);
  EXPECT_EQ(parent->getChildByName("absent"), nullptr);
}

TEST_F(NodeTreeTest, TypedLookupChecksTheRunTimeType) {
  auto parent = Node::create();
  // Made with make_shared because Node::create() gives a plain Node, which would fail the Marker
  // lookups below.
  parent->addChild(std::make_shared<Marker>(), 0, 1);
  parent->addChild(Node::create(), 0, 2);
  parent->addChild(engine::Sprite::create(), 0, "sprite");
  EXPECT_NE(parent->getChildByTag<Marker>(1), nullptr);
  EXPECT_EQ(parent->getChildByTag<Marker>(2), nullptr);
  // No child has tag 3, so this null comes from the missing child, while tag 2 above gives null
  // because the child found has another type.
  EXPECT_EQ(parent->getChildByTag<Marker>(3), nullptr);
  EXPECT_NE(parent->getChildByName<engine::Sprite>("sprite"), nullptr);
  EXPECT_EQ(parent->getChildByName<Marker>("sprite"), nullptr);
  // Climbs from the child to its parent and down again, then casts the untyped result, which shows
  // that the plain lookup hands back the Marker object itself.
  EXPECT_NE(dynamic_cast<Marker*>(parent->getChildByTag(1)->getParent()->getChildByTag(1)), nullptr);
}

TEST_F(NodeTreeTest, RemovalByTagNameAndFromParent) {
  auto parent = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create();
  parent->addChild(a, 0, 2121);
  parent->addChild(b, 0, "b");
  parent->addChild(c, 0);
  parent->removeChildByTag(2121);
  parent->removeChildByName("b");
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_EQ(childOrder(*parent), (std::vector<Node*>{c.get()}));
  // The node takes itself out through its parent link. The local reference c keeps it alive after
  // the parent has dropped it.
  c->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // Removing what is not a child, or a node without a parent, does nothing.
  parent->removeChild(a.get());
  a->removeFromParent();
  parent->removeChildByTag(5);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, RemoveAllChildrenDetachesEveryone) {
  auto parent = Node::create();
  // These references keep the nodes alive once the parent lets go, so that their parent links can
  // be read afterwards.
  std::vector<Ref<Node>> kids;
  for (int i = 0; i < 5; ++i) {
    kids.push_back(Node::create());
    parent->addChild(kids.back(), i);
  }
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  for (const auto& k : kids) EXPECT_EQ(k->getParent(), nullptr);
}

TEST_F(NodeTreeTest, BadAddsLogAndChangeNothing) {
  auto parent = Node::create();
  auto other = Node::create();
  auto child = Node::create();
  parent->addChild(child, 0, 5);
  other->addChild(child, 0, 9);  // already has a parent
  EXPECT_EQ(child->getParent(), parent.get());
  EXPECT_EQ(child->getTag(), 5);
  parent->addChild(nullptr);
  child->addChild(parent);  // would make a cycle
  EXPECT_EQ(parent->getParent(), nullptr);
  child->addChild(child);
  EXPECT_EQ(child->getChildrenCount(), 0u);
  // One line for each of the four refused adds: a second parent, a null child, a cycle through the
  // parent, and a node added to itself.
  EXPECT_EQ(logLines().size(), 4u);
}

TEST_F(NodeTreeTest, EnteringAndLeavingTheStage) {
  auto scene = runScene();
  EXPECT_TRUE(scene->isRunning());
  auto layer = engine::Layer::create();
  auto leaf = Node::create();
  layer->addChild(leaf);
  // The leaf has a parent by now, but being in a tree is not enough: it runs only once that tree
  // hangs under the running scene.
  EXPECT_FALSE(leaf->isRunning());
  EXPECT_EQ(leaf->getScene(), nullptr);
  scene->addChild(layer);
  EXPECT_TRUE(leaf->isRunning());
  EXPECT_EQ(leaf->getScene(), scene.get());
  // Passing false leaves out the cleanup, yet the subtree still leaves the stage, and the leaf
  // learns of it through its parent.
  layer->removeFromParentAndCleanup(false);
  EXPECT_FALSE(leaf->isRunning());
  EXPECT_EQ(leaf->getScene(), nullptr);
}

// Lifecycle hooks of a node that records them, to check the order the tree calls them in.
class Recorder : public Node {
 public:
  // Keeps a reference to the caller's log, so the log must outlive the recorder.
  Recorder(std::string name, std::vector<std::string>& log) : label_(std::move(name)), log_(log) {}
  void onEnter() override {
    // The base call comes before the entry is written. It passes the event on to the children,
    // which is why a child's line lands ahead of its parent's.
    Node::onEnter();
    log_.push_back(label_ + " enter");
  }
  void onEnterTransitionDidFinish() override {
    Node::onEnterTransitionDidFinish();
    log_.push_back(label_ + " finish");
  }
  void onExit() override {
    Node::onExit();
    log_.push_back(label_ + " exit");
  }

 private:
  std::string label_;
  std::vector<std::string>& log_;
};

TEST_F(NodeTreeTest, AChildAddedToARunningNodeEntersAndFinishesAtOnce) {
  std::vector<std::string> log;
  auto scene = runScene();
  auto parent = std::make_shared<Recorder>("parent", log);
  // The child joins while the parent is still off stage, so nothing is logged until the parent
  // enters the scene.
  parent->addChild(std::make_shared<Recorder>("child", log));
  scene->addChild(parent);
  // No frame is stepped before this check, so entering and finishing both take place inside
  // addChild. The whole subtree enters before the first finish.
  EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter", "child finish", "parent finish"}));
  log.clear();
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"child exit", "parent exit"}));
}

TEST_F(NodeTreeTest, AChildAddedDuringItsParentsOnEnterEntersOnce) {
  int enters = 0;
  class Adder : public Node {
   public:
    explicit Adder(int& counter) : counter_(counter) {}
    void onEnter() override {
      Node::onEnter();
      // Adds a child on the first entry only, so entering again would not add another one.
      if (getChildrenCount() == 0) {
        class Counted : public Node {
         public:
          explicit Counted(int& c) : c_(c) {}
          void onEnter() override {
            Node::onEnter();
            ++c_;
          }
          int& c_;
        };
        // By now Node::onEnter() has already been through the children, of which there were none.
        // The new child must be entered by addChild, and not a second time by the parent's own
        // entry.
        addChild(std::make_shared<Counted>(counter_));
      }
    }
    int& counter_;
  };
  auto scene = runScene();
  auto adder = std::make_shared<Adder>(enters);
  scene->addChild(adder);
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(adder->getChildren().front()->isRunning());
}

TEST_F(NodeTreeTest, MakeNodeRunsInitAndReturnsNullOnFailure) {
  struct Good : Node {
    bool init() { return true; }
  };
  struct Bad : Node {
    bool init() { return false; }
  };
  // makeNode gives the node when init() returns true and null when it returns false. The last
  // check shows that plain Node passes with its own init().
  EXPECT_NE(engine::makeNode<Good>(), nullptr);
  EXPECT_EQ(engine::makeNode<Bad>(), nullptr);
  EXPECT_NE(engine::makeNode<Node>(), nullptr);
}

}  // namespace
}  // namespace core_test
