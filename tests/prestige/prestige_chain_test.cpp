// The sale from the approval popup to the new play screen: the diamond gate, the sold-out timeline,
// the state each road leaves, and an offer that is tapped twice or paid late.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/rewarded_video.h"
#include "offers/insufficient_popup.h"
#include "offers/insufficient_popup_probe.h"
#include "prestige/prestige_sale_guard.h"
#include "prestige_fixture.h"
#include "state/prestige_sale.h"
#include "support/row_name.h"
#include "ui/loading_screen.h"
#include "ui/set_common_value.h"

namespace {

using prestige_test::PrestigeTest;

enum class Road { Free, ResetNow, Video };

class ChainTest : public PrestigeTest {
 protected:
  // From the profile, the road's own tap: "Get more prestige"; "Reset Now" on the offer; or the offer's
  // video, whose reward is granted 0.1 s after the request and seen by the poll on the next frame. The
  // road has committed when it returns; its delay to the sold-out screen starts in this frame. False
  // when a screen on the way is missing.
  bool takeRoad(Road road) {
    if (road == Road::Free) {
      AgreementPopup* agreement = openAgreement();
      if (agreement == nullptr) return false;
      tapNode(*AgreementPopupProbe(*agreement).sellButton());
      return true;
    }
    RiseToFameDiamond* offer = openOffer(getTotalDiamond());
    if (offer == nullptr) return false;
    if (road == Road::ResetNow) {
      tapNode(*RiseToFameDiamondProbe(*offer).resetButton());
      return RiseToFameDiamondProbe(*offer).isCommitted();
    }
    const double diamonds = getTotalDiamond();
    tapNode(*RiseToFameDiamondProbe(*offer).videoButton());
    advance(0.5);
    // Nothing is spent before the reward.
    EXPECT_EQ(getTotalDiamond(), diamonds);
    EXPECT_EQ(bridge::pendingRewardKey(), "RiseToFameAd");
    bridge::grantPendingReward();
    stepFrames(1);
    EXPECT_FALSE(engine::store().getBool("RiseToFameAd"));
    return RiseToFameDiamondProbe(*offer).isCommitted();
  }

  // R = 840 against H = 420: the factor is exactly 2.
  void prepareSale(double diamonds = 20) {
    prepare(840, 420);
    engine::store().setDouble("GameTotalDiamond", diamonds);
    engine::store().flush();
  }

  // Runs on to the new play screen: 2.2 s for the offer, 6.15 s for the sold-out screen, the fade.
  void runToNewPlayScreen() { advance(2.2 + 6.15 + 1.1); }

  static int screenViews(const std::string& name) {
    int n = 0;
    for (const bridge::JavaCall& call : bridge::javaCalls()) {
      n += call.method == "sendScreen" && call.args == std::vector<std::string>{name} ? 1 : 0;
    }
    return n;
  }

