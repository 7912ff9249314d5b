// The shop's permanent boosters: shown prices and affordability, the purchase with its effect and
// price growth, the show that follows, and prices the save cannot hold.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "shop_fixture.h"
#include "state/boosters.h"
#include "state/floors.h"
#include "support/row_name.h"

namespace {

using shop_test::ShopTest;

// Opens the shop with a chosen balance and taps its rows. The probe takes a PermanentBooster while
// the state functions take its number: SpeedUp is 0, DiscountOn 1, LiftUp 2, MoneyMultiplier 3,
// ProfitPlus 4 and TomorrowCash 5. A test must keep the two in step.
class ShopBoosterTest : public ShopTest {
 protected:
  BDP_Shop* openWith(double diamonds) {
    // The balance is set before the shop opens because the rows are judged on opening. For the
    // same reason tests set their prices before calling this.
    setDiamonds(diamonds);
    return openShopFromThumb();
  }
  // Releases row i's button as a player would.
  static void tapRow(BDP_Shop& shop, PermanentBooster i) { tapNode(*BDP_ShopProbe(shop).boosterButton(i)); }
};

// A price and a balance, with the label and the affordability the row must then show.
struct PriceRow {
  const char* name;
  double price;
  double diamonds;
  const char* shown;
  bool affordable;
};

class BoosterPrices : public ShopBoosterTest, public testing::WithParamInterface<PriceRow> {};

TEST_P(BoosterPrices, RowShowsThePriceRoundedUpAndItsAffordability) {
  const PriceRow& row = GetParam();
  // Index 2 is the LiftUp row that the probe reads below.
  setBoosterPrize(2, row.price);
  BDP_Shop* shop = openWith(row.diamonds);
  ASSERT_NE(shop, nullptr);
  const BDP_ShopProbe probe(*shop);
  EXPECT_EQ(textOf(probe.boosterPriceLabel(PermanentBooster::LiftUp)), row.shown);
  // The action tag carries the verdict: the booster's number when the row can be bought,
  // kUnaffordable when it cannot. Both pictures must agree with it.
  EXPECT_EQ(probe.boosterButton(PermanentBooster::LiftUp)->getActionTag(), row.affordable ? 2 : BDP_Shop::kUnaffordable);
  EXPECT_EQ(probe.boosterButton(PermanentBooster::LiftUp)->normalPicture(), row.affordable ? "BoosterPanel_1.png" : "BoosterPanel_0.png");
  EXPECT_NE(findContent(probe.boosterButton(PermanentBooster::LiftUp), row.affordable ? "BoosterPrizeBTN_1.png" : "BoosterPrizeBTN_0.png"),
            nullptr);
}

// The label rounds up, but the comparison uses the exact price: 199.9 diamonds buy a row that
// costs 199.9 and shows 200, while 199.8 do not.
INSTANTIATE_TEST_SUITE_P(
    Shop, BoosterPrices,
    testing::Values(PriceRow{"Exact", 188, 188, "188", true}, PriceRow{"OneShort", 188, 187, "188", false},
                    PriceRow{"WithDecimalsExact", 199.9, 199.9, "200", true},
                    PriceRow{"WithDecimalsJustShort", 199.9, 199.8, "200", false},
                    PriceRow{"WithDecimalsShownPrice", 199.9, 200, "200", true},
                    // Rounding to the nearest would show 199 here.
                    PriceRow{"FewDecimalsExact", 199.2, 199.2, "200", true},
                    PriceRow{"FewDecimalsJustShort", 199.2, 199.1, "200", false},
                    PriceRow{"WholeStaysWhole", 200, 1000, "200", true}),
    testing_support::rowName);

TEST_F(ShopBoosterTest, BuyingChargesRaisesThePriceAndAppliesTheBoosterAtOnce) {
  setBoosterPrize(0, 200);
  const double before = getDurationToMakeOneItem(0);
  BDP_Shop* shop = openWith(200);
  ASSERT_NE(shop, nullptr);
  tapRow(*shop, PermanentBooster::SpeedUp);
  EXPECT_EQ(getTotalDiamond(), 0);
  EXPECT_EQ(getBoosterLevel(0), 1);
  // A rise of 10 % to 25 % on 200 gives 220 to 250.
  EXPECT_GE(getBoosterPrize(0), 220);
  EXPECT_LE(getBoosterPrize(0), 250);
  // SpeedUp cuts the time for one item by a tenth, with no frame run since the tap.
  EXPECT_DOUBLE_EQ(getDurationToMakeOneItem(0), before * 0.9);
  // The balance dropped: every row re-checks at once.
  for (const PermanentBooster i : kAllPermanentBoosters) {
    EXPECT_EQ(BDP_ShopProbe(*shop).boosterButton(i)->getActionTag(), BDP_Shop::kUnaffordable) << boosterRecord(i);
  }
}

// The effect lands with the charge: a thumb tap that takes the shop away during the show loses nothing.
TEST_F(ShopBoosterTest, AThumbTapDuringTheShowKeepsTheBooster) {
  // Read before the purchase, as the base for the 10 % gain checked at the end.
  const double reward = getPerItemFloorRewardPrize(0);
  BDP_Shop* shop = openWith(1000);
  ASSERT_NE(shop, nullptr);
  tapRow(*shop, PermanentBooster::ProfitPlus);
  // The show begins half a second after the tap, so at 1 s it is running when the thumb closes the
  // shop.
  advance(1);
  tapContent(playarea_, "BP_Thumb_1.png");
  advance(5);
  EXPECT_EQ(popupOf("BDP_Shop"), nullptr);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), reward * 1.1);
  EXPECT_EQ(getBoosterLevel(4), 1);
}

