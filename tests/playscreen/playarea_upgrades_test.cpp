// Floor upgrades: what one buy takes and gives in each buy-amount mode, the MAX amounts and their
// guards, the taps that must buy nothing, the buy-more banner, the level bar, the stars with their
// milestones and 250-level cycles, the affordability colours and the lift and storage cards.
#include <cmath>
#include <limits>
#include <string>

#include "engine/text.h"
#include "floor_parts_fixture.h"
#include "support/row_name.h"
#include "ui/screen_parts.h"

namespace playarea_test {
namespace {

using UpgradeTest = FloorPartsTest;

// Enough coins that the rows starting at price 1 with growth 1.01 are not stopped by the balance.
constexpr double kPlenty = 1e6;

// ---------------------------------------------------------------- One buy by mode

struct BuyCase {
  // The mode numbers 0 to 4 stand for X1, X2, X5, X10 and MAX. The last two fields hold the stored
  // price of one level and the reward after the buy, which lets a row check what the next buy
  // starts from.
  const char* name;
  int mode;
  double coins;
  int levelsAdded;
  double coinsTaken;
  double newOneLevelPrice;
  double newReward;
};

class BuyTest : public UpgradeTest, public testing::WithParamInterface<BuyCase> {};

// p = 100, g = 1.5, reward 5 + 10 per level bought.
TEST_P(BuyTest, TakesThePriceOfTheAmountAndGrowsThePriceFromIt) {
  const BuyCase& c = GetParam();
  // The arguments are the number of open floors, the coins, the floor's saved values and the
  // buy-amount mode. The mode is set before the tap, so the buy uses the amount already on show.
  ASSERT_NE(build(1, c.coins, {.floor = 0, .price = 100, .growth = 1.5f, .reward = 5, .rewardIncrement = 10}, c.mode),
            nullptr);
  buy(0);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), c.levelsAdded);
  // Above one level the fixed amounts cost price x count x growth: X5 takes 100 x 5 x 1.5 = 750.
  // MAX adds up the single levels instead: 100 + 150 = 250.
  EXPECT_DOUBLE_EQ(getTotalCoin(), c.coins - c.coinsTaken);
  // The flag asks for the price of one level whatever the mode. That price is the amount just paid
  // times the growth: 750 x 1.5 = 1125 after an X5 buy, and 250 x 1.5 = 375 after MAX.
  EXPECT_DOUBLE_EQ(getHowManyCoinToUpgrade_Floor(0, true), c.newOneLevelPrice);
  // The reward grows by a fixed step per level bought: 5 + 5 x 10 = 55 for X5 and 5 + 10 x 10 =
  // 105 for X10.
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), c.newReward);
}

INSTANTIATE_TEST_SUITE_P(Modes, BuyTest,
                         testing::Values(BuyCase{"X1", 0, 1000, 1, 100, 150, 15},
                                         BuyCase{"X2", 1, 1000, 2, 300, 450, 25},
                                         BuyCase{"X5", 2, 1000, 5, 750, 1125, 55},
                                         BuyCase{"X10", 3, 2000, 10, 1500, 2250, 105},
                                         // Levels at 100 and 150 are affordable, 225 is not.
                                         BuyCase{"Max", 4, 350, 2, 250, 375, 25}),
                         testing_support::rowName);

TEST_F(UpgradeTest, AnX1BuyShowsTheNewPriceAndReward) {
  ASSERT_NE(build(1, 1000, {.floor = 0, .price = 100, .growth = 1.5f, .reward = 5, .rewardIncrement = 10}), nullptr);
  buy(0);
  // Read without letting any time pass, so the buy itself has to update the labels and may not
  // leave them to the periodic refresh.
  EXPECT_EQ(parts(0).priceLabel->getString(), "$150.00");
  EXPECT_EQ(probe().floors()[0].rewardLabel->getString(), "$15");
}

TEST_F(UpgradeTest, AReleaseOnTheButtonBuys) {
  ASSERT_NE(build(1, 1000), nullptr);
  // Goes through a real touch on the button, while buy() in the other tests calls for the purchase
  // directly. This covers the link between the two. The default floor price is 100, which leaves
  // 900.
  tapNode(*parts(0).purchaseButton);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 1);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 900);
}

// ---------------------------------------------------------------- Taps that buy nothing

struct NoBuyCase {
  const char* name;
  int openFloors;
  // The balance at the moment of the tap, which can differ from the 1000 coins the screen was
  // built with.
  double coinsAtTap;
  Playarea::TouchType phase;
};

class NoBuyTest : public UpgradeTest, public testing::WithParamInterface<NoBuyCase> {};