  static Playarea* runningPlayScreen() {
    engine::Scene* scene = runningScene();
    return scene != nullptr && scene->getChildrenCount() > 0
               ? dynamic_cast<Playarea*>(scene->getChildren().front().get())
               : nullptr;
  }
};

TEST_F(ChainTest, ProfitLineShowsTheFactorOnceAndTheReceivableRefreshes) {
  prepareSale();
  AgreementPopup* agreement = openAgreement();
  ASSERT_NE(agreement, nullptr);
  const AgreementPopupProbe probe(*agreement);
  EXPECT_EQ(probe.profitLine()->getString(), "1X           2.00X");
  EXPECT_EQ(probe.receivableLabel()->getString(), "840");
  INCTotalReceivePrestige(420);
  advance(1.0);
  EXPECT_EQ(probe.receivableLabel()->getString(), "1.3K");
  EXPECT_EQ(probe.profitLine()->getString(), "1X           2.00X");
}

struct DiamondRow {
  const char* name;
  double diamonds;
  bool offer;
};

class DiamondGateTest : public ChainTest, public testing::WithParamInterface<DiamondRow> {};

// The approval popup spends nothing: it opens the offer from 100 diamonds, the not-enough road below.
TEST_P(DiamondGateTest, OpensTheOfferFromAHundredDiamonds) {
  const DiamondRow& row = GetParam();
  prepareSale(row.diamonds);
  AgreementPopup* agreement = openAgreement();
  ASSERT_NE(agreement, nullptr);
  tapNode(*AgreementPopupProbe(*agreement).diamondButton());
  advanceToJustBefore(0.3);
  EXPECT_NE(find<AgreementPopup>(*playarea_), nullptr);
  stepFrames(1);
  EXPECT_EQ(find<AgreementPopup>(*playarea_), nullptr);
  RiseToFameDiamond* offer = find<RiseToFameDiamond>(*playarea_);
  EXPECT_EQ(offer != nullptr, row.offer);
  if (offer != nullptr) {
    EXPECT_EQ(offer->getLocalZOrder(), 1340000);
  }
  InsufficientPopup* notEnough = find<InsufficientPopup>(*playarea_);
  EXPECT_EQ(notEnough != nullptr, !row.offer);
  if (notEnough != nullptr) {
    EXPECT_EQ(notEnough->getParent(), playarea_);
    EXPECT_EQ(notEnough->getLocalZOrder(), 1340000);
    EXPECT_EQ(InsufficientPopupProbe(*notEnough).variant(), InsufficientPopup::Variant::Diamond);
  }
  EXPECT_EQ(getTotalDiamond(), row.diamonds);
}

INSTANTIATE_TEST_SUITE_P(Diamonds, DiamondGateTest,
                         testing::Values(DiamondRow{"Hundred", 100.0, true},
                                         DiamondRow{"JustShort", 99.9, false},
                                         DiamondRow{"Plenty", 5000, true}),
                         testing_support::rowName);

struct FactoryRow {
  const char* name;
  int stored;
  const char* building;
};

class ApprovalBuildingTest : public ChainTest, public testing::WithParamInterface<FactoryRow> {};

// The stored factory becomes a picture name: a value outside 0..4 shows the nearest building.
TEST_P(ApprovalBuildingTest, ShowsTheBuildingOfTheFactoryBeingPlayed) {
  prepareSale();
  engine::store().setInteger("setWhichFactory", GetParam().stored);
  AgreementPopup* agreement = openAgreement();
  ASSERT_NE(agreement, nullptr);
  EXPECT_NE(findContent(*agreement, GetParam().building), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Factories, ApprovalBuildingTest,
                         testing::Values(FactoryRow{"First", 0, "Agree_Building_0.png"},
                                         FactoryRow{"Last", 4, "Agree_Building_4.png"},
                                         FactoryRow{"AboveTheLast", 9, "Agree_Building_4.png"},
                                         FactoryRow{"Negative", -3, "Agree_Building_0.png"}),
                         testing_support::rowName);

TEST_F(ChainTest, ApprovalPopupThatIsLeavingTakesNoSecondRoad) {
  prepareSale();
  AgreementPopup* agreement = openAgreement();
  ASSERT_NE(agreement, nullptr);
  const AgreementPopupProbe probe(*agreement);
  tapNode(*probe.closeButton());
  advance(0.2);
  tapNode(*probe.sellButton());
  advance(0.5);
  EXPECT_EQ(find<AgreementPopup>(*playarea_), nullptr);
  EXPECT_EQ(find<SoldOut>(*runningScene()), nullptr);
  EXPECT_EQ(getContractSignNumber(), 0);
}

// From its creation: bookings at 0 s, loading overlay at 3.65 s, reset and new play screen at 6.15 s.
TEST_F(ChainTest, SoldOutTimeline) {
  prepareSale();
  ASSERT_NE(buildPlayarea(), nullptr);
  const engine::Ref<SoldOut> soldOut = SoldOut::create();
  ASSERT_NE(soldOut, nullptr);
  const SoldOutProbe probe(*soldOut);
  EXPECT_EQ(getContractSignNumber(), 1);
  EXPECT_FLOAT_EQ(getProfit(), 2.0f);
  EXPECT_EQ(engine::store().getInteger("AchivmentAddRisePrestigeForTime"), 1);
  EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::Booked);
  scene_->addChild(soldOut, prestige::kChainDepth);
  Playarea* old = playarea_;

  advanceToJustBefore(1.0);
  EXPECT_EQ(probe.stamp()->getPosition(), engine::Vec2(72, 370));
  advance(1.0 / 60 + 0.3);
  EXPECT_EQ(probe.stamp()->getPosition(), engine::Vec2(176, 425));
  advance(1.45 - 1.3);
  EXPECT_EQ(probe.imprint()->getScale(), 1.0f);
  advanceToJustBefore(3.65 - 1.45);
  EXPECT_EQ(find<LoadingScreen>(*soldOut), nullptr);
  stepFrames(1);
  ASSERT_NE(find<LoadingScreen>(*soldOut), nullptr);
  EXPECT_EQ(find<LoadingScreen>(*soldOut)->getLocalZOrder(), SoldOut::kLoadingDepth);
  EXPECT_EQ(probe.stamp()->getPosition(), engine::Vec2(-150, 370));

  advanceToJustBefore(6.15 - 3.65);
  EXPECT_EQ(getTotalReceivePrestige(), 840);
  EXPECT_EQ(runningPlayScreen(), old);
  stepFrames(1);
  EXPECT_EQ(getTotalReceivePrestige(), 0);
  EXPECT_EQ(getTotalCurrentPrestige(), 1260);
  EXPECT_EQ(getTotalCoin(), 100);
  EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::None);
  EXPECT_NE(find<SetCommonValue>(*soldOut), nullptr);
  stepFrames(1);
  ASSERT_NE(runningPlayScreen(), nullptr);
  EXPECT_NE(runningPlayScreen(), old);
  EXPECT_TRUE(director().isInTransition());
  // Right after the reset nothing is received: the next factor is 1.
  EXPECT_EQ(getIncreaseProfit(), 1);
}

