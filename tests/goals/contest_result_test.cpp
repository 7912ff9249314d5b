// The result popup: the win paid at once through the coin multiplier, the touch lock, the next round
// with its larger prize, and the ways out.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "contest_fixture.h"
#include "engine/random.h"
#include "state/boosters.h"
#include "support/row_name.h"

namespace contest_test {
namespace {

// A fresh install earns the minimum 4 coins a second, so round n's coin prize is 4 n.
constexpr double kPerSecond = 4;

class ResultTest : public ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    ASSERT_NE(buildPlayarea(), nullptr);
  }
  // A race of the round, won untouched when the round allows it (round 1) or lost at once (12).
  ContestResult* finish(int round) {
    openContest(round);
    EXPECT_TRUE(runToStart());
    EXPECT_GT(framesToResult(800), 0);
    return result();
  }
  // Lets the touch lock run out.
  static void waitForTouches() { advance(1.6); }
  void press(std::string_view name) {
    tap(findNamed(result(), name));
    advance(0.45);
  }
};

struct PayCase {
  const char* name;
  std::optional<BoosterKind> booster;
  double coinFactor;
};

class WinPayTest : public ResultTest, public testing::WithParamInterface<PayCase> {};

// Paid when the win shows, before any button: coins through the multiplier, the rest as they are.
TEST_P(WinPayTest, PaysTheRoundsPrizeAtOnce) {
  if (GetParam().booster) setTemporaryBooster(*GetParam().booster, true);
  openContest(1);
  const double coins = getTotalCoin();
  const double diamonds = getTotalDiamond();
  const double coupons = getTotalCupan();
  const double diamondPrize = getContestRewadValue(CurrencyKind::Diamonds);
  ASSERT_TRUE(runToStart());
  ASSERT_EQ(framesToResult(719), -1);
  EXPECT_EQ(getTotalCoin(), coins);
  ASSERT_EQ(framesToResult(1), 1);
  EXPECT_EQ(getTotalCoin(), coins + kPerSecond * GetParam().coinFactor);
  EXPECT_EQ(getTotalDiamond(), diamonds + diamondPrize);
  EXPECT_TRUE(diamondPrize == 8 || diamondPrize == 9) << diamondPrize;
  EXPECT_EQ(getTotalCupan(), coupons + 1);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, WinPayTest,
                         testing::Values(PayCase{"Plain", std::nullopt, 1},
                                         PayCase{"Doubled", BoosterKind::Doubling, 2},
                                         PayCase{"Tripled", BoosterKind::TripleProfit, 3}),
                         testing_support::rowName);

TEST_F(ResultTest, AResultShownAgainPaysNothingMore) {
  finish(1);
  const double coins = getTotalCoin();
  const double diamonds = getTotalDiamond();
  result()->ShowResult(true);
  EXPECT_EQ(getTotalCoin(), coins);
  EXPECT_EQ(getTotalDiamond(), diamonds);
  EXPECT_EQ(logCount("contest result shown twice"), 1);
}

TEST_F(ResultTest, ALossPaysNothing) {
  const double coins = getTotalCoin();
  const double diamonds = getTotalDiamond();
  finish(12);
  advance(5);
  EXPECT_EQ(getTotalCoin(), coins);
  EXPECT_EQ(getTotalDiamond(), diamonds);
}

// Round n pays 4 n coins, n + 7 + (r AND 1) diamonds for one 32-bit draw r, and n coupons.
TEST_F(ResultTest, PrizesGrowByRound) {
  for (int round : {1, 2, 5}) {
    engine::seedRandom(99);
    const std::uint32_t draw = engine::random32();
    engine::seedRandom(99);
    contest::StartRound(round);
    EXPECT_EQ(getCurrentContestRound(), round);
    EXPECT_EQ(getContestRewadValue(CurrencyKind::Coins), kPerSecond * round) << round;
    EXPECT_EQ(getContestRewadValue(CurrencyKind::Diamonds), round + 7 + (draw & 1u)) << round;
    EXPECT_EQ(getContestRewadValue(CurrencyKind::Coupons), round) << round;
  }
}

TEST_F(ResultTest, TouchesWaitOneAndAHalfSeconds) {
  finish(1);
  advance(1.4);
  tap(findNamed(result(), "NextRound"));
  advance(0.5);
  EXPECT_EQ(getCurrentContestRound(), 1);
  advance(0.1);
  press("NextRound");
  EXPECT_EQ(getCurrentContestRound(), 2);
}

