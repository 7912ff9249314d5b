// The not-enough popup: its variants, the taps it ignores, the close, and the store road by where
// the popup hangs.
#include <optional>
#include <string>
#include <vector>

#include "insufficient_popup_probe.h"
#include "offers/insufficient_popup.h"
#include "shop_fixture.h"
#include "state/kind.h"
#include "support/row_name.h"

namespace {

using shop_test::ShopTest;

class InsufficientTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // The shop's own maker is replaced by a stand-in that records the tab it was asked for.
    registerFake(PlayareaPopup::BDP_Shop);
    ASSERT_NE(buildPlayarea(), nullptr);
  }
  // The shop on the play screen (the stand-in), or null.
  playarea_test::FakePopup* shop() const {
    return dynamic_cast<playarea_test::FakePopup*>(popupOf("BDP_Shop"));
  }
};

// The wording and picture number expected for one variant. Texts are compared whole, so the small
// differences between rows, such as "Store" against "Shop", count.
struct VariantRow {
  const char* name;
  InsufficientPopup::Variant variant;
  // The number its pictures carry.
  int picture;
  const char* title;
  const char* message;
  const char* store;
};

class InsufficientVariants : public InsufficientTest, public testing::WithParamInterface<VariantRow> {};

TEST_P(InsufficientVariants, ShowTheirTextsAndPictures) {
  const VariantRow& row = GetParam();
  // create() hangs the popup on the parent by itself; the test adds nothing.
  InsufficientPopup* popup = InsufficientPopup::create(playarea_, 1001, TAGPopup, row.variant);
  ASSERT_NE(popup, nullptr);
  const InsufficientPopupProbe probe(*popup);
  EXPECT_EQ(textOf(probe.titleLabel()), row.title);
  EXPECT_EQ(textOf(probe.messageLabel()), row.message);
  EXPECT_EQ(textOf(probe.storeLabel()), row.store);
  const std::string n = std::to_string(row.picture);
  // The number is used twice: the "_Grp" picture may sit anywhere in the popup, while the plain
  // one must be inside the store button. Diamond, with number 1, needs
  // InsufficientPopup_Item_1_Grp.png and InsufficientPopup_Item_1.png.
  EXPECT_NE(findContent(popup, "InsufficientPopup_Item_" + n + "_Grp.png"), nullptr);
  EXPECT_NE(findContent(probe.storeButton(), "InsufficientPopup_Item_" + n + ".png"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Insufficient, InsufficientVariants,
    testing::Values(VariantRow{"Ticket", InsufficientPopup::Variant::Ticket, 0, "Insufficient Ticket",
                               "Sorry! You Don't Have Enough Ticket To Continue This Purchase.", "Store"},
                    VariantRow{"Diamond", InsufficientPopup::Variant::Diamond, 1, "Insufficient Diamond",
                               "Sorry! You Don't Have Enough Diamond To Continue This Purchase.", "Shop"},
                    VariantRow{"Money", InsufficientPopup::Variant::Money, 2, "Insufficient Money",
                               "Sorry! You Don't Have Enough Money To Continue The Purchase.", "Shop"}),
    testing_support::rowName);

// Every opener names its variant; a number becomes one only through the checked conversion, which
// takes 0..2 and turns the numbers either side away.
TEST_F(InsufficientTest, RefusesAVariantOrParentItDoesNotKnow) {
  using Variant = InsufficientPopup::Variant;
  // Counted first, to show that the refused creation leaves nothing behind on the play screen.
  const std::size_t children = playarea_->getChildrenCount();
  EXPECT_EQ(kindFrom<Variant>(0, "offers", "InsufficientPopup: variant"), Variant::Ticket);
  EXPECT_EQ(kindFrom<Variant>(2, "offers", "InsufficientPopup: variant"), Variant::Money);
  EXPECT_EQ(kindFrom<Variant>(-1, "offers", "InsufficientPopup: variant"), std::nullopt);
  EXPECT_EQ(kindFrom<Variant>(3, "offers", "InsufficientPopup: variant"), std::nullopt);
  EXPECT_EQ(InsufficientPopup::create(nullptr, 1001, TAGPopup), nullptr);
  EXPECT_EQ(playarea_->getChildrenCount(), children);
  // One line for each refusal: -1, 3 and the null parent. The accepted 0 and 2 must log nothing.
  EXPECT_EQ(logCount("InsufficientPopup"), 3);
}

TEST_F(InsufficientTest, NoTagMeansNoTag) {
  InsufficientPopup* popup = InsufficientPopup::create(playarea_, 1340000, engine::Node::kNoTag);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTag(), engine::Node::kNoTag);
  EXPECT_EQ(popup->getLocalZOrder(), 1340000);
  // The play screen does not count an untagged popup as open, although it is one of its children.
  EXPECT_FALSE(PlayareaProbe(*playarea_).hasOpenPopup());
}

// The entry runs 0.3 s on the backdrop; taps before its end do nothing.
TEST_F(InsufficientTest, TapsDuringTheEntryAreIgnored) {
  InsufficientPopup* popup = InsufficientPopup::create(playarea_, 1001, TAGPopup);
  ASSERT_NE(popup, nullptr);
  // 0.25 s falls inside the 0.3 s entry. The full second after the tap shows that it was dropped,
  // not kept until the entry ended.
  advance(0.25);
  tapNode(*InsufficientPopupProbe(*popup).closeButton());
  advance(1);
  EXPECT_EQ(popupOf("InsufficientPopup"), popup);
  tapNode(*InsufficientPopupProbe(*popup).closeButton());
  // The close takes about half a second: the popup is still there 0.45 s after the tap and gone at
  // 0.55 s.
  advance(0.45);
  EXPECT_EQ(popupOf("InsufficientPopup"), popup);
  advance(0.1);
  EXPECT_EQ(popupOf("InsufficientPopup"), nullptr);
  EXPECT_EQ(shop(), nullptr);
}

// Where the popup hangs decides what the store button closes.
enum class Hang { OnPlayScreen, OnStackedPopup, OnStackedPopupOfStackedPopup, Elsewhere };

// The outcome expected for one hanging place. The popup goes with its host, so popupGoes can be
// true because the layer under it was removed.
struct RouteRow {
  const char* name;
  Hang hang;
  bool shopOpens;
  bool stackedPopupGoes;
  bool popupGoes;
};

class StoreRoutes : public InsufficientTest, public testing::WithParamInterface<RouteRow> {};

TEST_P(StoreRoutes, StoreButtonOpensTheDiamondShopFromThePlayScreen) {
  const RouteRow& row = GetParam();
  // The references keep the layers alive after the screen lets go of them, so their parents can
  // still be asked about at the end. All three are made for every row, but a row adds just those
  // it needs.
  engine::Ref<engine::Layer> stacked = engine::Layer::create();
  engine::Ref<engine::Layer> inner = engine::Layer::create();
  engine::Ref<engine::Layer> elsewhere = engine::Layer::create();
  engine::Node* parent = playarea_;
  switch (row.hang) {
    case Hang::OnPlayScreen:
      break;
    case Hang::OnStackedPopup:
      playarea_->addChild(stacked, 19, TAGPopup);
      parent = stacked.get();
      break;
    case Hang::OnStackedPopupOfStackedPopup:
      playarea_->addChild(stacked, 19, TAGPopup);
      stacked->addChild(inner, 100);
      parent = inner.get();
      break;
    case Hang::Elsewhere:
      director().getRunningScene()->addChild(elsewhere, 5);
      parent = elsewhere.get();
      break;
  }
  int settled = 0;
  bool stackedStillOnScreen = false;
  InsufficientPopup* popup =
      InsufficientPopup::create(parent, 1001, TAGPopup, InsufficientPopup::Variant::Diamond, [&] {
        ++settled;
        stackedStillOnScreen = stacked->getParent() == playarea_;
      });
  ASSERT_NE(popup, nullptr);
  // Kept alive past its removal, to look at where it went.
  const engine::Ref<engine::Node> held = popup->shared_from_this();
  // Longer than the 0.3 s entry, during which the store tap would be ignored.
  advance(0.5);
  tapNode(*InsufficientPopupProbe(*popup).storeButton());
  advance(0.25);
  EXPECT_EQ(shop(), nullptr) << "the shop opens 0.3 s after the tap";
  advance(0.1);

  ASSERT_EQ(shop() != nullptr, row.shopOpens);
  if (row.shopOpens) {
    // Comparing the whole list proves that the shop was asked for tab 1 and that it was asked
    // once.
    EXPECT_EQ(shop()->configuredWith, std::vector<int>{1});
    EXPECT_EQ(shop()->getTag(), TAGPopup);
    EXPECT_EQ(shop()->getLocalZOrder(), 19);
    EXPECT_NE(findContent(playarea_, "BP_ThumbSelected_4.png"), nullptr);
    // The shop lets touches through: the floors under it must not take them.
    EXPECT_FALSE(floorListEnabled());
  }
  // The scene is asked for, not the parent: when the layer beneath is removed, the popup may still
  // hang on that layer while neither is on screen any more.
  const bool popupOnScreen = popup->getScene() != nullptr;
  EXPECT_EQ(popupOnScreen, !row.popupGoes);
  // In the other two rows the stacked layer was never added, so its missing parent would say
  // nothing about a removal.
  if (row.hang != Hang::OnPlayScreen && row.hang != Hang::Elsewhere) {
    EXPECT_EQ(stacked->getParent() == nullptr, row.stackedPopupGoes);
    EXPECT_EQ(settled, row.stackedPopupGoes ? 1 : 0);
    if (row.stackedPopupGoes) {
      EXPECT_TRUE(stackedStillOnScreen) << "settled after it was gone";
    }
  } else {
    EXPECT_EQ(settled, 0);
  }
}

// The shop opens from the play screen itself or from a popup directly on it. Two popups deep, the
// layer above the popup's own parent is another popup and not the play screen, so nothing opens,
// nothing closes and the callback stays silent.
INSTANTIATE_TEST_SUITE_P(
    Insufficient, StoreRoutes,
    testing::Values(RouteRow{"OnPlayScreen", Hang::OnPlayScreen, true, false, true},
                    RouteRow{"OnStackedPopup", Hang::OnStackedPopup, true, true, true},
                    RouteRow{"TwoPopupsDeep", Hang::OnStackedPopupOfStackedPopup, false, false, false},
                    RouteRow{"Elsewhere", Hang::Elsewhere, false, false, false}),
    testing_support::rowName);

// With no play screen to lead to, the popup stays and its close button still works.
TEST_F(InsufficientTest, AfterAStoreTapWithNoPlayScreenTheCloseStillWorks) {
  engine::Ref<engine::Layer> elsewhere = engine::Layer::create();
  director().getRunningScene()->addChild(elsewhere, 5);
  InsufficientPopup* popup = InsufficientPopup::create(elsewhere.get(), 1001, TAGPopup);
  ASSERT_NE(popup, nullptr);
  // Needed for the last line, which asks the popup for its parent after it has left the tree.
  const engine::Ref<engine::Node> held = popup->shared_from_this();
  advance(0.5);
  tapNode(*InsufficientPopupProbe(*popup).storeButton());
  // Runs past the 0.3 s store delay, so the store tap has already come to nothing when the close
  // button is pressed.
  advance(0.5);
  tapNode(*InsufficientPopupProbe(*popup).closeButton());
  advance(0.6);
  EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
