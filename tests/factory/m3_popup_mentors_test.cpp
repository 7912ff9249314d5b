// Mentors: doubling purchases, their price steps, the one-second lock, the last level and the card looks.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "m3_popup_fixture.h"
#include "support/row_name.h"

namespace m3_test {
namespace {

// Stored levels and multipliers are 32-bit, so the last-level rows below are placed right at and
// just past this bound.
constexpr int kIntMax = std::numeric_limits<std::int32_t>::max();

class M3MentorTest : public M3PopupTest {
 protected:
  // Call it only after open() has returned a popup: probe() dereferences an optional that open()
  // fills.
  void showMentors() { tapNode(probe().tab(M3Popup::Tab::Mentor)); }
};

// The level and price are written to the save before the popup opens, so a row can start anywhere
// in a mentor's progress without buying up to it.
struct MentorCase {
  const char* name;
  int card;
  int levelBefore;
  double priceBefore;
};

class M3MentorBuyTest : public M3MentorTest, public testing::WithParamInterface<MentorCase> {};

TEST_P(M3MentorBuyTest, APurchaseDoublesTheLevelAndAddsTheNewLevelToTheFloor) {
  const MentorCase& c = GetParam();
  setMentorLevel(0, c.card, c.levelBefore);
  setMentorPrize(0, c.card, c.priceBefore);
  setCoupons(100);
  ASSERT_NE(open(), nullptr);
  showMentors();
  // Read before the tap, because the purchase adds to whatever the floor already has. The card
  // number doubles as the floor number here.
  const int multiplier = getProfiteMuliValue(c.card);
  EXPECT_EQ(probe().cardLevel(c.card).getString(), engine::strprintf("x %d", c.levelBefore));
  // The boost text runs one purchase ahead of the level text: at level 4 the card reads "x 4" and
  // promises "x 8".
  EXPECT_EQ(probe().cardBoost(c.card).getString(), engine::strprintf("Profit Boost \n x %d", 2 * c.levelBefore));

  probe().pressCard(c.card);
  const int level = 2 * c.levelBefore;
  EXPECT_EQ(getMentorLevel(0, c.card), level);
  EXPECT_EQ(getProfiteMuliValue(c.card) - multiplier, level);
  EXPECT_DOUBLE_EQ(getTotalCupan(), 100 - c.priceBefore);
  // The price rise may be 5, 6 or 7, so the test accepts each of them: a mentor bought at 4 costs
  // 9 to 11 next.
  const double step = getMentorPrize(0, c.card) - c.priceBefore;
  EXPECT_TRUE(step == 5 || step == 6 || step == 7) << step;

  // The card's pictures follow one second (60 frames) after the tap.
  const std::string before = probe().cardCharacter(c.card).describeContent();
  // The save already holds the new level at this point; only the card lags behind. Frame 59 must
  // still show the old picture and frame 60 the new one.
  stepFrames(59);
  EXPECT_EQ(probe().cardCharacter(c.card).describeContent(), before);
  stepFrames(1);
  EXPECT_EQ(probe().cardCharacter(c.card).describeContent(), engine::strprintf("MentorCharIMG_1_%d.png", c.card));
  EXPECT_EQ(probe().cardLevel(c.card).getString(), engine::strprintf("x %d", level));
  EXPECT_EQ(probe().cardBoost(c.card).getString(), engine::strprintf("Profit Boost \n x %d", 2 * level));
}

INSTANTIATE_TEST_SUITE_P(Mentors, M3MentorBuyTest,
                         testing::Values(MentorCase{"new_mentor", 0, 1, 4}, MentorCase{"second_buy", 3, 2, 10},
                                         MentorCase{"third_buy", 9, 4, 17}),
                         testing_support::rowName);

// A stored mentor price of nothing or less is not for sale; a bad key logs once.
struct MentorPriceCase {
  const char* name;
  double price;
  bool sells;
};

class M3MentorPriceTest : public M3MentorTest, public testing::WithParamInterface<MentorPriceCase> {};

TEST_P(M3MentorPriceTest, OnlyAPriceAboveNothingSells) {
  const MentorPriceCase& c = GetParam();
  setMentorPrize(0, 0, c.price);
  setCoupons(1);
  ASSERT_NE(open(), nullptr);
  showMentors();
  probe().pressCard(0);
  // Runs well past the one-second card refresh, so the log count below also covers what the
  // refresh reads.
  advance(2);
  EXPECT_EQ(getMentorLevel(0, 0), c.sells ? 2 : 1);
  EXPECT_DOUBLE_EQ(getTotalCupan(), c.sells ? 1 - c.price : 1);
  EXPECT_EQ(logCount("\"Factory0Mentor0Prize\" cannot be charged"), c.sells ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Prices, M3MentorPriceTest,
                         testing::Values(MentorPriceCase{"Zero", 0, false}, MentorPriceCase{"Negative", -3, false},
                                         MentorPriceCase{"Half", 0.5, true}),
                         testing_support::rowName);

struct LastLevelCase {
  const char* name;
  int level;
  int multiplier;
  bool buyable;
};

class M3MentorLastLevelTest : public M3MentorTest, public testing::WithParamInterface<LastLevelCase> {};

// The level and the floor's multiplier are Integers: a doubling that would not fit is never sold.
TEST_P(M3MentorLastLevelTest, TheCardIsMaxedWhereTheDoublingNoLongerFits) {
  // With level L the purchase needs both 2L and multiplier + 2L to stay within kIntMax. 1 << 30
  // doubles to 2147483648, one too many. At level 1 << 20 the floor gains 1 << 21, so a multiplier
  // of kIntMax - (1 << 21) lands exactly on the bound and one more goes over. Level 0 is refused
  // because doubling it gains nothing.
  const LastLevelCase& c = GetParam();
  setMentorLevel(0, 0, c.level);
  engine::store().setInteger("setProfiteMuliValue0", c.multiplier);
  // Plenty of coupons, so that a refusal can come only from the level or the multiplier.
  setCoupons(1000);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(probe().card(0).getActionTag() != M3Popup::kNotBuyable, c.buyable);
  EXPECT_EQ(probe().cardPrice(0).getString() == "MAX", !c.buyable);
  probe().pressCard(0);
  EXPECT_EQ(getMentorLevel(0, 0), c.buyable ? 2 * c.level : c.level);
  // A sum that wrapped around would turn negative and fail here.
  EXPECT_GE(getProfiteMuliValue(0), c.multiplier);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, M3MentorLastLevelTest,
    testing::Values(LastLevelCase{"below_last", 1 << 29, 0, true}, LastLevelCase{"last", 1 << 30, 0, false},
                    LastLevelCase{"multiplier_just_fits", 1 << 20, kIntMax - (1 << 21), true},
                    LastLevelCase{"multiplier_one_over", 1 << 20, kIntMax - (1 << 21) + 1, false},
                    LastLevelCase{"corrupt_level", 0, 0, false}),
    testing_support::rowName);

TEST_F(M3MentorTest, TheLastDoublingLeavesTheCardMaxed) {
  setMentorLevel(0, 0, 1 << 29);
  setCoupons(1000);
  ASSERT_NE(open(), nullptr);
  probe().pressCard(0);
  advance(1.0);
  EXPECT_EQ(getMentorLevel(0, 0), 1 << 30);
  EXPECT_EQ(probe().cardPrice(0).getString(), "MAX");
  // The promised boost is twice 1 << 30, which no longer fits an Integer, so the text has to be
  // computed in a wider type.
  EXPECT_EQ(probe().cardBoost(0).getString(), "Profit Boost \n x 2147483648");
  EXPECT_EQ(probe().card(0).getActionTag(), M3Popup::kNotBuyable);
}

// One lock covers all the cards: a tap on card 1 is refused at frame 59 after card 0 was bought,
// and accepted at frame 60. The coupons cover both, so only the lock can refuse.
TEST_F(M3MentorTest, TwoTapsWithinOneSecondBuyOnce) {
  setCoupons(100);
  ASSERT_NE(open(), nullptr);
  probe().pressCard(0);
  stepFrames(59);
  probe().pressCard(1);
  probe().pressCard(0);
  EXPECT_EQ(getMentorLevel(0, 0), 2);
  EXPECT_EQ(getMentorLevel(0, 1), 1);
  stepFrames(1);
  probe().pressCard(1);
  EXPECT_EQ(getMentorLevel(0, 1), 2);
}

// Card 0 costs 4 and card 1 costs 10. With 12 coupons both are payable; buying card 1 leaves 2, so
// card 0 must change its look although it was not the one tapped.
TEST_F(M3MentorTest, ABuyTurnsACardTheRestCannotPayBackToItsPlainLook) {
  setCoupons(12);
  ASSERT_NE(open(), nullptr);
  ASSERT_EQ(probe().card(0).describeContent(), "MentorPanel_1.png");
  EXPECT_EQ(probe().cardPrice(0).getTextColor(), (engine::Color4B{34, 40, 42, 255}));
  probe().pressCard(1);
  advance(1.0);
  EXPECT_DOUBLE_EQ(getTotalCupan(), 2);
  EXPECT_EQ(probe().card(0).describeContent(), "MentorPanel_0.png");
  EXPECT_EQ(probe().card(0).getActionTag(), M3Popup::kNotBuyable);
  EXPECT_EQ(probe().cardPrice(0).getTextColor(), (engine::Color4B{246, 246, 246, 255}));
  EXPECT_EQ(probe().cardPrice(0).outline().width, 2);
}

TEST_F(M3MentorTest, CouponsSpentElsewhereChargeNothing) {
  setCoupons(100);
  ASSERT_NE(open(), nullptr);
  // The card was drawn for 100 coupons and still looks payable. The tap has to read the balance
  // again, and 3 does not cover the price of 4.
  setCoupons(3);
  probe().pressCard(0);
  EXPECT_DOUBLE_EQ(getTotalCupan(), 3);
  EXPECT_EQ(getMentorLevel(0, 0), 1);
}

TEST_F(M3MentorTest, RemovalRightAfterABuyKeepsTheChargeAndThePurchase) {
  setCoupons(10);
  ASSERT_NE(open(), nullptr);
  probe().pressCard(0);
  // Opening another tab takes the popup away while its one-second refresh is still pending. popup_
  // and probe_ are not reset by this, so the checks that follow read only the save.
  tapNode(*findContent(*playarea_, "BP_Thumb_3.png"));
  stepFrames(1);
  ASSERT_FALSE(staffPopupOpen());
  advance(1.5);
  EXPECT_DOUBLE_EQ(getTotalCupan(), 6);
  EXPECT_EQ(getMentorLevel(0, 0), 2);
  EXPECT_EQ(getProfiteMuliValue(0), 2);
}

// Cards 0 and 1 form the top row, left and right; cards never move.
TEST_F(M3MentorTest, CardsStandInTwoColumnsFromTheTop) {
  ASSERT_NE(open(), nullptr);
  // Ten cards make five rows, counted upwards from y 170 in steps of card height plus 30. Card 0
  // is therefore four steps above card 9, and the right column starts one card width plus 20 after
  // the left.
  const float h = probe().card(0).getContentSize().height;
  const float w = probe().card(0).getContentSize().width;
  EXPECT_FLOAT_EQ(probe().card(0).getPositionX(), 145);
  EXPECT_FLOAT_EQ(probe().card(1).getPositionX(), w + 165);
  EXPECT_FLOAT_EQ(probe().card(0).getPositionY(), 170 + 4 * (h + 30));
  EXPECT_FLOAT_EQ(probe().card(9).getPositionY(), 170);
  EXPECT_FLOAT_EQ(probe().card(8).getPositionX(), 145);
}

}  // namespace
}  // namespace m3_test
