// The goals' pay roads (a comment judged, the row that ends a round, a round found ended at opening, a
// contest entry, a won round's prize, the next round): each is one commit through its named write steps,
// and a process killed at any of them keeps all of it or none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comment_section_probe.h"
#include "contest_fixture.h"
#include "engine/resources.h"
#include "engine/store.h"
#include "engine/text.h"
#include "goals/comment_section.h"
#include "state/pay_road.h"
#include "support/row_name.h"

namespace contest_test {
namespace {

constexpr float kParked = CommentSection::kParkedY;
constexpr int kRoundSlot = CommentSection::kRoundTimerSlot;

class PayRoadsTest : public ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    // The real picture sizes: the inbox's rows are clipped to its panel's stencil.
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
    for (int sheet = 0; sheet < 6; ++sheet) {
      engine::SpriteFrameCache::instance().addSpriteFramesWithFile(engine::strprintf("Parcelworks-%d.plist", sheet));
    }
    engine::store().setBool("isFirstTimeCommentSectionHint", true);
    engine::store().setBool("IsCommentSectionAvailable", true);
    // The round pause ran out long ago: the rows show, and a restarted pause is told from it.
    SaveTimeForBooster(kRoundSlot);
    clock_->advanceSeconds(5000);
    ASSERT_NE(buildPlayarea(), nullptr);
  }

 public:
  using ContestTest::advance;
  using ContestTest::stepFrames;
  using ContestTest::tap;

  CommentSection* openInbox() {
    tap(picture("TP_Comment.png"));
    advance(2.1);
    return childOfPlayarea<CommentSection>();
  }
  using ContestTest::openContest;
  using ContestTest::openEntry;
  using ContestTest::pressEnter;
  using ContestTest::result;
  using ContestTest::findNamed;
  using ContestTest::runToStart;
};

using Road = state_test::PayRoad<PayRoadsTest>;

void expectOffsets(const std::vector<float>& want) {
  for (int i = 0; i < CommentSection::kRows; ++i) EXPECT_FLOAT_EQ(getCommentLayerPosiY(i), want[i]) << "row " << i;
}

// Rows 0 to 3 of round 0 judged and gone; row 4 (nasty) moved up four places.
void fourRowsJudged() {
  for (int i = 0; i < 4; ++i) setCommentLayerPosiY(i, kParked);
  setCommentLayerPosiY(4, 4 * CommentSection::kRowHeight);
}

// The round after the fifth row: the next round, its rows back in place, the pause just restarted.
void expectRoundEnded(bool ended) {
  EXPECT_EQ(GetWhichCommentShow(), ended ? 1 : 0);
  expectOffsets(ended ? std::vector<float>(5, 0) : std::vector<float>(5, kParked));
  if (ended) {
    EXPECT_LT(getSavedTimeINTotalSecForBooster(kRoundSlot), 10);
  } else {
    EXPECT_GE(getSavedTimeINTotalSecForBooster(kRoundSlot), 5000);
  }
}

const std::vector<std::string> kRoundSteps = {"comment-round:advanced", "comment-round:timed"};

// A fresh install's 20 diamonds; coins and coupons set by the contest roads.
constexpr double kCoins = 100;
constexpr double kDiamonds = 20;
constexpr double kCoupons = 3;

void setBalances() {
  engine::store().setDouble("GameTotalCoin", kCoins);
  engine::store().setDouble("GameTotalDiamond", kDiamonds);
  engine::store().setDouble("GameTotalCupan", kCoupons);
}