// The old play screen keeps nothing running that could credit coins over the reset's 100.
TEST_F(ChainTest, SoldOutStopsTheOldPlayScreenAndSwallowsEveryTouch) {
  prepareSale();
  ASSERT_NE(buildPlayarea(), nullptr);
  advance(2.0);
  ASSERT_TRUE(playarea_->isScheduled("UpdateValue"));
  const engine::Ref<SoldOut> soldOut = SoldOut::create();
  scene_->addChild(soldOut, prestige::kChainDepth);
  EXPECT_TRUE(soldOut->touchListener()->isSwallowTouches());
  EXPECT_FALSE(playarea_->isScheduled("UpdateValue"));
  int running = 0;
  visit(*playarea_,
        [&](engine::Node& node) { running += static_cast<int>(node.getNumberOfRunningActions()); });
  EXPECT_EQ(running, 0);

  engine::Node* thumb = findContent(*playarea_, "BP_Thumb_6.png");
  ASSERT_NE(thumb, nullptr);
  tapNode(*thumb);
  advance(0.5);
  EXPECT_EQ(find<Profile>(*playarea_), nullptr);
  EXPECT_NE(findContent(*playarea_, "BP_Thumb_6.png"), nullptr);
}

struct RoadRow {
  const char* name;
  Road road;
  double diamondsAfter;
  float profitAfter;
  double heldAfter;
};

class RoadTest : public ChainTest, public testing::WithParamInterface<RoadRow> {};

// 840 received against 420 held; the video road adds 168 (a fifth of 840) before the sale: F = 1008 / 840
// + 1.
TEST_P(RoadTest, EachRoadSellsOnceAndResetsTheRun) {
  const RoadRow& row = GetParam();
  prepareSale(150);
  engine::store().setDouble("GameTotalCoin", 5000);
  setBoosterLevel(0, 3);
  ASSERT_TRUE(takeRoad(row.road));
  if (row.road != Road::Free) {
    EXPECT_EQ(getTotalDiamond(), 50);
    EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::Paid);
  }
  advance(row.road == Road::Free ? 0.3 : 2.2);
  ASSERT_NE(find<SoldOut>(*runningScene()), nullptr);
  EXPECT_EQ(getContractSignNumber(), 1);
  advance(6.15 + 0.1);
  EXPECT_EQ(getContractSignNumber(), 1);
  EXPECT_FLOAT_EQ(getProfit(), row.profitAfter);
  EXPECT_EQ(getTotalCurrentPrestige(), row.heldAfter);
  EXPECT_EQ(getTotalReceivePrestige(), 0);
  EXPECT_EQ(getTotalDiamond(), row.diamondsAfter);
  EXPECT_EQ(getTotalCoin(), 100);
  // The shop's permanent boosters are back at level 0 and the floors at their starting rewards, scaled.
  EXPECT_EQ(getBoosterLevel(0), 0);
  EXPECT_DOUBLE_EQ(getPerItemFloorRewardPrize(0), 2 * static_cast<double>(row.profitAfter));
  EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::None);
  EXPECT_NE(runningPlayScreen(), nullptr);
  // Each screen on the road reported its view once.
  const std::vector<std::string> screens =
      row.road == Road::Free
          ? std::vector<std::string>{"Profile", "AgreementPopup", "SoldOut"}
          : std::vector<std::string>{"Profile", "AgreementPopup", "RiseToFameDiamond", "SoldOut"};
  for (const std::string& screen : screens) {
    EXPECT_EQ(screenViews("Hollowmere : " + screen), 1) << screen;
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadTest,
                         testing::Values(RoadRow{"GetMorePrestige", Road::Free, 150, 2.0f, 1260},
                                         RoadRow{"ResetNow", Road::ResetNow, 50, 2.0f, 1260},
                                         RoadRow{"Video", Road::Video, 50,
                                                 static_cast<float>(1008.0 / 840 + 1), 1428}),
                         testing_support::rowName);

