// Currency fly effects: the credit lands exactly once at 1.65 s, whatever happens to the popup that
// shows the icons; the debit is immediate.
#include "ui/currency_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/director.h"
#include "engine/sprite.h"
#include "state/boosters.h"
#include "state/currency.h"
#include "state/globals.h"
#include "support/row_name.h"
#include "ui_fixture.h"

namespace {

// 1.65 s at 60 frames per second: the effect, called between frames, credits on the 99th frame.
constexpr int kLandingFrame = 99;

// Gives the tests a popup on the running scene for the icons to fly in. Tests start an effect,
// step whole frames up to the one before the landing, check that the balances have not moved, then
// step one frame more. Money and icons are checked separately, because the credit must survive
// whatever happens to popup_.
class CurrencyEffectTest : public ui_test::UiTest {
 protected:
  // The base SetUp has to run first, as popup_ is added to the scene_ it provides.
  void SetUp() override {
    UiTest::SetUp();
    popup_ = engine::Layer::create();
    scene_->addChild(popup_);
  }

  // Balances of coins, diamonds and coupons.
  static std::array<double, 3> balances() { return {getTotalCoin(), getTotalDiamond(), getTotalCupan()}; }

  // Direct children only, so a trail hanging under an icon is not counted. The pointers are not
  // owning: take a new list after stepping frames, since landed icons leave the popup. popup_ must
  // not be null here.
  std::vector<engine::Sprite*> icons() const {
    std::vector<engine::Sprite*> found;
    for (const auto& child : popup_->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) found.push_back(sprite);
    }
    return found;
  }

  // This reference keeps the popup alive while it is off the scene, which the parked popup test
  // relies on. A test that wants the popup gone must clear it as well as remove it from its
  // parent.
  engine::Ref<engine::Layer> popup_;
};

TEST_F(CurrencyEffectTest, CreditLandsOnTheFrameTheLastIconArrives) {
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coins, 10, {320, 500});
  EXPECT_EQ(timesPlayed("coin go effect.mp3"), 1);
  stepFrames(87);  // 1.45 s: the first icon lands with its own sound, no money yet
  EXPECT_EQ(timesPlayed("coin add.mp3"), 1);
  // 99 - 87 - 1 = 11 frames, which ends on frame 98, the last one without the money.
  stepFrames(kLandingFrame - 87 - 1);
  EXPECT_EQ(getTotalCoin(), 0);
  EXPECT_FALSE(isCoinStringChange);
  stepFrames(1);
  EXPECT_EQ(getTotalCoin(), 10);
  EXPECT_TRUE(isCoinStringChange);
  EXPECT_EQ(timesPlayed("coin add.mp3"), 2);
  // Runs well past the landing, so a second credit or a leftover icon would show.
  director().advance(2);
  EXPECT_EQ(getTotalCoin(), 10);
  EXPECT_TRUE(icons().empty());
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

TEST_F(CurrencyEffectTest, IconsPopAtTheStartAndReachTheCounter) {
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Diamonds, 5, {320, 500});
  const auto flying = icons();
  ASSERT_EQ(flying.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The children come in drawing order, 98, 99, 100, so the list starts with the last icon and
    // ends with icon 0.
    EXPECT_EQ(flying[static_cast<std::size_t>(i)]->getLocalZOrder(), 98 + i);
    EXPECT_EQ(flying[static_cast<std::size_t>(i)]->pictureName(), "TP_DaimondIcon.png");
    EXPECT_EQ(flying[static_cast<std::size_t>(i)]->getScale(), 0);
    EXPECT_EQ(flying[static_cast<std::size_t>(i)]->getGlobalZOrder(), 1);
  }
  // Depth 100 is icon 0, which carries the trail.
  EXPECT_EQ(flying.back()->getChildrenCount(), 1u);
  stepFrames(96);  // 1.6 s: every icon has arrived; the last one is fading out
  for (engine::Sprite* icon : icons()) EXPECT_EQ(icon->getPosition(), engine::Vec2(531, 1074));
}