TEST_F(ResultTest, TheNextRoundReplacesTheContestWithALargerPrize) {
  Contest* first = nullptr;
  finish(1);
  first = contest();
  auto* next = static_cast<engine::Label*>(findNode(findNamed(result(), "NextRound"), [](engine::Node& n) {
    return dynamic_cast<engine::Label*>(&n) != nullptr;
  }));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getString(), "Round 2");
  const int entries = getContestEntryCounter();
  waitForTouches();
  press("NextRound");
  stepFrames(1);
  Contest* second = contest();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->getLocalZOrder(), Contest::kDepth);
  EXPECT_EQ(second->getTag(), engine::Node::kNoTag);
  int contests = 0;
  for (const engine::Ref<engine::Node>& child : playarea_->getChildren())
    contests += child->className() == "Contest";
  EXPECT_EQ(contests, 1);
  EXPECT_EQ(getCurrentContestRound(), 2);
  EXPECT_EQ(getContestRewadValue(CurrencyKind::Coins), 2 * kPerSecond);
  EXPECT_EQ(getContestRewadValue(CurrencyKind::Coupons), 2);
  EXPECT_EQ(getContestEntryCounter(), entries);
  // Round 2 is lost untouched at 10 s.
  ASSERT_TRUE(runToStart());
  EXPECT_FLOAT_EQ(ContestProbe(*contest()).rivalSeconds(), 10);
}

struct PrizeCase {
  const char* name;
  int round;
  double coins;
  // The two diamond prizes a round can draw (n + 7 or n + 8).
  double fewerDiamonds, moreDiamonds;
  double coupons;
};

class RoundPrizeTest : public ResultTest, public testing::WithParamInterface<PrizeCase> {};

// Over many draws a round's diamonds take both of their two values and no other; its coins and coupons
// never vary, and a win pays exactly the stored prize.
TEST_P(RoundPrizeTest, EachRoundDrawsItsDiamondsAndPaysItsPrize) {
  const PrizeCase& c = GetParam();
  std::set<double> diamonds;
  for (int draw = 0; draw < 64; ++draw) {
    contest::StartRound(c.round);
    diamonds.insert(getContestRewadValue(CurrencyKind::Diamonds));
    EXPECT_EQ(getContestRewadValue(CurrencyKind::Coins), c.coins);
    EXPECT_EQ(getContestRewadValue(CurrencyKind::Coupons), c.coupons);
  }
  EXPECT_EQ(diamonds, (std::set<double>{c.fewerDiamonds, c.moreDiamonds}));

  Contest* race = openContest(c.round);
  ASSERT_NE(race, nullptr);
  const double prize = getContestRewadValue(CurrencyKind::Diamonds);
  const double coins = getTotalCoin();
  const double diamondsBefore = getTotalDiamond();
  const double coupons = getTotalCupan();
  auto won = ContestResult::create();
  race->addChild(won, 100, Contest::kResultTag);
  won->ShowResult(true);
  EXPECT_EQ(getTotalCoin(), coins + c.coins);
  EXPECT_EQ(getTotalDiamond(), diamondsBefore + prize);
  EXPECT_EQ(getTotalCupan(), coupons + c.coupons);
}

// Round n: 4 n coins (4 a second), n + 7 or n + 8 diamonds, n coupons.
INSTANTIATE_TEST_SUITE_P(Rounds, RoundPrizeTest,
                         testing::Values(PrizeCase{"RoundOne", 1, 4, 8, 9, 1}, PrizeCase{"RoundTwo", 2, 8, 9, 10, 2},
                                         PrizeCase{"RoundFive", 5, 20, 12, 13, 5}),
                         testing_support::rowName);

struct LeaveCase {
  const char* name;
  int round;
  const char* button;
};

class LeaveTest : public ResultTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, TheWayOutRemovesTheContest) {
  finish(GetParam().round);
  waitForTouches();
  press(GetParam().button);
  EXPECT_EQ(contest(), nullptr);
  EXPECT_EQ(getCurrentContestRound(), GetParam().round);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveTest,
                         testing::Values(LeaveCase{"QuitAfterAWin", 1, "Quit"},
                                         LeaveCase{"ExitAfterALoss", 12, "Exit"}),
                         testing_support::rowName);

// Only the first accepted button acts: a quick second tap must not open a round and leave as well.
TEST_F(ResultTest, OneButtonActsPerResult) {
  finish(1);
  waitForTouches();
  tap(findNamed(result(), "NextRound"));
  tap(findNamed(result(), "Quit"));
  advance(0.5);
  ASSERT_NE(contest(), nullptr);
  EXPECT_EQ(getCurrentContestRound(), 2);
}

TEST_F(ResultTest, TheLoseLayerHasNoNextRound) {
  finish(12);
  waitForTouches();
  EXPECT_EQ(ContestResultProbe(*result()).winLayer()->getScaleX(), 0);
  tap(findNamed(result(), "NextRound"));
  advance(0.5);
  EXPECT_EQ(getCurrentContestRound(), 12);
  ASSERT_NE(contest(), nullptr);
}

}  // namespace
}  // namespace contest_test