TEST_P(NoBuyTest, SpendsNothingEvenOnAnActiveButton) {
  const NoBuyCase& c = GetParam();
  ASSERT_NE(build(c.openFloors, 1000), nullptr);
  // The button must be active at first, or the rows would pass merely because it was greyed. This
  // holds for the locked floor too, so the refusal there has to come from the tap handling.
  ASSERT_EQ(parts(0).purchaseButton->getOpacity(), Playarea::kButtonActive);
  // Coins spent elsewhere since the last once-a-second refresh.
  setCoins(c.coinsAtTap);
  buy(0, c.phase);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), c.coinsAtTap);
  // The price is checked as well, because a buy that took no coins could still have raised it.
  EXPECT_DOUBLE_EQ(getHowManyCoinToUpgrade_Floor(0, true), 100);
}

// Each row has one reason to refuse. The first has 50 coins against a price of 100; the other
// three could afford the level and are stopped by the locked floor or by a touch phase other than
// a release.
INSTANTIATE_TEST_SUITE_P(Taps, NoBuyTest,
                         testing::Values(NoBuyCase{"TooFewCoinsSinceTheRefresh", 1, 50, Playarea::TouchType::Ended},
                                         NoBuyCase{"LockedFloor", 0, 1000, Playarea::TouchType::Ended},
                                         NoBuyCase{"TouchBegan", 1, 1000, Playarea::TouchType::Began},
                                         NoBuyCase{"ReleasedOutside", 1, 1000, Playarea::TouchType::Cancelled}),
                         testing_support::rowName);

struct TamperedPriceCase {
  const char* name;
  double storedPrice;
};

class TamperedPriceTest : public UpgradeTest, public testing::WithParamInterface<TamperedPriceCase> {};

// A price from a tampered or damaged save never buys: no free levels and no purchase that pays out.
TEST_P(TamperedPriceTest, BuysNothingAndGreysTheButton) {
  ASSERT_NE(build(1, 59), nullptr);
  // Written straight to the store after the build, so the tap is the first purchase to meet the
  // bad price.
  engine::store().setDouble("setHowManyCoinToUpgrade_Store0", GetParam().storedPrice);
  // Tapped as if the button still showed active from before the price changed.
  for (int round = 0; round < 10; ++round) {
    // A refused tap greys the button, so it has to be lit again in each round; otherwise the later
    // rounds would stop at the opacity and not reach the price check. Ten rounds also let any
    // small gain per tap add up.
    parts(0).purchaseButton->setOpacity(Playarea::kButtonActive);
    buy(0);
  }
  EXPECT_EQ(parts(0).purchaseButton->getOpacity(), Playarea::kButtonInactive);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 59);
}

// Each value defeats a plain comparison of coins and price in its own way. Taking a negative price
// would add coins, zero would give levels for nothing, and NaN makes every ordering comparison
// false, so a test for too few coins would not catch it.
INSTANTIATE_TEST_SUITE_P(Prices, TamperedPriceTest,
                         testing::Values(TamperedPriceCase{"Negative", -3.4e6}, TamperedPriceCase{"Zero", 0},
                                         TamperedPriceCase{"NotANumber", std::nan("")},
                                         TamperedPriceCase{"Infinite",
                                                           std::numeric_limits<double>::infinity()}),
                         testing_support::rowName);

TEST_F(UpgradeTest, ATapWithTooFewCoinsGreysTheButtonAtOnce) {
  ASSERT_NE(build(1, 1000), nullptr);
  setCoins(50);
  buy(0);
  // No time passes between the tap and this check, so the tap has to grey the button itself
  // instead of waiting for the once-a-second refresh.
  EXPECT_EQ(parts(0).purchaseButton->getOpacity(), Playarea::kButtonInactive);
  EXPECT_EQ(parts(0).purchaseButton->normalPicture(), "PA_DisablePurchaseBtn.png");
}

TEST_F(UpgradeTest, AStaleMaxPriceBuysNothing) {
  ASSERT_NE(build(1, 350, {}, 4), nullptr);
  ASSERT_EQ(parts(0).buyAmountLabel->getString(), "X2");
  // 200 coins would still pay for one level at 100, but not for the two levels at 250 on show. The
  // tap has to refuse the whole amount and may not buy fewer levels than the label promises.
  setCoins(200);
  buy(0);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 200);
}

// ---------------------------------------------------------------- MAX amounts

struct MaxCase {
  const char* name;
  double coins;
  double price;
  float growth;
  const char* amountText;
  const char* priceText;
  // The count in the store can differ from the label: with no level affordable, 0 is stored while
  // the label still shows X1.
  int storedCount;
};

class MaxTest : public UpgradeTest, public testing::WithParamInterface<MaxCase> {};

