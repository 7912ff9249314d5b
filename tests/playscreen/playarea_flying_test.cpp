// The flying object: when it appears, its endless cycle of passes, and what its taps pay.
#include <cmath>

#include "engine/particles.h"
#include "engine/random.h"
#include "playarea_booster_fixture.h"
#include "state/killed_child.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"
#include "ui/screen_parts.h"

namespace playarea_test {
namespace {

constexpr float kWindowWidth = 640;

class FlyingTest : public BoosterTest {
 protected:
  engine::Button& object() const { return *probe().flyingObject(); }
  bool parked() const { return object().getPosition() == screen_parts::kParked; }

  // Builds with `floors` open and waits for the first pass to start; returns the wait it took.
  double buildAndWaitForThePass(int floors) {
    setHowManyUnlockFactoryShuttor(floors);
    buildPlayarea();
    double waited = 0;
    while (parked() && waited < 30) {
      stepFrames(1);
      waited += 1.0 / 60;
    }
    return waited;
  }

  // Reseeds the 32-bit source so that its next value has the wanted parity (the tap's coin flip).
  static void nextDrawIs(bool odd) {
    for (std::uint64_t seed = 1;; ++seed) {
      engine::seedRandom(seed);
      if ((engine::random32() % 2 == 1) == odd) {
        engine::seedRandom(seed);
        return;
      }
    }
  }

  // One open managed floor making exactly coinsPerSecond.
  static void setIncome(double coinsPerSecond) {
    setAutoCollectFactory(0, true);
    setDurationToMakeOneItem(0, 10);
    setPerItemFloorRewardPrize(0, coinsPerSecond * 10);
  }