struct CreditCase {
  const char* name;
  CurrencyKind kind;
  std::optional<BoosterKind> booster;  // temporary booster switched on
  std::array<double, 3> expected;
  // Rows that leave this out get the multiplier; the Exact rows show that a running booster can be
  // bypassed.
  CoinCredit coinCredit = CoinCredit::WithMultiplier;
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CurrencyCreditTest : public CurrencyEffectTest, public testing::WithParamInterface<CreditCase> {};

TEST_P(CurrencyCreditTest, CreditsTheKindsBalance) {
  if (GetParam().booster) setTemporaryBooster(*GetParam().booster, true);
  ItemGotoPanelEffect(popup_.get(), GetParam().kind, 10, {100, 100}, GetParam().coinCredit);
  stepFrames(kLandingFrame - 1);
  // The extra parentheses keep the commas of the array from splitting the macro's arguments.
  EXPECT_EQ(balances(), (std::array<double, 3>{0, 0, 0}));
  stepFrames(1);
  EXPECT_EQ(balances(), GetParam().expected);
}

// With 10 as the amount, triple profit gives 10 x 3 = 30 and doubling 10 x 2 = 20, for coins
// alone. All three balances are compared, so a credit that reached the wrong one fails too. The
// last row casts 3 to a kind, and no balance may change.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CurrencyCreditTest,
    testing::Values(
        CreditCase{"Coins", CurrencyKind::Coins, std::nullopt, {10, 0, 0}},
        CreditCase{"CoinsWithTripleProfit", CurrencyKind::Coins, BoosterKind::TripleProfit, {30, 0, 0}},
        CreditCase{"CoinsWithDoubling", CurrencyKind::Coins, BoosterKind::Doubling, {20, 0, 0}},
        CreditCase{"ExactCoinsWithTripleProfit", CurrencyKind::Coins, BoosterKind::TripleProfit, {10, 0, 0},
                   CoinCredit::Exact},
        CreditCase{"ExactCoinsWithDoubling", CurrencyKind::Coins, BoosterKind::Doubling, {10, 0, 0},
                   CoinCredit::Exact},
        CreditCase{"ExactDiamonds", CurrencyKind::Diamonds, std::nullopt, {0, 10, 0}, CoinCredit::Exact},
        CreditCase{"DiamondsIgnoreTheCoinMultiplier", CurrencyKind::Diamonds, BoosterKind::TripleProfit,
                   {0, 10, 0}},
        CreditCase{"Coupons", CurrencyKind::Coupons, std::nullopt, {0, 0, 10}},
        CreditCase{"UnknownKindMovesNothing", static_cast<CurrencyKind>(3), std::nullopt, {0, 0, 0}}),
    testing_support::rowName);

TEST_F(CurrencyEffectTest, PopupClosedMidFlightStillPaysOnceAtLanding) {
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coins, 10, {320, 500});
  stepFrames(30);  // 0.5 s
  popup_->removeFromParent();
  // Drops the fixture's own reference too; otherwise the popup and its icons would outlive the
  // closing.
  popup_ = nullptr;
  stepFrames(kLandingFrame - 30 - 1);
  EXPECT_EQ(getTotalCoin(), 0);
  stepFrames(1);
  EXPECT_EQ(getTotalCoin(), 10);
  EXPECT_TRUE(isCoinStringChange);
  // No icon is left to land, so no landing sound either.
  EXPECT_EQ(timesPlayed("coin add.mp3"), 0);
  director().advance(3);
  EXPECT_EQ(getTotalCoin(), 10);
}

// The credit lands on frame 99 with the popup off the scene. Once the popup is back, its icons
// finish their flight, and their arrival must not pay the 10 coins again.
TEST_F(CurrencyEffectTest, PopupParkedAndBroughtBackIsNotPaidTwice) {
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coins, 10, {320, 500});
  stepFrames(30);
  // Removed without cleanup: the icons keep their actions, frozen off-stage.
  popup_->removeFromParentAndCleanup(false);
  stepFrames(kLandingFrame - 30);
  EXPECT_EQ(getTotalCoin(), 10);
  scene_->addChild(popup_);
  director().advance(3);
  EXPECT_EQ(getTotalCoin(), 10);
  EXPECT_TRUE(icons().empty());
}

// The waiting credit belongs to no scene: 30 frames in the old one and 69 in the new one make up
// the 99.
TEST_F(CurrencyEffectTest, SceneReplacedMidFlightStillPays) {
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coupons, 4, {320, 500});
  stepFrames(30);
  director().replaceScene(engine::Scene::create());
  stepFrames(kLandingFrame - 30 - 1);
  EXPECT_EQ(getTotalCupan(), 0);
  stepFrames(1);
  EXPECT_EQ(getTotalCupan(), 4);
}

// One credit keeps its icons and the other loses them before the pause, so both ways of waiting
// are timed. If the 60 paused frames counted, the money would land 9 frames after the resume (30 +
// 60 + 9 = 99) and the zero check would fail.
TEST_F(CurrencyEffectTest, PausedTimeDoesNotCountWithOrWithoutIcons) {
  auto other = engine::Layer::create();
  scene_->addChild(other);
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coins, 10, {320, 500});
  ItemGotoPanelEffect(other.get(), CurrencyKind::Diamonds, 3, {320, 500});
  stepFrames(30);
  other->removeFromParent();
  director().pause();
  stepFrames(60);
  director().resume();
  stepFrames(kLandingFrame - 30 - 1);
  EXPECT_EQ(balances(), (std::array<double, 3>{0, 0, 0}));
  stepFrames(1);
  EXPECT_EQ(balances(), (std::array<double, 3>{10, 3, 0}));
}