TEST_P(MaxTest, ShowsTheLevelsTheCoinsReach) {
  const MaxCase& c = GetParam();
  ASSERT_NE(build(1, c.coins, {.floor = 0, .price = c.price, .growth = c.growth}, 4), nullptr);
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), c.amountText);
  // The price goes with the amount on the label, so a balance below one level shows the price of
  // that single level.
  EXPECT_EQ(parts(0).priceLabel->getString(), c.priceText);
  EXPECT_EQ(engine::store().getInteger("setMaxMultiplyValue0"), c.storedCount);
}

// The count ends at the first level the remaining coins cannot pay. With 350 coins, 100 + 150 =
// 250 leaves 100, short of 225, so it is X2. A balance that matches the sum exactly still gets its
// last level: 475 gives X3.
INSTANTIATE_TEST_SUITE_P(Balances, MaxTest,
                         testing::Values(MaxCase{"CoinsBelowThePrice", 50, 100, 1.5f, "X1", "$100.00", 0},
                                         MaxCase{"ExactlyOneLevel", 100, 100, 1.5f, "X1", "$100.00", 1},
                                         MaxCase{"TwoLevels", 350, 100, 1.5f, "X2", "$250.00", 2},
                                         // 100 + 150 + 225 = 475.
                                         MaxCase{"ThreeLevelsExactly", 475, 100, 1.5f, "X3", "$475.00", 3}),
                         testing_support::rowName);

TEST_F(UpgradeTest, MaxWithCoinsBelowThePriceLeavesTheButtonInactive) {
  ASSERT_NE(build(1, 50, {}, 4), nullptr);
  // The label reads X1 in this state, so the button and its glow are what tell the player that
  // nothing can be bought.
  EXPECT_EQ(parts(0).purchaseButton->getOpacity(), Playarea::kButtonInactive);
  EXPECT_FALSE(parts(0).purchaseGlow->isVisible());
}

TEST_F(UpgradeTest, MaxIsCountedAgainAfterABuy) {
  ASSERT_NE(build(1, 1000, {}, 4), nullptr);
  // 100 + 150 + 225 + 337.5 = 812.5; the next level (506.25) is out of reach.
  ASSERT_EQ(parts(0).buyAmountLabel->getString(), "X4");
  buy(0);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 4);
  EXPECT_DOUBLE_EQ(getTotalCoin(), 187.5);
  // The new one-level price is 812.5 x 1.5, far above what is left.
  EXPECT_DOUBLE_EQ(getHowManyCoinToUpgrade_Floor(0, true), 1218.75);
  // Here X1 stands for a count of 0: the 187.5 coins left do not reach 1218.75.
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), "X1");
  EXPECT_EQ(parts(0).priceLabel->getString(), "$1.2K");
}

struct MaxGuardCase {
  const char* name;
  double coins;
  double price;
  float growth;
  const char* amountText;
};

class MaxGuardTest : public UpgradeTest, public testing::WithParamInterface<MaxGuardCase> {};

TEST_P(MaxGuardTest, EndsAndLogsOnce) {
  const MaxGuardCase& c = GetParam();
  ASSERT_NE(build(1, c.coins, {.floor = 0, .price = c.price, .growth = c.growth}, 4), nullptr);
  // The build has counted once already and this counts again, so a single log line shows that the
  // message is not repeated with each count.
  playarea_->BuyNextValueChange();
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), c.amountText);
  EXPECT_EQ(logCount("floor 0: price"), 1);
}

// The first two prices would never use up the coins. At growth 0.5 the whole series adds up to
// 200, so 350 coins would never run out either. Growth 1.0 is turned down as well: 350 coins could
// pay for three levels at 100, yet the label shows X1.
INSTANTIATE_TEST_SUITE_P(BadValues, MaxGuardTest,
                         testing::Values(MaxGuardCase{"FreeLevels", 350, 0, 1.5f, "X1"},
                                         MaxGuardCase{"NegativePrice", 350, -5, 1.5f, "X1"},
                                         MaxGuardCase{"NoGrowth", 350, 100, 1.0f, "X1"},
                                         MaxGuardCase{"ShrinkingPrice", 350, 100, 0.5f, "X1"}),
                         testing_support::rowName);