  // Taps the object where it flies now and lets the credit land.
  void tapAndCollect() {
    probe().FlyingObjectButtonPressed(&object(), engine::Widget::TouchEventType::Ended);
    advance(kPanelCreditDelaySeconds + 0.1);
  }
};

TEST_F(FlyingTest, ComesOnceFourFloorsAreOpenAndOnlyOnce) {
  setHowManyUnlockFactoryShuttor(3);
  buildPlayarea();
  EXPECT_EQ(probe().flyingObject(), nullptr);
  setHowManyUnlockFactoryShuttor(1);
  probe().FlyingObjectCome();
  ASSERT_NE(probe().flyingObject(), nullptr);
  engine::Button* first = probe().flyingObject().get();
  EXPECT_EQ(first->getLocalZOrder(), 15);
  EXPECT_TRUE(parked());
  EXPECT_EQ(first->getTag(), engine::Node::kNoTag);
  setHowManyUnlockFactoryShuttor(1);
  probe().FlyingObjectCome();
  EXPECT_EQ(probe().flyingObject().get(), first);
  int objects = 0;
  for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
    objects += child->getLocalZOrder() == 15 ? 1 : 0;
  }
  EXPECT_EQ(objects, 1);
}

TEST_F(FlyingTest, CrossesAgainAndAgainWithABannerOnEveryFourthPass) {
  const double firstWait = buildAndWaitForThePass(4);
  const double wait = probe().flyingWaitSeconds();
  EXPECT_GE(wait, 10);
  EXPECT_LE(wait, 20);
  EXPECT_EQ(wait, std::floor(wait));
  EXPECT_NEAR(firstWait, wait, 0.05);
  const float endHeight = probe().flyingEndHeight();
  EXPECT_GE(endHeight, 400);
  EXPECT_LE(endHeight, 900);
  std::vector<bool> banners;
  for (int pass = 0; pass < 5; ++pass) {
    // Start of the pass: at the right edge (it moves about 1 point a frame), 400..500 high, tappable.
    EXPECT_GE(object().getPositionX(), kWindowWidth + 398) << "pass " << pass;
    EXPECT_GE(object().getPositionY(), 400);
    EXPECT_LE(object().getPositionY(), 500);
    EXPECT_EQ(object().getTag(), 0);
    EXPECT_TRUE(object().isVisible());
    EXPECT_EQ(object().normalPicture().rfind("FR_PA_Oject_", 0), 0u);
    banners.push_back(probe().flyingBanner()->isVisible());
    advance(25.05);
    // Every pass ends at the same height off the left edge and pauses there.
    EXPECT_EQ(object().getPosition(), (engine::Vec2{-400, endHeight})) << "pass " << pass;
    // A tapped object shows again at the next start of pass, 15 s plus the wait after the end.
    object().setOpacity(0);
    double waited = 0;
    while (object().getOpacity() == 0 && waited < 60) {
      stepFrames(1);
      waited += 1.0 / 60;
    }
    EXPECT_NEAR(waited, 15 + wait - 0.05, 0.05) << "pass " << pass;
  }
  EXPECT_EQ(banners, (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(FlyingTest, APassTappedOnceCannotBeTappedAgain) {
  buildAndWaitForThePass(4);
  const double diamonds = getTotalDiamond();
  const double coins = getTotalCoin();
  tapAndCollect();
  EXPECT_EQ(object().getOpacity(), 0);
  EXPECT_FALSE(object().isVisible());
  const double paidDiamonds = getTotalDiamond() - diamonds;
  const double paidCoins = getTotalCoin() - coins;
  tapAndCollect();
  EXPECT_EQ(getTotalDiamond() - diamonds, paidDiamonds);
  EXPECT_EQ(getTotalCoin() - coins, paidCoins);
}

struct PayCase {
  const char* name;
  bool oddDraw;
  double coinsPerSecond;
  double least;
  double most;
  bool diamonds;
  // What one unit of the shown number is worth ("10.0K" is 10 thousands).
  double shownUnit;
};

class FlyingPayTest : public FlyingTest, public testing::WithParamInterface<PayCase> {};

TEST_P(FlyingPayTest, ShowsItsRewardAndPaysItAtTheTap) {
  const PayCase& c = GetParam();
  setIncome(c.coinsPerSecond);
  buildAndWaitForThePass(4);
  const double diamonds = getTotalDiamond();
  advance(3);
  const double coins = getTotalCoin();
  nextDrawIs(c.oddDraw);
  probe().FlyingObjectButtonPressed(&object(), engine::Widget::TouchEventType::Ended);
  // The message at the object shows the amount, credited at once; the icons that follow only fly.
  const engine::Label* message = nullptr;
  for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
    if (child->getLocalZOrder() == 201) message = dynamic_cast<const engine::Label*>(child.get());
  }
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getPosition(), object().getPosition());
  const double shown = std::stod(message->getString());
  EXPECT_GE(shown, c.least);
  EXPECT_LE(shown, c.most);
  EXPECT_EQ(pendingPanelCredits(), 1u);
  EXPECT_EQ(getTotalDiamond() - diamonds, c.diamonds ? shown : 0);
  EXPECT_EQ(getTotalCoin() - coins, c.diamonds ? 0 : shown * c.shownUnit);
  const double coinsAtTheTap = getTotalCoin();
  advance(kPanelCreditDelaySeconds + 0.1);
  EXPECT_EQ(pendingPanelCredits(), 0u);
  EXPECT_EQ(getTotalDiamond() - diamonds, c.diamonds ? shown : 0);
  EXPECT_EQ(getTotalCoin(), coinsAtTheTap);
}

// A process stopped while the icons fly (right after the tap) keeps the pickup: the save holds what an
// uninterrupted pickup pays.
TEST_P(FlyingPayTest, AProcessStoppedWhileTheIconsFlyKeepsThePickup) {
  const PayCase& c = GetParam();
  setIncome(c.coinsPerSecond);
  buildAndWaitForThePass(4);
  advance(3);
  const double coins = getTotalCoin();
  const double diamonds = getTotalDiamond();
  nextDrawIs(c.oddDraw);
  const std::string path = engine::store().path();
  engine::store().flush();
  ASSERT_TRUE(state_test::runKilledChild(path, nullptr, [&] {
    probe().FlyingObjectButtonPressed(&object(), engine::Widget::TouchEventType::Ended);
    stepFrames(1);
  }));
  const double keptCoins = getTotalCoin() - coins;
  const double keptDiamonds = getTotalDiamond() - diamonds;
  EXPECT_EQ(keptDiamonds > 0, c.diamonds);
  EXPECT_EQ(keptCoins > 0, !c.diamonds);
  // The same tap here, on the same draws, left to land.
  tapAndCollect();
  EXPECT_EQ(getTotalCoin() - coins, 2 * keptCoins);
  EXPECT_EQ(getTotalDiamond() - diamonds, 2 * keptDiamonds);
}

// Coins per second 40 give 400..800 coins, below 1000, so the reward is drawn from 500..700; 1000 per
// second give 10000..20000, shown in short form ("10.0K" .. "20.0K").
INSTANTIATE_TEST_SUITE_P(Draws, FlyingPayTest,
                         testing::Values(PayCase{"OddDrawPaysDiamonds", true, 40, 3, 5, true, 1},
                                         PayCase{"EvenDrawAtFortyPerSecond", false, 40, 500, 700, false, 1},
                                         PayCase{"EvenDrawAtAThousandPerSecond", false, 1000, 10, 20, false, 1000}),
                         testing_support::rowName);

TEST_F(FlyingTest, TheFourthPassOpensTheFlyingReward) {
  buildAndWaitForThePass(4);
  probe().flyingPassCounter() = 3;
  const double diamonds = getTotalDiamond();
  const double coins = getTotalCoin();
  probe().FlyingObjectButtonPressed(&object(), engine::Widget::TouchEventType::Ended);
  EXPECT_EQ(object().getOpacity(), 254);
  EXPECT_EQ(engine::audio().playedEffects().back(), "flying object tap.mp3");
  advance(0.85);
  EXPECT_EQ(made(PlayareaPopup::FlyingReward), 0);
  advance(0.1);
  EXPECT_EQ(object().getOpacity(), 0);
  EXPECT_FALSE(object().isVisible());
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "FlyingReward");
  EXPECT_EQ(open[0]->getLocalZOrder(), 100);
  const std::vector<int>& kind = static_cast<FakePopup*>(open[0])->configuredWith;
  ASSERT_EQ(kind.size(), 1u);
  EXPECT_TRUE(kind[0] == 1 || kind[0] == 2);
  // The offer pays, not the tap.
  advance(2);
  EXPECT_EQ(getTotalDiamond(), diamonds);
  EXPECT_EQ(getTotalCoin(), coins);
}

// The fourth pass's particles show what the offer it opens pays: type 1 coins, type 2 diamonds.
struct RewardParticleCase {
  const char* name;
  bool oddDraw;
  int type;
  const char* file;
};

class FlyingRewardParticleTest : public FlyingTest, public testing::WithParamInterface<RewardParticleCase> {};

TEST_P(FlyingRewardParticleTest, ShowTheOfferedReward) {
  const RewardParticleCase& c = GetParam();
  buildAndWaitForThePass(4);
  probe().flyingPassCounter() = 3;
  nextDrawIs(c.oddDraw);
  probe().FlyingObjectButtonPressed(&object(), engine::Widget::TouchEventType::Ended);
  std::vector<const engine::ParticleSystem*> particles;
  for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
    if (const auto* particle = dynamic_cast<const engine::ParticleSystem*>(child.get()))
      particles.push_back(particle);
  }
  ASSERT_EQ(particles.size(), 1u);
  EXPECT_EQ(particles[0]->getFile(), c.file);
  advance(1);
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(static_cast<FakePopup*>(open[0])->configuredWith, std::vector<int>{c.type});
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FlyingRewardParticleTest,
    testing::Values(RewardParticleCase{"EvenDrawOffersCoins", false, 1, "CoinFallenParticle.plist"},
                    RewardParticleCase{"OddDrawOffersDiamonds", true, 2, "DimondFallenParticle.plist"}),
    testing_support::rowName);

TEST_F(FlyingTest, CannotBeTappedWhileAPopupIsOpen) {
  buildAndWaitForThePass(4);
  registerFake(PlayareaPopup::ATMPopup);
  probe().AddPopup(PlayareaPopup::ATMPopup, 100, TAGPopup);
  tapAndCollect();
  EXPECT_EQ(object().getOpacity(), 255);
  EXPECT_EQ(pendingPanelCredits(), 0u);
}

TEST_F(FlyingTest, ATapOnTheScreenReachesTheObject) {
  buildAndWaitForThePass(4);
  advance(5);
  const double diamonds = getTotalDiamond();
  const double coins = getTotalCoin();
  tapNode(object());
  advance(kPanelCreditDelaySeconds + 0.1);
  EXPECT_EQ(object().getOpacity(), 0);
  EXPECT_TRUE(getTotalDiamond() > diamonds || getTotalCoin() > coins);
}

}  // namespace
}  // namespace playarea_test
