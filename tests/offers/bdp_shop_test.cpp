// The shop's shell: where it opens, its tabs and walk-through, its close back to the play screen; the
// screen views of the shop, the exchange and the not-enough popup.
#include <algorithm>
#include <string>

#include "offers/insufficient_popup.h"
#include "shop_fixture.h"
#include "support/row_name.h"
#include "ui/walk_through_hint_probe.h"

namespace {

using shop_test::ShopTest;

// Drives the shop by taps and advanced time, then checks what the player gets: the selected tab
// and its page, the floor list behind the shop, the walk-through hint and the screen view sent
// over the bridge. Tests reach the shop by the thumb, the diamond road or the top diamond panel
// and read its parts through BDP_ShopProbe. One helper compares the whole tab strip with the shown
// page. The order of tap, advance and check matters, since closing and hints take effect only
// after a delay.
class ShopShellTest : public ShopTest {
 protected:
  // Goes through the whole strip, so a tab left highlighted beside the new one fails too. Tag and
  // picture are checked separately because either could change without the other; the printed
  // number is the index of the failing tab.
  static void expectSelected(BDP_Shop& shop, BDP_Shop::Tab selected) {
    for (int t = 0; t < BDP_Shop::kTabCount; ++t) {
      const auto tab = static_cast<BDP_Shop::Tab>(t);
      const bool isSelected = tab == selected;
      EXPECT_EQ(BDP_ShopProbe(shop).tab(tab)->getTag(), isSelected ? BDP_Shop::kSelectedTabTag : BDP_Shop::kTabTag) << t;
      EXPECT_EQ(BDP_ShopProbe(shop).tab(tab)->pictureName(), isSelected ? "M3UpperTab_1.png" : "M3UpperTab_0.png") << t;
    }
    // The strip could be right while the wrong page is in place, so the page is tested on its own.
    EXPECT_EQ(BDP_ShopProbe(shop).shownTab(), selected);
  }
};

TEST_F(ShopShellTest, ThumbOpensTheBoostersAndTheDiamondRoadTheDiamonds) {
  BDP_Shop* shop = openShopFromThumb();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getTag(), TAGPopup);
  EXPECT_EQ(shop->getLocalZOrder(), 19);
  expectSelected(*shop, BDP_Shop::Tab::Booster);
  EXPECT_FALSE(floorListEnabled());
  EXPECT_EQ(logCount("BDP_Shop is not available yet"), 0);

  tapNode(*BDP_ShopProbe(*shop).closeButton());
  // One second outlasts the slide-out, which is over 0.9 s after the tap, so the next opening
  // starts without the old shop.
  advance(1);
  shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  expectSelected(*shop, BDP_Shop::Tab::Diamond);
  EXPECT_FALSE(floorListEnabled());
}

TEST_F(ShopShellTest, TopDiamondPanelOpensTheDiamondTab) {
  ASSERT_NE(buildPlayarea(), nullptr);
  tapContent(playarea_, "TP_DaimondPanel.png");
  advance(0.4);
  auto* shop = dynamic_cast<BDP_Shop*>(popupOf("BDP_Shop"));
  ASSERT_NE(shop, nullptr);
  expectSelected(*shop, BDP_Shop::Tab::Diamond);
}

struct TabRow {
  const char* name;
  BDP_Shop::Tab tapped;
  BDP_Shop::Tab shown;
};

class ShopTabs : public ShopShellTest, public testing::WithParamInterface<TabRow> {};