const Road kRoads[] = {
    // Round 0, row 1 is nice: its tick counts one right answer and the rows below rise a place.
    {"CommentJudged",
     [](PayRoadsTest& t) -> std::function<void()> {
       CommentSection* inbox = t.openInbox();
       EXPECT_NE(inbox, nullptr);
       return [inbox] { PayRoadsTest::tap(CommentSectionProbe(*inbox).tickButton(1)); };
     },
     {"comment:counted"},
     [](bool paid) {
       EXPECT_EQ(getCommentRightANS(), paid ? 1 : 0);
       const float up = CommentSection::kRowHeight;
       expectOffsets(paid ? std::vector<float>{0, kParked, up, up, up} : std::vector<float>(5, 0));
     }},
    // The fifth row judged (its count saved at the tap); 0.4 s later it leaves and the round ends.
    {"CommentFifthRowLeaves",
     [](PayRoadsTest& t) -> std::function<void()> {
       fourRowsJudged();
       CommentSection* inbox = t.openInbox();
       EXPECT_NE(inbox, nullptr);
       PayRoadsTest::tap(CommentSectionProbe(*inbox).crossButton(4));
       EXPECT_EQ(getCommentRightANS(), 1);
       return [] { PayRoadsTest::advance(0.5); };
     },
     {"comment:moved", "comment-round:advanced", "comment-round:timed"},
     [](bool paid) {
       EXPECT_EQ(getCommentRightANS(), 1);
       expectRoundEnded(paid);
     }},
    // A round whose five rows were saved as judged but whose end was not (the app stopped between).
    {"CommentRoundEndedAtOpening",
     [](PayRoadsTest& t) -> std::function<void()> {
       for (int i = 0; i < CommentSection::kRows; ++i) setCommentLayerPosiY(i, kParked);
       return [&t] { t.openInbox(); };
     },
     kRoundSteps, expectRoundEnded, false},
    // The last entry of the day: the count goes from 1 to 0 and the hour's cool-down starts with it.
    {"ContestLastEntry",
     [](PayRoadsTest& t) -> std::function<void()> {
       setContestEntryCounter(1);
       EXPECT_NE(t.openEntry(), nullptr);
       return [&t] { t.pressEnter(); };
     },
     {"contest-entry:used"},
     [](bool paid) {
       EXPECT_EQ(getContestEntryCounter(), paid ? 0 : 1);
       EXPECT_EQ(isContestEntryCooldownRunning(), paid);
     }},
    // Round 1 won untouched at 12 s: 4 coins (4 a second, times 1), 8 or 9 diamonds and 1 coupon at once.
    {"ContestWonRoundOne",
     [](PayRoadsTest& t) -> std::function<void()> {
       setBalances();
       t.openContest(1);
       EXPECT_TRUE(t.runToStart());
       PayRoadsTest::stepFrames(719);
       EXPECT_EQ(t.result(), nullptr);
       return [] { PayRoadsTest::stepFrames(1); };
     },
     {"contest-result:coins", "contest-result:diamonds"},
     [](bool paid) {
       EXPECT_EQ(getTotalCoin(), paid ? kCoins + 4 : kCoins);
       const double diamonds = getTotalDiamond() - kDiamonds;
       if (paid) {
         EXPECT_TRUE(diamonds == 8 || diamonds == 9) << diamonds;
       } else {
         EXPECT_EQ(diamonds, 0);
       }
       EXPECT_EQ(getTotalCupan(), paid ? kCoupons + 1 : kCoupons);
     }},
    // The next button of a won round 1: round 2 and its prize, 8 coins, 9 or 10 diamonds and 2 coupons.
    {"ContestNextRound",
     [](PayRoadsTest& t) -> std::function<void()> {
       t.openContest(1);
       EXPECT_TRUE(t.runToStart());
       PayRoadsTest::stepFrames(720);
       ContestResult* result = t.result();
       EXPECT_NE(result, nullptr);
       PayRoadsTest::advance(1.6);
       return [&t, result] {
         PayRoadsTest::tap(t.findNamed(result, "NextRound"));
         PayRoadsTest::advance(0.45);
       };
     },
     {"contest-round:numbered", "contest-round:coins", "contest-round:diamonds"},
     [](bool paid) {
       EXPECT_EQ(getCurrentContestRound(), paid ? 2 : 1);
       EXPECT_EQ(getContestRewadValue(CurrencyKind::Coins), paid ? 8 : 4);
       const double diamonds = getContestRewadValue(CurrencyKind::Diamonds);
       if (paid) {
         EXPECT_TRUE(diamonds == 9 || diamonds == 10) << diamonds;
       } else {
         EXPECT_TRUE(diamonds == 8 || diamonds == 9) << diamonds;
       }
       EXPECT_EQ(getContestRewadValue(CurrencyKind::Coupons), paid ? 2 : 1);
     }},
};

class RoadTest : public PayRoadsTest, public testing::WithParamInterface<Road> {};

TEST_P(RoadTest, PaysInOneCommitThroughItsNamedSteps) { state_test::expectOneCommitThroughItsSteps(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Goals, RoadTest, testing::ValuesIn(kRoads), testing_support::rowName);

class RoadKillTest : public PayRoadsTest, public testing::WithParamInterface<state_test::PayRoadStep<PayRoadsTest>> {};

TEST_P(RoadKillTest, KeepsAllOfThePaymentOrNone) { state_test::expectKilledWholeOrNone(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Goals, RoadKillTest, testing::ValuesIn(state_test::stepsOf(kRoads)),
                         state_test::roadStepName<PayRoadsTest>);

}  // namespace
}  // namespace contest_test