// Endless coins in the save are no amount: they read as 0, so MAX counts no level (shown as X1, the
// least the count reads as) and the button stays off.
TEST_F(UpgradeTest, EndlessCoinsReadAsNothing) {
  ASSERT_NE(build(1, std::numeric_limits<double>::infinity(), {.floor = 0, .price = 100, .growth = 1.5f}, 4),
            nullptr);
  // A second count on top of the one made by the build, so the single log line checked below also
  // proves that the coin message is not repeated.
  playarea_->BuyNextValueChange();
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), "X1");
  EXPECT_EQ(parts(0).purchaseButton->getOpacity(), Playarea::kButtonInactive);
  // The floor's price and growth are valid here, so the price guard must stay quiet; the fault is
  // reported against the coins.
  EXPECT_EQ(logCount("floor 0: price"), 0);
  EXPECT_EQ(logCount("GameTotalCoin holds inf"), 1);
}

TEST_F(UpgradeTest, MaxCountsAtMostTenThousandLevels) {
  // Growth barely above 1: a billion coins would otherwise count hundreds of millions of levels.
  ASSERT_NE(build(1, 1e9, {.floor = 0, .price = 1, .growth = 1.0000001f}, 4), nullptr);
  // At a price near 1, ten thousand levels cost about ten thousand coins out of a billion, so the
  // cap and not the balance ends the count.
  EXPECT_EQ(parts(0).buyAmountLabel->getString(), "X10000");
  EXPECT_EQ(engine::store().getInteger("setMaxMultiplyValue0"), 10000);
}

// ---------------------------------------------------------------- Buy-more banner

struct BannerCase {
  const char* name;
  int mode;
  int startLevel;
  bool banner;
};

class BuyMoreBannerTest : public UpgradeTest, public testing::WithParamInterface<BannerCase> {};

// What counts is the level after the buy, taken modulo 50: 89 + 1 = 90 and 90 mod 50 = 40, so the
// banner shows.
TEST_P(BuyMoreBannerTest, ShowsWhenTheLevelEndsOnFortyOfFifty) {
  const BannerCase& c = GetParam();
  ASSERT_NE(build(1, 1e9, {.floor = 0, .price = 1, .growth = 1.01f, .level = c.startLevel}, c.mode), nullptr);
  buy(0);
  const engine::Button& button = *parts(0).purchaseButton;
  EXPECT_EQ(countPictures(button, "MileStoneBuyMoreAchievedPopup.png"), c.banner ? 1 : 0);
  // It grows for 0.5 s, stays 2 s, shrinks for 0.5 s and goes.
  advance(3.1);
  EXPECT_EQ(countPictures(button, "MileStoneBuyMoreAchievedPopup.png"), 0);
}

// An X10 buy that passes over the level shows nothing: 85 + 10 = 95 skips 90, while 80 + 10 lands
// on it. Starting at 90 does not count either, because the buy ends on 91.
INSTANTIATE_TEST_SUITE_P(Levels, BuyMoreBannerTest,
                         testing::Values(BannerCase{"From89To90", 0, 89, true}, BannerCase{"From39To40", 0, 39, true},
                                         BannerCase{"From85To95", 3, 85, false},
                                         BannerCase{"From80To90", 3, 80, true}, BannerCase{"From90To91", 0, 90, false}),
                         testing_support::rowName);

// ---------------------------------------------------------------- Level bar

struct BarCase {
  const char* name;
  int startLevel;
  bool buyOne;
  float percent;
};

class LevelBarTest : public UpgradeTest, public testing::WithParamInterface<BarCase> {};

// The percentage is 2 x (level mod 50): 49 gives 98, 50 starts again at 0 and 101 gives 2.
TEST_P(LevelBarTest, ShowsTwicePerLevelOfFifty) {
  const BarCase& c = GetParam();
  ASSERT_NE(build(1, kPlenty, {.floor = 0, .price = 1, .growth = 1.01f, .level = c.startLevel}), nullptr);
  // The bar needs time to reach its value. This wait lets the movement from the build finish, so
  // the one started by the buy is measured by itself.
  advance(0.2);
  if (c.buyOne) buy(0);
  advance(0.2);
  EXPECT_FLOAT_EQ(parts(0).levelBar->getPercentage(), c.percent);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBarTest,
                         testing::Values(BarCase{"BuiltAt0", 0, false, 0}, BarCase{"BuiltAt49", 49, false, 98},
                                         BarCase{"BoughtTo49", 48, true, 98}, BarCase{"BoughtTo50", 49, true, 0},
                                         BarCase{"BoughtTo101", 100, true, 2}),
                         testing_support::rowName);

TEST_F(UpgradeTest, TheLevelLabelShowsTheCount) {
  ASSERT_NE(build(1, kPlenty, {.floor = 0, .price = 1, .growth = 1.01f, .level = 999}), nullptr);
  EXPECT_EQ(parts(0).levelLabel->getString(), "999");
  buy(0);
  // From 1000 on the label switches to the short form, so the buy crosses the point where the
  // format changes.
  EXPECT_EQ(parts(0).levelLabel->getString(), "1.0K");
}