// With no parent there is nowhere to put icons, yet the credit keeps the same 99 frames.
TEST_F(CurrencyEffectTest, NoParentStillPaysAtLanding) {
  ItemGotoPanelEffect(nullptr, CurrencyKind::Diamonds, 7, {0, 0});
  stepFrames(kLandingFrame - 1);
  EXPECT_EQ(getTotalDiamond(), 0);
  stepFrames(1);
  EXPECT_EQ(getTotalDiamond(), 7);
}

// Three seconds in a new scene would be enough for the dropped credit to land. The second effect
// then shows that crediting works again after a reset; a pump registered once and lost with the
// reset would leave it waiting forever.
TEST_F(CurrencyEffectTest, DirectorResetDropsWaitingCredits) {
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coins, 10, {320, 500});
  director().reset();
  EXPECT_EQ(pendingPanelCredits(), 0u);
  director().runWithScene(engine::Scene::create());
  director().advance(3);
  EXPECT_EQ(getTotalCoin(), 0);
  // A later effect in the new world is pumped again.
  ItemGotoPanelEffect(nullptr, CurrencyKind::Coins, 5, {0, 0});
  director().advance(2);
  EXPECT_EQ(getTotalCoin(), 5);
}

// The flight runs the other way round, from the counter at (531, 1074) to the given point. The
// balance is 150 - 100 = 50 at once and must still be 50 after the icons have landed.
TEST_F(CurrencyEffectTest, DebitIsImmediateAndTheIconsPayNothing) {
  INCTotalDiamond(150);
  ItemBackToPanelEffect(popup_.get(), CurrencyKind::Diamonds, 100, {200, 300});
  EXPECT_EQ(getTotalDiamond(), 50);
  EXPECT_TRUE(isCoinStringChange);
  EXPECT_EQ(timesPlayed("object collect sparkle.mp3"), 1);
  const auto flying = icons();
  ASSERT_EQ(flying.size(), 3u);
  for (engine::Sprite* icon : flying) EXPECT_EQ(icon->getPosition(), engine::Vec2(531, 1074));
  stepFrames(96);
  for (engine::Sprite* icon : icons()) EXPECT_EQ(icon->getPosition(), engine::Vec2(200, 300));
  director().advance(2);
  EXPECT_EQ(getTotalDiamond(), 50);
  EXPECT_TRUE(icons().empty());
  EXPECT_EQ(timesPlayed("coin add.mp3"), 0);
}

// 100 - 40 = 60; a tripled debit would take 120 and leave -20.
TEST_F(CurrencyEffectTest, DebitIgnoresTheCoinMultiplier) {
  INCTotalCoin(100);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  ItemBackToPanelEffect(popup_.get(), CurrencyKind::Coins, 40, {200, 300});
  EXPECT_EQ(getTotalCoin(), 60);
}

TEST_F(CurrencyEffectTest, ZeroAmountsStillAskForACounterRefresh) {
  ItemBackToPanelEffect(popup_.get(), CurrencyKind::Coupons, 0, {200, 300});
  EXPECT_TRUE(isCoinStringChange);
  // Lowered by hand, so that the flag seen later can come only from the credit, which raises it at
  // the landing and not at the start.
  isCoinStringChange = false;
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coins, 0, {200, 300});
  stepFrames(kLandingFrame - 1);
  EXPECT_FALSE(isCoinStringChange);
  stepFrames(1);
  EXPECT_TRUE(isCoinStringChange);
  EXPECT_EQ(balances(), (std::array<double, 3>{0, 0, 0}));
}

// A NaN that got into a balance would stay there through every later sum. Both calls leave the 100
// coins as they are and log one line each; the two seconds give a late credit time to show.
TEST_F(CurrencyEffectTest, NonFiniteAmountsMoveNoMoney) {
  INCTotalCoin(100);
  ItemBackToPanelEffect(popup_.get(), CurrencyKind::Coins, std::numeric_limits<double>::quiet_NaN(), {0, 0});
  ItemGotoPanelEffect(popup_.get(), CurrencyKind::Coins, std::numeric_limits<double>::infinity(), {0, 0});
  director().advance(2);
  EXPECT_EQ(getTotalCoin(), 100);
  EXPECT_EQ(logCount("nothing moves"), 2);
}

}  // namespace