TEST_F(ShopBoosterTest, ASaveCutRightAfterTheTapKeepsTheWholePurchase) {
  const double reward = getPerItemFloorRewardPrize(0);
  setBoosterPrize(4, 236);
  BDP_Shop* shop = openWith(500);
  ASSERT_NE(shop, nullptr);
  // Saves the state before the tap. No flush follows it in this test, so the charge, the level,
  // the new price and the effect must all reach the save without one.
  engine::store().flush();
  tapRow(*shop, PermanentBooster::ProfitPlus);
  // Copied before the store closes, so that the same save can be opened again.
  const std::string path = engine::store().path();
  engine::store().close();
  ASSERT_TRUE(engine::store().open(path));
  // 500 diamonds less the price of 236 leave 264.
  EXPECT_EQ(getTotalDiamond(), 264);
  EXPECT_EQ(getBoosterLevel(4), 1);
  EXPECT_GE(getBoosterPrize(4), 236 * 1.1);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), reward * 1.1);
}

// Tomorrow Cash: the diamonds and the thirty minutes of coins they buy are saved together.
TEST_F(ShopBoosterTest, ASaveCutRightAfterBuyingTomorrowCashKeepsItsCoins) {
  setBoosterPrize(5, 100);
  BDP_Shop* shop = openWith(500);
  ASSERT_NE(shop, nullptr);
  // 100 coins a second: floor 0 open and managed, 200 coins every 2 s.
  if (getHowManyUnlockFactoryShuttor() == 0) setHowManyUnlockFactoryShuttor(1);
  setAutoCollectFactory(0, true);
  setDurationToMakeOneItem(0, 2);
  setPerItemFloorRewardPrize(0, 200);
  engine::store().flush();
  // Taken after the floor is set up, so the difference below leaves out whatever the balance was
  // before.
  const double coins = getTotalCoin();
  tapRow(*shop, PermanentBooster::TomorrowCash);
  advance(1);
  const std::string path = engine::store().path();
  engine::store().close();
  ASSERT_TRUE(engine::store().open(path));
  EXPECT_EQ(getTotalDiamond(), 400);
  EXPECT_EQ(getBoosterLevel(5), 1);
  // Thirty minutes are 1800 s, and at 100 coins a second that makes 180000.
  EXPECT_EQ(getTotalCoin() - coins, 180000);
}