// ---------------------------------------------------------------- Stars and milestones

struct MilestoneCase {
  const char* name;
  int floor;
  double seconds;
  // The production time expected after the milestone; seconds is the time saved before the build.
  double secondsAfter;
};

class MilestoneTest : public UpgradeTest, public testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneTest, TheFiftiethLevelLightsTheFirstStarOnce) {
  const MilestoneCase& c = GetParam();
  // The floor under test is the last open one, hence floor + 1 open floors. The save is prepared
  // first, the production time is then put in, and show() builds the screen from both.
  prepare(c.floor + 1, kPlenty, {.floor = c.floor, .price = 1, .growth = 1.01f, .level = 49});
  setDurationToMakeOneItem(c.floor, c.seconds);
  ASSERT_NE(show(), nullptr);
  // Lets the build's own bar and stars settle, so that what changes below comes from the buy.
  advance(0.5);
  // Kept as a base, because the test is about the step of 2 and not about the starting value.
  const int profit = getProfiteMuliValue(c.floor);
  engine::Sprite& star = *parts(c.floor).stars[0];
  ASSERT_EQ(star.getOpacity(), Playarea::kStarUnlit);

  buy(c.floor);
  // The star waits for the level bar (0.2 s).
  EXPECT_EQ(star.getOpacity(), Playarea::kStarUnlit);
  advance(0.2);
  EXPECT_EQ(star.getOpacity(), Playarea::kStarLit);
  EXPECT_EQ(star.pictureName(), "LU_Star_0_2.png");
  EXPECT_EQ(getProfiteMuliValue(c.floor), profit + 2);
  EXPECT_DOUBLE_EQ(getDurationToMakeOneItem(c.floor), c.secondsAfter);
  EXPECT_EQ(countPictures(*playarea_, "MileStoneAchievedPopup.png"), 1);
  // The worker's skin follows the number of lit stars: one star gives Skin2.
  EXPECT_EQ(probe().floors()[c.floor].worker->getSkin(), "Skin2");

  // Levels 51 to 53 are past the milestone, and each round waits longer than the bar's 0.2 s, so
  // the star check runs again every time. A milestone paid by the level range instead of by the
  // star lighting up would raise the profit here.
  for (int i = 0; i < 3; ++i) {
    buy(c.floor);
    advance(0.25);
  }
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(c.floor), 53);
  EXPECT_EQ(getProfiteMuliValue(c.floor), profit + 2);
  EXPECT_DOUBLE_EQ(getDurationToMakeOneItem(c.floor), c.secondsAfter);
  EXPECT_EQ(parts(c.floor).stars[1]->getOpacity(), Playarea::kStarUnlit);
}

// Floors 0 and 3 lose a fifth of their time (10 to 8 s), floors 4 and 9 a quarter (10 to 7.5 s and
// 8 to 6 s). Floors 3 and 4 mark the two sides of the change.
INSTANTIATE_TEST_SUITE_P(Floors, MilestoneTest,
                         testing::Values(MilestoneCase{"Floor0", 0, 10, 8}, MilestoneCase{"Floor3", 3, 10, 8},
                                         MilestoneCase{"Floor4", 4, 10, 7.5}, MilestoneCase{"Floor9", 9, 8, 6}),
                         testing_support::rowName);

TEST_F(UpgradeTest, ANewStarPopsInAboveTheOthers) {
  // Level 99 makes the next buy the second milestone, so stars[1] pops in while stars[0] is
  // already lit.
  ASSERT_NE(build(1, kPlenty, {.floor = 0, .price = 1, .growth = 1.01f, .level = 99}), nullptr);
  advance(0.5);
  buy(0);
  advance(0.2);
  engine::Sprite& star = *parts(0).stars[1];
  // Checked just as the star lights up: it starts at four times its size and raised to depth 10,
  // which keeps it over its neighbours while it is large.
  EXPECT_FLOAT_EQ(star.getScale(), 4.0f);
  EXPECT_EQ(star.getLocalZOrder(), 10);
  // Once it has shrunk to normal size the depth has to return to 0, or this star would stay above
  // the others for good.
  advance(0.35);
  EXPECT_FLOAT_EQ(star.getScale(), 1.0f);
  EXPECT_EQ(star.getLocalZOrder(), 0);
}

