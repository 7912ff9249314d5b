// The shared offer protocol: a reward pays once, only after this offer's request, never after it closed.
#include "offers/rewarded_offer.h"

#include "engine/sprite.h"
#include "offers_fixture.h"
#include "state/missions.h"

namespace offers_test {
namespace {

constexpr std::string_view kKey = "ATMDoubleRewards";

class RewardedOfferTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    scene_ = engine::Scene::create();
    director().runWithScene(scene_);
    host_ = engine::Layer::create();
    scene_->addChild(host_);
    director().stepFrame();
  }

  // The callback keeps a reference to paid, so the counter must outlive the frames stepped while
  // the request is open.
  void requestOn(RewardedOffer& offer, engine::Node& host, int& paid) {
    offer.request(host, [&paid] { ++paid; });
  }

  engine::Ref<engine::Layer> host_;
};

TEST_F(RewardedOfferTest, GrantedVideoPaysOnceConsumesTheFlagAndStopsPolling) {
  RewardedOffer offer(kKey);
  int paid = 0;
  requestOn(offer, *host_, paid);
  EXPECT_EQ(engine::store().getString("TempItem"), kKey);
  EXPECT_TRUE(host_->isScheduled(RewardedOffer::kPollKey));
  // The answer is due at 1 s: 0.9 s falls just short of it, and 1.1 s leaves time for the poll
  // that sees the flag.
  advance(0.9);
  EXPECT_EQ(paid, 0);
  advance(0.2);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(offer.isPaid());
  EXPECT_FALSE(flag(kKey));
  EXPECT_FALSE(host_->isScheduled(RewardedOffer::kPollKey));
  // A second reward for the same flag (another video) does not pay this offer again.
  offer.request(*host_, [&paid] { ++paid; });
  // Raised by hand, so the outcome does not hinge on whether a paid offer asks for another video.
  engine::store().setBool(kKey, true);
  advance(2);
  EXPECT_EQ(paid, 1);
}

TEST_F(RewardedOfferTest, FailedVideoPaysNothingAndKeepsPolling) {
  answerVideos(bridge::VideoAnswer::Fail);
  RewardedOffer offer(kKey);
  int paid = 0;
  requestOn(offer, *host_, paid);
  advance(5);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(offer.isWaiting());
  EXPECT_TRUE(host_->isScheduled(RewardedOffer::kPollKey));
}

TEST_F(RewardedOfferTest, FramesThatFindNoRewardLeaveOtherWritesPendingForTheirFlush) {
  answerVideos(bridge::VideoAnswer::Fail);
  RewardedOffer offer(kKey);
  int paid = 0;
  requestOn(offer, *host_, paid);
  // Written without a flush. Had a polling frame committed the store, this key would survive the
  // reopening below.
  engine::store().setInteger("LeftForTheNextFlush", 7);
  advance(1);
  ASSERT_TRUE(offer.isWaiting());
  reopenSave();
  EXPECT_FALSE(engine::store().hasKey("LeftForTheNextFlush"));
}

TEST_F(RewardedOfferTest, LateRewardAfterCloseOrRemovalPaysNothingAndStaysInItsFlag) {
  answerVideos(bridge::VideoAnswer::Grant, 3);
  RewardedOffer closed(kKey);
  int paid = 0;
  requestOn(closed, *host_, paid);
  advance(1);
  closed.close();
  EXPECT_FALSE(host_->isScheduled(RewardedOffer::kPollKey));
  advance(3);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(flag(kKey));

  // The host leaving the scene takes the poll with it.
  auto other = engine::Layer::create();
  scene_->addChild(other);
  auto removed = std::make_unique<RewardedOffer>(kKey);
  // The request clears the flag left by the first half, so the last check sees the reward of this
  // second video.
  requestOn(*removed, *other, paid);
  advance(1);
  other->removeFromParent();
  advance(3);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(flag(kKey));
}

TEST_F(RewardedOfferTest, FlagLeftFromAnEarlierVideoDoesNotPayANewRequest) {
  engine::store().setBool(kKey, true);
  // No answer comes, so only the stale flag could pay.
  answerVideos(bridge::VideoAnswer::Never);
  RewardedOffer offer(kKey);
  int paid = 0;
  requestOn(offer, *host_, paid);
  advance(2);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(flag(kKey));
}

TEST_F(RewardedOfferTest, ALaterRequestOfTheSameFlagTakesTheRewardOver) {
  auto second = engine::Layer::create();
  scene_->addChild(second);
  RewardedOffer first(kKey);
  RewardedOffer later(kKey);
  int firstPaid = 0;
  int laterPaid = 0;
  requestOn(first, *host_, firstPaid);
  advance(0.5);
  // 0.5 s is less than the 1 s answer delay, so the first request is still open when the second
  // takes the key.
  requestOn(later, *second, laterPaid);
  advance(3);
  EXPECT_EQ(firstPaid, 0);
  EXPECT_EQ(laterPaid, 1);
  EXPECT_FALSE(host_->isScheduled(RewardedOffer::kPollKey));
}

TEST_F(RewardedOfferTest, SecondTapReplacesTheFirstRequestAndPaysOnce) {
  RewardedOffer offer(kKey);
  int firstPaid = 0;
  int secondPaid = 0;
  requestOn(offer, *host_, firstPaid);
  advance(0.5);
  requestOn(offer, *host_, secondPaid);
  advance(3);
  EXPECT_EQ(firstPaid, 0);
  EXPECT_EQ(secondPaid, 1);
}

TEST_F(RewardedOfferTest, ClosedOfferRefusesNewRequests) {
  RewardedOffer offer(kKey);
  offer.close();
  int paid = 0;
  requestOn(offer, *host_, paid);
  // Refused before the Java part is reached, so no video is shown that could not pay.
  EXPECT_EQ(javaCallCount("showVideoAd"), 0);
  advance(2);
  EXPECT_EQ(paid, 0);
}

TEST_F(RewardedOfferTest, ThePollThatSeesTheRewardCountsOneWatchVideoStep) {
  engine::store().setInteger("setMissionCurrent_Category", 3);
  engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 2);
  RewardedOffer offer(kKey);
  int paid = 0;
  requestOn(offer, *host_, paid);
  advance(3);
  // One video of two is 50 %; the further frames in the 3 s add nothing.
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::WatchVideos), 50);
}

}  // namespace
}  // namespace offers_test