// Each purchase raises the price by 10 % to 25 %.
TEST_F(ShopBoosterTest, PriceGrowsByATenthToAQuarterEachTime) {
  // Eight rises of at most 25 % multiply the price by less than 6, so this balance is meant to
  // outlast all the purchases.
  BDP_Shop* shop = openWith(1e9);
  ASSERT_NE(shop, nullptr);
  for (int purchase = 0; purchase < 8; ++purchase) {
    const double price = getBoosterPrize(1);
    tapRow(*shop, PermanentBooster::DiscountOn);
    // Passes the half second in which a further tap buys nothing. The previous purchase's show is
    // still running by then, and the next tap must buy all the same.
    advance(0.6);
    const double factor = getBoosterPrize(1) / price;
    EXPECT_GE(factor, 1.1) << purchase;
    EXPECT_LE(factor, 1.25) << purchase;
  }
  EXPECT_EQ(getBoosterLevel(1), 8);
}

TEST_F(ShopBoosterTest, AnUnaffordableRowAndASecondTapWithinHalfASecondBuyNothing) {
  setBoosterPrize(3, 156);
  setBoosterPrize(5, 211);
  BDP_Shop* shop = openWith(400);
  ASSERT_NE(shop, nullptr);
  // Leaves 400 - 156 = 244 diamonds, enough for Tomorrow Cash at 211. The second tap is therefore
  // refused for coming after 0.4 s, not for lack of diamonds.
  tapRow(*shop, PermanentBooster::MoneyMultiplier);
  advance(0.4);
  tapRow(*shop, PermanentBooster::TomorrowCash);
  EXPECT_EQ(getTotalDiamond(), 244);
  EXPECT_EQ(getBoosterLevel(5), 0);
  setDiamonds(0);
  // setDiamonds changes the balance behind the shop's back, so the rows are judged again by hand.
  // After the 5 s wait the half-second limit is over, and the empty balance is what refuses the
  // tap.
  BDP_ShopProbe(*shop).ResetBoosterPanel();
  advance(5);
  tapRow(*shop, PermanentBooster::TomorrowCash);
  EXPECT_EQ(getBoosterLevel(5), 0);
  EXPECT_EQ(getTotalDiamond(), 0);
}

// Diamonds spent since the rows were judged: the tap tests the balance again and buys nothing.
struct StaleRow {
  const char* name;
  double left;
  bool buys;
};

class StaleBalanceTest : public ShopBoosterTest, public testing::WithParamInterface<StaleRow> {};

TEST_P(StaleBalanceTest, TheChargeTestsTheBalanceNow) {
  setBoosterPrize(2, 200);
  BDP_Shop* shop = openWith(500);
  ASSERT_NE(shop, nullptr);
  // Makes sure the row was judged affordable at 500 diamonds; otherwise the tap would be refused
  // for its tag and never test the balance.
  ASSERT_NE(BDP_ShopProbe(*shop).boosterButton(PermanentBooster::LiftUp)->getActionTag(), BDP_Shop::kUnaffordable);
  // The rows are deliberately not judged again here, so the tag still says the row can be bought.
  setDiamonds(GetParam().left);
  tapRow(*shop, PermanentBooster::LiftUp);
  EXPECT_EQ(getBoosterLevel(2), GetParam().buys ? 1 : 0);
  // Exactly 200 buys and leaves 0; 199 buys nothing and stays 199.
  EXPECT_EQ(getTotalDiamond(), GetParam().buys ? GetParam().left - 200 : GetParam().left);
  // Whatever happened, the row now shows the balance as it is: below 200.
  EXPECT_EQ(BDP_ShopProbe(*shop).boosterButton(PermanentBooster::LiftUp)->getActionTag(), BDP_Shop::kUnaffordable);
}