TEST_F(UpgradeTest, TheMilestoneBannerSlidesInAndGoes) {
  ASSERT_NE(build(1, kPlenty, {.floor = 0, .price = 1, .growth = 1.01f, .level = 49}), nullptr);
  advance(0.5);
  buy(0);
  advance(0.2);
  // Makes sure a banner exists; without it the loop below could run through the children, find
  // none and check nothing.
  ASSERT_EQ(countPictures(*playarea_, "MileStoneAchievedPopup.png"), 1);
  advance(0.4);
  for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
    const auto* banner = dynamic_cast<const engine::Sprite*>(child.get());
    if (banner == nullptr || banner->pictureName() != "MileStoneAchievedPopup.png") continue;
    // The slide starts at x = -276 and covers 400, so the banner rests at 124.
    EXPECT_FLOAT_EQ(banner->getPositionX(), -276 + 400);
    EXPECT_FLOAT_EQ(banner->getPositionY(), 282);
    EXPECT_EQ(banner->getLocalZOrder(), 17);
  }
  // Together with the 0.4 s above this covers the banner's whole stay, after which it has to be
  // gone from the screen.
  advance(2.25);
  EXPECT_EQ(countPictures(*playarea_, "MileStoneAchievedPopup.png"), 0);
}

TEST_F(UpgradeTest, TheBuildLightsTheStarsOfTheLevelWithoutMilestones) {
  // Level 120 has passed 50 and 100, which gives two lit stars and, with them, Skin3.
  ASSERT_NE(build(1, kPlenty, {.floor = 0, .price = 1, .growth = 1.01f, .level = 120}), nullptr);
  const int profit = getProfiteMuliValue(0);
  advance(1);
  for (int i = 0; i < Playarea::kStarCount; ++i) {
    EXPECT_EQ(parts(0).stars[i]->getOpacity(), i < 2 ? Playarea::kStarLit : Playarea::kStarUnlit) << "star " << i;
  }
  // These milestones were paid when they were reached. Paying them during a build would raise the
  // profit each time the screen opens.
  EXPECT_EQ(getProfiteMuliValue(0), profit);
  EXPECT_EQ(countPictures(*playarea_, "MileStoneAchievedPopup.png"), 0);
  EXPECT_EQ(probe().floors()[0].worker->getSkin(), "Skin3");
}

TEST_F(UpgradeTest, TheStarsStartAgainAtEveryCycleOf250) {
  ASSERT_NE(build(1, kPlenty, {.floor = 0, .price = 1, .growth = 1.01f, .level = 249}), nullptr);
  advance(0.5);
  const int profit = getProfiteMuliValue(0);
  // Level 249 has passed 50, 100, 150 and 200, so four stars are lit and the fifth is still dark
  // just before the cycle ends.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(parts(0).stars[i]->getOpacity(), Playarea::kStarLit) << "star " << i;
  EXPECT_EQ(engine::store().getInteger("StarComeFirstTime0"), 0);

  buy(0);
  advance(0.25);
  for (int i = 0; i < Playarea::kStarCount; ++i) {
    // Opacity and picture are both checked, since a star that was dimmed but kept its lit picture
    // would look wrong in the new cycle.
    EXPECT_EQ(parts(0).stars[i]->getOpacity(), Playarea::kStarUnlit) << "star " << i;
    EXPECT_EQ(parts(0).stars[i]->pictureName(), engine::strprintf("LU_Star_%d_1.png", i));
  }
  // The stored number is the cycle the stars stand for: 250 / 250 = 1.
  EXPECT_EQ(engine::store().getInteger("StarComeFirstTime0"), 1);
  // Completing the cycle clears the stars but pays no milestone, so the profit stays as it was at
  // 249.
  EXPECT_EQ(getProfiteMuliValue(0), profit);

  // Level 300 is the first milestone of the new cycle.
  engine::store().setInteger("setHowManyTimeUpgrade_Store0", 299);
  // Takes the level from 299 to 300. Within the second cycle that is 300 - 250 = 50, so the first
  // star lights again and pays its 2 once more.
  buy(0);
  advance(0.25);
  EXPECT_EQ(parts(0).stars[0]->getOpacity(), Playarea::kStarLit);
  EXPECT_EQ(getProfiteMuliValue(0), profit + 2);
}

struct CycleBuildCase {
  const char* name;
  int level;
  // The cycle found in the save, which may be behind the level, ahead of it or in step with it.
  int storedCycle;
  int cycleAfterBuild;
};

class StarCycleBuildTest : public UpgradeTest, public testing::WithParamInterface<CycleBuildCase> {};