TEST_P(ShopTabs, TapShowsItsPageAndParksTheOthers) {
  BDP_Shop* shop = openShopFromThumb();
  ASSERT_NE(shop, nullptr);
  tapNode(*BDP_ShopProbe(*shop).tab(GetParam().tapped));
  expectSelected(*shop, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopTabs,
                         testing::Values(TabRow{"Booster", BDP_Shop::Tab::Booster, BDP_Shop::Tab::Booster},
                                         TabRow{"Diamond", BDP_Shop::Tab::Diamond, BDP_Shop::Tab::Diamond},
                                         TabRow{"SuperCard", BDP_Shop::Tab::SuperCard, BDP_Shop::Tab::SuperCard}),
                         testing_support::rowName);

// A tab number the shop has no page for, handed to the opened shop, shows the boosters with a log line.
TEST_F(ShopShellTest, AnyOtherTabValueShowsTheBoosters) {
  // Starting on the diamonds makes the first fall-back to the boosters a visible change.
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  // One value below the range, the first one past the three tabs and one further out. The number
  // is part of the log message, so each value has its own count of one.
  for (int tab : {-1, 3, 7}) {
    configurePlayareaPopup(PlayareaPopup::BDP_Shop, *shop, tab);
    expectSelected(*shop, BDP_Shop::Tab::Booster);
    EXPECT_EQ(logCount("BDP_Shop: tab " + std::to_string(tab) + " names no kind"), 1) << tab;
  }
}

// Closing has two stages: the floor list comes back between 0.45 s and 0.55 s after the tap, while
// the shop itself stays on the play screen until some time before 0.9 s.
TEST_F(ShopShellTest, CloseHandsTheThumbsBackAndSlidesOut) {
  BDP_Shop* shop = openShopFromThumb();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(findContent(playarea_, "BP_ThumbSelected_4.png"), nullptr);
  tapNode(*BDP_ShopProbe(*shop).closeButton());
  advance(0.45);
  EXPECT_FALSE(floorListEnabled());
  advance(0.1);
  EXPECT_TRUE(floorListEnabled());
  EXPECT_EQ(findContent(playarea_, "BP_ThumbSelected_4.png"), nullptr);
  // Still the same shop object, now on its way out although the list already works.
  EXPECT_EQ(popupOf("BDP_Shop"), shop);
  advance(0.35);
  EXPECT_EQ(popupOf("BDP_Shop"), nullptr);
}

class ShopWalkThrough : public ShopShellTest {
 protected:
  // The base set-up runs first, so nothing it stores can overwrite the cleared flag. Without the
  // reset the first opening might count as a later one and show no hint.
  void SetUp() override {
    ShopShellTest::SetUp();
    engine::store().setBool("IsWalkThroughDoneForBDP", false);
    engine::store().flush();
  }
  static std::string hintText(BDP_Shop& shop) {
    return BDP_ShopProbe(shop).walkThrough() != nullptr
               ? textOf(WalkThroughHintProbe(*BDP_ShopProbe(shop).walkThrough()).textLabel())
               : "<no hint>";
  }
};

TEST_F(ShopWalkThrough, FirstBoosterOpeningLeadsOverTheThreeTabsOnce) {
  BDP_Shop* shop = openShopFromThumb();
  ASSERT_NE(shop, nullptr);
  // The flag is already stored before the hint appears, so a player who leaves in between is not
  // led round again.
  EXPECT_TRUE(engine::store().getBool("IsWalkThroughDoneForBDP"));
  EXPECT_EQ(BDP_ShopProbe(*shop).walkThrough(), nullptr);
  advance(0.15);
  ASSERT_NE(BDP_ShopProbe(*shop).walkThrough(), nullptr);
  EXPECT_EQ(BDP_ShopProbe(*shop).walkThrough()->getParent(), shop);
  tapNode(*BDP_ShopProbe(*shop).tab(BDP_Shop::Tab::Diamond));
  EXPECT_EQ(BDP_ShopProbe(*shop).shownTab(), BDP_Shop::Tab::Diamond);
  // Each tap on a tab moves the hint on to the next one: the diamond tap brings the super card
  // text, the super card tap the booster text, and the booster tap ends the tour.
  EXPECT_EQ(hintText(*shop), "Shop Some Super Cards, Here");
  tapNode(*BDP_ShopProbe(*shop).tab(BDP_Shop::Tab::SuperCard));
  EXPECT_EQ(hintText(*shop), "Here, You Will Find Some Awesome Permanent Boosters");
  tapNode(*BDP_ShopProbe(*shop).tab(BDP_Shop::Tab::Booster));
  EXPECT_EQ(BDP_ShopProbe(*shop).walkThrough(), nullptr);

  tapNode(*BDP_ShopProbe(*shop).closeButton());
  advance(1);
  shop = openShopFromThumb();
  ASSERT_NE(shop, nullptr);
  // The first hint needed 0.15 s at most, so a full second is enough to show that none is coming.
  advance(1);
  EXPECT_EQ(BDP_ShopProbe(*shop).walkThrough(), nullptr);
}

TEST_F(ShopWalkThrough, DiamondRoadNeverStartsIt) {
  BDP_Shop* shop = openDiamondShop();
  ASSERT_NE(shop, nullptr);
  advance(1);
  EXPECT_EQ(BDP_ShopProbe(*shop).walkThrough(), nullptr);
  // The flag stays unset, so this road does not use up the tour.
  EXPECT_FALSE(engine::store().getBool("IsWalkThroughDoneForBDP"));
}

}  // namespace

namespace {

struct ViewRow {
  // Doubles as the test case's name and as the key that picks the way of opening.
  const char* name;
  const char* view;
};

class ScreenViews : public shop_test::ShopTest, public testing::WithParamInterface<ViewRow> {};

// Each opening sends its screen view once.
TEST_P(ScreenViews, EachOpeningReportsItsScreen) {
  ASSERT_NE(buildPlayarea(), nullptr);
  // Held as a string so that the comparisons below test the text and not the pointers.
  const std::string name = GetParam().name;
  if (name == "BDP_Shop") {
    openShopFromThumb();
  } else if (name == "CurrencyExchangePopup") {
    tapContent(playarea_, "TP_CupanPanel.png");
  } else {
    InsufficientPopup::create(playarea_, 1001, TAGPopup);
  }
  // Compares the whole recorded call, method and argument together. A count of exactly one catches
  // a view sent twice as well as one not sent.
  const bridge::JavaCall view{"sendScreen", {GetParam().view}};
  EXPECT_EQ(std::count(bridge::javaCalls().begin(), bridge::javaCalls().end(), view), 1);
}

INSTANTIATE_TEST_SUITE_P(Offers, ScreenViews,
                         testing::Values(ViewRow{"BDP_Shop", "Hollowmere : BDP_Shop"},
                                         ViewRow{"CurrencyExchangePopup", "Hollowmere : CurrencyExchangePopup"},
                                         ViewRow{"InsufficientPopup", "Hollowmere : InsufficientPopup"}),
                         testing_support::rowName);

}  // namespace