INSTANTIATE_TEST_SUITE_P(Shop, StaleBalanceTest,
                         testing::Values(StaleRow{"Exact", 200, true}, StaleRow{"OneShort", 199, false},
                                         StaleRow{"None", 0, false}),
                         testing_support::rowName);

// The show starts 0.5 s after the tap; the shop's own touches are off until 3.7 s into it.
TEST_F(ShopBoosterTest, ShowHoldsTheShopsTouchesForItsLength) {
  BDP_Shop* shop = openWith(1000);
  ASSERT_NE(shop, nullptr);
  tapRow(*shop, PermanentBooster::LiftUp);
  // Samples lie on both sides of each change: 0.45 s and 0.55 s after the tap for the start, then
  // 4.15 s and 4.25 s for the return of the touches, which is due at 0.5 + 3.7 = 4.2 s.
  advance(0.45);
  EXPECT_TRUE(shop->touchListener()->isEnabled());
  EXPECT_EQ(findContent(shop, "BoosterEffectStick.png"), nullptr);
  advance(0.1);
  EXPECT_FALSE(shop->touchListener()->isEnabled());
  EXPECT_NE(findContent(shop, "BoosterEffectStick.png"), nullptr);
  EXPECT_NE(findContent(shop, "10% Increase In The Speed Of The Lift"), nullptr);
  advance(3.6);
  EXPECT_FALSE(shop->touchListener()->isEnabled());
  advance(0.1);
  EXPECT_TRUE(shop->touchListener()->isEnabled());
  // The effect's picture may outlast the touch lock a little, but must be gone 4.75 s after the
  // tap.
  advance(0.5);
  EXPECT_EQ(findContent(shop, "BoosterEffectStick.png"), nullptr);
  const auto& played = engine::audio().playedEffects();
  EXPECT_EQ(std::count(played.begin(), played.end(), "power up.mp3"), 1);
}

// A price that is not a positive finite number, under the name its test case gets.
struct BadPriceRow {
  const char* name;
  double price;
};

class BadBoosterPrices : public ShopBoosterTest, public testing::WithParamInterface<BadPriceRow> {};

// A price the save cannot hold is never charged or paid out: the row cannot be bought.
TEST_P(BadBoosterPrices, RowCannotBeBought) {
  // Set before the shop opens, so the first judging of the rows already meets the bad price.
  setBoosterPrize(1, GetParam().price);
  BDP_Shop* shop = openWith(1000);
  ASSERT_NE(shop, nullptr);
  const BDP_ShopProbe probe(*shop);
  EXPECT_EQ(probe.boosterButton(PermanentBooster::DiscountOn)->getActionTag(), BDP_Shop::kUnaffordable);
  EXPECT_EQ(textOf(probe.boosterPriceLabel(PermanentBooster::DiscountOn)), "-");
  tapRow(*shop, PermanentBooster::DiscountOn);
  // Judges the rows a second time. The message must still be logged once, not once per judging.
  probe.ResetBoosterPanel();
  EXPECT_EQ(getTotalDiamond(), 1000);
  EXPECT_EQ(getBoosterLevel(1), 0);
  EXPECT_EQ(logCount("booster 1 has the unusable price"), 1);
}

// Comparing with the balance would not catch all of these: zero and negative prices are below any
// balance, and every ordering comparison with a NaN is false, so a test for "price above balance"
// would let it through.
INSTANTIATE_TEST_SUITE_P(Shop, BadBoosterPrices,
                         testing::Values(BadPriceRow{"NotANumber", std::nan("")},
                                         BadPriceRow{"Infinite", std::numeric_limits<double>::infinity()},
                                         BadPriceRow{"Negative", -50}, BadPriceRow{"Zero", 0}),
                         testing_support::rowName);

}  // namespace