// The stars a build shows stand for the current cycle, so the build records it and pays nothing.
TEST_P(StarCycleBuildTest, TheBuildRecordsTheCurrentCycle) {
  const CycleBuildCase& c = GetParam();
  prepare(1, kPlenty, {.floor = 0, .price = 1, .growth = 1.01f, .level = c.level});
  // Has to be written between prepare() and show(), as the build reads it and corrects it.
  engine::store().setInteger("StarComeFirstTime0", c.storedCycle);
  ASSERT_NE(show(), nullptr);
  const int profit = getProfiteMuliValue(0);
  advance(1);
  EXPECT_EQ(engine::store().getInteger("StarComeFirstTime0"), c.cycleAfterBuild);
  // Catching up on a cycle is bookkeeping: with level 320 and a stored 0, the build records 1 but
  // must not pay for the milestones on the way.
  EXPECT_EQ(getProfiteMuliValue(0), profit);
}

// The expected cycle is level / 250 without the remainder: 120 gives 0, 320 gives 1 and 560 gives
// 2. After a reset to level 0 a stored 2 has to fall back to 0, so the build may lower the number
// as well as raise it.
INSTANTIATE_TEST_SUITE_P(Saves, StarCycleBuildTest,
                         testing::Values(CycleBuildCase{"FirstCycle", 120, 0, 0},
                                         CycleBuildCase{"SecondCycleNeverRecorded", 320, 0, 1},
                                         CycleBuildCase{"AfterAPrestigeReset", 0, 2, 0},
                                         CycleBuildCase{"ThirdCycle", 560, 2, 2}),
                         testing_support::rowName);

// ---------------------------------------------------------------- Affordability colours

TEST_F(UpgradeTest, TheRefreshColoursPurchaseButtonsAndTheNextLockByCoins) {
  // Floor 1's lock price is 65.
  ASSERT_NE(build(1, 100), nullptr);
  // The balance equals the floor's price of 100 exactly, which counts as affordable.
  EXPECT_EQ(parts(0).purchaseButton->getOpacity(), Playarea::kButtonActive);
  EXPECT_EQ(parts(0).purchaseButton->normalPicture(), "PA_PurchaseBtn.png");
  EXPECT_TRUE(parts(0).purchaseGlow->isVisible());
  EXPECT_EQ(lock(1).lockButton->getOpacity(), Playarea::kButtonActive);
  EXPECT_EQ(lock(1).lockButton->normalPicture(), "PA_LockShuttor_Button2.png");
  EXPECT_EQ(lock(1).shutter->pictureName(), "PA_LockShuttor2.png");

  // 60 is below both the level price of 100 and the lock price of 65, so a single change has to
  // grey both controls.
  setCoins(60);
  // The balance alone changes nothing on the screen; the colours follow with the once-a-second
  // refresh.
  advance(1);
  EXPECT_EQ(parts(0).purchaseButton->getOpacity(), Playarea::kButtonInactive);
  EXPECT_EQ(parts(0).purchaseButton->normalPicture(), "PA_DisablePurchaseBtn.png");
  EXPECT_FALSE(parts(0).purchaseGlow->isVisible());
  EXPECT_EQ(lock(1).lockButton->getOpacity(), Playarea::kButtonInactive);
  EXPECT_EQ(lock(1).lockButton->normalPicture(), "PA_LockShuttor_Button1.png");
  EXPECT_EQ(lock(1).shutter->pictureName(), "PA_LockShuttor1.png");
}

TEST_F(UpgradeTest, LockButtonsBeyondTheNextFloorStayGreyed) {
  ASSERT_NE(build(1, 1e15), nullptr);
  advance(1);
  // Starts at 2 because one floor is open and lock 1 is the next to be sold. The locks after it
  // stay grey however many coins there are, as floors open in order.
  for (int f = 2; f < kFloorCount; ++f) {
    EXPECT_EQ(lock(f).lockButton->getOpacity(), Playarea::kButtonInactive) << "floor " << f;
  }
}

TEST_F(UpgradeTest, WithEveryFloorOpenNoLockIsRefreshed) {
  // With ten floors open the count no longer points at a lock: it would be index 10, one past the
  // last floor. The refresh has to notice this and skip the lock step.
  ASSERT_NE(build(10, 1e15), nullptr);
  advance(1);
  for (int f = 0; f < kFloorCount; ++f) {
    EXPECT_FLOAT_EQ(lock(f).lockButton->getPositionX(), screen_parts::kParked.x) << "floor " << f;
    EXPECT_EQ(lock(f).lockButton->getOpacity(), Playarea::kButtonInactive) << "floor " << f;
  }
}

// ---------------------------------------------------------------- Lift and storage cards

struct CardCase {
  const char* name;
  CapacityKind which;
  int level;
  int litStars;
  float percent;
  const char* skin;
};

class CapacityCardTest : public UpgradeTest, public testing::WithParamInterface<CardCase> {};