struct DelayRow {
  const char* name;
  Road road;
  double seconds;
};

class SoldOutDelayTest : public ChainTest, public testing::WithParamInterface<DelayRow> {};

// The sold-out screen comes 0.3 s after "Get more prestige", 2.2 s after "Reset Now" or the reward.
TEST_P(SoldOutDelayTest, ComesExactlyAfterItsRoadsDelay) {
  const DelayRow& row = GetParam();
  prepareSale(150);
  ASSERT_TRUE(takeRoad(row.road));
  advanceToJustBefore(row.seconds);
  EXPECT_EQ(find<SoldOut>(*runningScene()), nullptr);
  EXPECT_EQ(getContractSignNumber(), 0);
  stepFrames(1);
  EXPECT_NE(find<SoldOut>(*runningScene()), nullptr);
  EXPECT_EQ(getContractSignNumber(), 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, SoldOutDelayTest,
                         testing::Values(DelayRow{"GetMorePrestige", Road::Free, 0.3},
                                         DelayRow{"ResetNow", Road::ResetNow, 2.2},
                                         DelayRow{"Video", Road::Video, 2.2}),
                         testing_support::rowName);

// A second tap once the first has committed, and a reward that arrives after "Reset Now", pay nothing.
TEST_F(ChainTest, OfferSellsOnceWhateverIsTappedOrPaidAfterItsFirstRoad) {
  prepareSale(500);
  RiseToFameDiamond* offer = openOffer(500);
  ASSERT_NE(offer, nullptr);
  const RiseToFameDiamondProbe probe(*offer);
  tapNode(*probe.videoButton());
  advance(0.5);
  ASSERT_TRUE(probe.isPolling());
  tapNode(*probe.resetButton());
  EXPECT_EQ(getTotalDiamond(), 400);
  EXPECT_FALSE(probe.isPolling());
  advance(0.5);
  tapNode(*probe.resetButton());
  tapNode(*probe.videoButton());
  tapNode(*probe.closeButton());
  bridge::grantPendingReward();
  advance(1.0);
  EXPECT_EQ(getTotalDiamond(), 400);
  EXPECT_EQ(getTotalReceivePrestige(), 840);
  EXPECT_NE(find<RiseToFameDiamond>(*playarea_), nullptr);
  advance(1.0);
  EXPECT_EQ(count<SoldOut>(*runningScene()), 1);
  advance(6.5);
  EXPECT_EQ(getContractSignNumber(), 1);
  EXPECT_EQ(getTotalDiamond(), 400);
  EXPECT_EQ(getTotalCurrentPrestige(), 1260);
}

// Diamonds spent elsewhere while the offer stands: the charge tests them again, before the sale is
// claimed, and the not-enough popup opens on the offer instead.
struct RetestRow {
  const char* name;
  bool video;
  double leftAtTheTap;
  bool sells;
};

class OfferRetestTest : public ChainTest, public testing::WithParamInterface<RetestRow> {};

TEST_P(OfferRetestTest, TheChargeTestsTheDiamondsAgain) {
  const RetestRow& row = GetParam();
  prepareSale(500);
  RiseToFameDiamond* offer = openOffer(500);
  ASSERT_NE(offer, nullptr);
  const RiseToFameDiamondProbe probe(*offer);
  if (row.video) {
    tapNode(*probe.videoButton());
    advance(0.5);
    engine::store().setDouble("GameTotalDiamond", row.leftAtTheTap);
    bridge::grantPendingReward();
    stepFrames(1);
  } else {
    engine::store().setDouble("GameTotalDiamond", row.leftAtTheTap);
    tapNode(*probe.resetButton());
  }
  EXPECT_EQ(probe.isCommitted(), row.sells);
  EXPECT_EQ(getTotalDiamond(), row.sells ? row.leftAtTheTap - 100 : row.leftAtTheTap);
  EXPECT_EQ(getPrestigeSaleStage(), row.sells ? PrestigeSaleStage::Paid : PrestigeSaleStage::None);
  EXPECT_EQ(prestige::isPrestigeSalePending(), row.sells);
  EXPECT_FALSE(engine::store().getBool("RiseToFameAd"));
  EXPECT_FALSE(probe.isPolling());
  InsufficientPopup* notEnough = find<InsufficientPopup>(*offer);
  ASSERT_EQ(notEnough != nullptr, !row.sells);
  if (notEnough != nullptr) {
    EXPECT_EQ(InsufficientPopupProbe(*notEnough).variant(), InsufficientPopup::Variant::Diamond);
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, OfferRetestTest,
                         testing::Values(RetestRow{"ResetNowWithAHundred", false, 100, true},
                                         RetestRow{"ResetNowJustShort", false, 99.9, false},
                                         RetestRow{"ResetNowWithNone", false, 0, false},
                                         RetestRow{"VideoWithAHundred", true, 100, true},
                                         RetestRow{"VideoJustShort", true, 99.9, false}),
                         testing_support::rowName);

// The video's reward flag is consumed in the charge's unit: the frame that sees the reward saves once.
TEST_F(ChainTest, TheVideoRoadSavesItsRewardWithItsChargeInOneTransaction) {
  prepareSale(500);
  RiseToFameDiamond* offer = openOffer(500);
  ASSERT_NE(offer, nullptr);
  const RiseToFameDiamondProbe probe(*offer);
  tapNode(*probe.videoButton());
  advance(0.5);
  bridge::grantPendingReward();
  const std::uint64_t before = engine::store().commitCount();
  stepFrames(1);
  ASSERT_TRUE(probe.isCommitted());
  EXPECT_EQ(engine::store().commitCount() - before, 1u);
  const std::string path = engine::store().path();
  engine::store().close();
  ASSERT_TRUE(engine::store().open(path));
  EXPECT_FALSE(engine::store().getBool("RiseToFameAd"));
  EXPECT_EQ(getTotalDiamond(), 400);
  EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::Paid);
}

// A video asked for just before the close would play for an offer that is gone.
TEST_F(ChainTest, ClosingOfferStartsNoVideo) {
  prepareSale(150);
  RiseToFameDiamond* offer = openOffer(150);
  ASSERT_NE(offer, nullptr);
  const RiseToFameDiamondProbe probe(*offer);
  tapNode(*probe.videoButton());
  advance(0.2);
  tapNode(*probe.closeButton());
  advance(0.5);
  EXPECT_EQ(find<RiseToFameDiamond>(*playarea_), nullptr);
  EXPECT_EQ(javaCallCount("showVideoAd"), 0);
}

TEST_F(ChainTest, ClosedOfferSpendsNothingAndStopsWaitingForItsVideo) {
  prepareSale(150);
  RiseToFameDiamond* offer = openOffer(150);
  ASSERT_NE(offer, nullptr);
  const RiseToFameDiamondProbe probe(*offer);
  tapNode(*probe.videoButton());
  advance(0.5);
  tapNode(*probe.closeButton());
  advanceToJustBefore(0.4);
  EXPECT_NE(find<RiseToFameDiamond>(*playarea_), nullptr);
  stepFrames(1);
  EXPECT_EQ(find<RiseToFameDiamond>(*playarea_), nullptr);
  bridge::grantPendingReward();
  advance(3.0);
  EXPECT_EQ(getTotalDiamond(), 150);
  EXPECT_EQ(getContractSignNumber(), 0);
  EXPECT_EQ(find<SoldOut>(*runningScene()), nullptr);
}

// A sold-out screen for a contract already booked books nothing more.
TEST_F(ChainTest, SecondSoldOutForABookedContractBooksNothing) {
  prepareSale();
  ASSERT_NE(buildPlayarea(), nullptr);
  scene_->addChild(SoldOut::create(), prestige::kChainDepth);
  const engine::Ref<SoldOut> second = SoldOut::create();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SoldOutProbe(*second).bookedFactor(), 0);
  EXPECT_EQ(getContractSignNumber(), 1);
  EXPECT_FLOAT_EQ(getProfit(), 2.0f);
}

}  // namespace