// Stars are level / 20 without the remainder, and the bar shows that remainder at 5 percent a
// level. For 79 that is 3 stars and 19 x 5 = 95; for 40 it is 2 stars and an empty bar.
TEST_P(CapacityCardTest, ShowsTheLevelInStarsOfTwenty) {
  const CardCase& c = GetParam();
  prepare(1, 100);
  // The lift's level is stored as a double and the storage's as an integer. The card not under
  // test is held at 1, so a mix-up of the two would show.
  engine::store().setDouble("set_TotalTransportation_LiftCapacity_HowManyTimes",
                            c.which == CapacityKind::Lift ? c.level : 1);
  engine::store().setInteger("set_TotalTransportation_StorageCapacity_HowManyTimes",
                             c.which == CapacityKind::Lift ? 1 : c.level);
  // Both levels have to be in the store before show() builds the cards from them.
  engine::store().flush();
  ASSERT_NE(show(), nullptr);
  advance(0.2);
  const PlayareaProbe::CapacityCard& card =
      c.which == CapacityKind::Lift ? probe().liftCard() : probe().storageCard();
  int lit = 0;
  for (const auto& star : card.stars) lit += star->getOpacity() == Playarea::kStarLit ? 1 : 0;
  EXPECT_EQ(lit, c.litStars);
  EXPECT_FLOAT_EQ(card.bar->getPercentage(), c.percent);
  EXPECT_EQ(card.levelLabel->getString(), std::to_string(c.level));
  EXPECT_EQ(card.buttonLevelLabel->getString(), std::to_string(c.level));
  // The lift's level dresses two figures, its own worker and the basement manager; the storage
  // level dresses the trolley worker.
  if (c.which == CapacityKind::Lift) {
    EXPECT_EQ(probe().liftWorker()->getSkin(), c.skin);
    EXPECT_EQ(probe().basementManager()->getSkin(), c.skin);
  } else {
    EXPECT_EQ(probe().trolleyWorker()->getSkin(), c.skin);
  }
}

// The skin number is the stars plus one, with 5 as the highest: 3 stars give Skin4, and 5 stars
// still give Skin5.
INSTANTIATE_TEST_SUITE_P(Levels, CapacityCardTest,
                         testing::Values(CardCase{"LiftAt1", CapacityKind::Lift, 1, 0, 5, "Skin1"},
                                         CardCase{"LiftAt40", CapacityKind::Lift, 40, 2, 0, "Skin3"},
                                         CardCase{"StorageAt25", CapacityKind::Storage, 25, 1, 25, "Skin2"},
                                         CardCase{"StorageAt79", CapacityKind::Storage, 79, 3, 95, "Skin4"},
                                         CardCase{"StorageAt100", CapacityKind::Storage, 100, 5, 0, "Skin5"}),
                         testing_support::rowName);

TEST_F(UpgradeTest, TheLiftButtonOpensItsPopupOverWhateverIsOpen) {
  registerFake(PlayareaPopup::LiftCapacityPopup);
  registerFake(PlayareaPopup::StorageCapacityPopup);
  ASSERT_NE(build(1, 100), nullptr);
  probe().LiftAndSantaButtonPressed(probe().liftCard().button.get(), Playarea::TouchType::Ended);
  // The same handler serves both cards and tells them apart by the button it is given. It is
  // called while the first popup is open, unlike the bottom thumbs, which clear the open popups
  // first.
  probe().LiftAndSantaButtonPressed(probe().storageCard().button.get(), Playarea::TouchType::Ended);
  const std::vector<engine::Node*> popups = childrenTagged(TAGPopup);
  ASSERT_EQ(popups.size(), 2u);
  // The first popup opened comes first among the children, so the indexes below follow the order
  // of the two presses.
  EXPECT_EQ(popups[0]->className(), "LiftCapacityPopup");
  EXPECT_EQ(popups[1]->className(), "StorageCapacityPopup");
  EXPECT_EQ(popups[0]->getLocalZOrder(), Playarea::kPopupDepth);
  EXPECT_EQ(engine::audio().playedEffects().back(), "popup in.mp3");
}

TEST_F(UpgradeTest, WithoutTheCapacityPopupTheButtonOpensNothing) {
  ASSERT_NE(build(1, 100), nullptr);
  probe().LiftAndSantaButtonPressed(probe().liftCard().button.get(), Playarea::TouchType::Ended);
  // The second press has to try again and fail again without a second log line.
  probe().LiftAndSantaButtonPressed(probe().liftCard().button.get(), Playarea::TouchType::Ended);
  EXPECT_FALSE(probe().hasOpenPopup());
  EXPECT_EQ(logCount("LiftCapacityPopup is not available yet"), 1);
}

}  // namespace
}  // namespace playarea_test
