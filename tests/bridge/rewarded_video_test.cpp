// The rewarded-video protocol: a reward pays only the pending request's flag, once.
#include "bridge/rewarded_video.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/demo_class.h"
#include "bridge/entry_points.h"
#include "bridge/reward_flags.h"
#include "bridge_fixture.h"
#include "state/missions.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

// Plays the request and reward protocol by hand: showVideoAd() opens a request for one flag, and
// getReward() or videoFailCallback() ends it. The outcome is read from the store's reward flags
// and from the log. A request lives in two places, the pending key and the stored "TempItem", and
// a reward is refused when nothing is pending or when "TempItem" no longer holds a known flag
// name. No frame is stepped in these tests, so requests, rewards and polls must take effect within
// the call.
class RewardedVideoTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    // Answers come from the test's own entry-point calls.
    standIn_->setVideoAnswer(bridge::VideoAnswer::Never);
  }

  // The reward flags that read true.
  static std::vector<std::string> grantedFlags() {
    // The result follows the order of kRewardFlags, not the order of granting, which matters for a
    // row that expects more than one flag.
    std::vector<std::string> granted;
    for (std::string_view key : bridge::kRewardFlags) {
      if (engine::store().getBool(key)) granted.emplace_back(key);
    }
    return granted;
  }
};

struct RewardCase {
  const char* name;
  std::function<void()> steps;
  // The complete list of flags that may read true afterwards, so paying a wrong flag in addition
  // to the right one also fails.
  std::vector<std::string> granted;
  // A log line must name why a reward was refused.
  bool refused;
};

class RewardRuleTest : public RewardedVideoTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardRuleTest, PaysOnlyThePendingRequest) {
  GetParam().steps();
  EXPECT_EQ(grantedFlags(), GetParam().granted);
  // Works in both directions: a refused row needs at least one such line, and a paid row must have
  // none.
  EXPECT_EQ(countLogLines({"bridge: reward", "ignored"}) > 0, GetParam().refused);
  // A refused name is never written as a key.
  EXPECT_FALSE(engine::store().hasKey(""));
  EXPECT_FALSE(engine::store().hasKey("GameTotalDiamond"));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RewardRuleTest,
    testing::Values(RewardCase{"GrantedWhilePending",
                               [] {
                                 demoClass::showVideoAd("ATMDoubleRewards");
                                 bridge::getReward();
                               },
                               {"ATMDoubleRewards"},
                               false},
                    RewardCase{"NothingRequested", [] { bridge::getReward(); }, {}, true},
                    RewardCase{"DuplicateAfterConsumed",
                               [] {
                                 demoClass::showVideoAd("ATMDoubleRewards");
                                 bridge::getReward();
                                 // Clearing the flag makes a second payment visible; left true, it
                                 // would look the same whether or not the duplicate paid.
                                 engine::store().setBool("ATMDoubleRewards", false);
                                 bridge::getReward();
                               },
                               {},
                               true},
                    RewardCase{"LaterRequestTakesTheReward",
                               [] {
                                 demoClass::showVideoAd("ATMDoubleRewards");
                                 // The second request replaces the first, so the single reward
                                 // goes to "OneMoreSpin" and "ATMDoubleRewards" gets nothing.
                                 demoClass::showVideoAd("OneMoreSpin");
                                 bridge::getReward();
                               },
                               {"OneMoreSpin"},
                               false},
                    RewardCase{"AfterFailure",
                               [] {
                                 demoClass::showVideoAd("TempBooster");
                                 // A failure ends the request, so the reward that follows finds
                                 // nothing pending.
                                 bridge::videoFailCallback();
                                 bridge::getReward();
                               },
                               {},
                               true},
                    RewardCase{"LateRewardBeforeNewRequestDoesNotPayIt",
                               [] {
                                 demoClass::showVideoAd("WelcomeBackVideo2X");
                                 bridge::getReward();
                                 // The reward above has already set this flag, and the new request
                                 // for the same key clears it again. That is why the row expects
                                 // no granted flag and yet no refusal: the earlier payment does
                                 // not count for the new request.
                                 demoClass::showVideoAd("WelcomeBackVideo2X");
                               },
                               {},
                               false},
                    RewardCase{"EmptyTempItem",
                               [] {
                                 demoClass::showVideoAd("item1");
                                 // The request is still pending here; only its stored name is
                                 // blanked, and that alone must stop the payment.
                                 engine::store().setString("TempItem", "");
                                 bridge::getReward();
                               },
                               {},
                               true},
                    RewardCase{"UnknownTempItem",
                               [] {
                                 demoClass::showVideoAd("item1");
                                 // A name outside the reward flags must not be written, or the
                                 // reward would store a flag under an unrelated key.
                                 engine::store().setString("TempItem", "GameTotalDiamond");
                                 bridge::getReward();
                               },
                               {},
                               true}),
    testing_support::rowName);

TEST_F(RewardedVideoTest, RequestStoresTheKeyAndAsksTheJavaPart) {
  demoClass::showVideoAd("RiseToFameAd");
  EXPECT_EQ(engine::store().getString("TempItem"), "RiseToFameAd");
  EXPECT_EQ(bridge::pendingRewardKey(), "RiseToFameAd");
  EXPECT_EQ(bridge::javaCalls(), (std::vector<bridge::JavaCall>{{"showVideoAd", {}}}));
}

TEST_F(RewardedVideoTest, UnknownKeyRequestsNothing) {
  // A valid older name is stored first, so a rejected request that overwrote or cleared it would
  // be noticed.
  engine::store().setString("TempItem", "ATMDoubleRewards");
  // Keys are case-sensitive: this one differs from "ATMDoubleRewards" only in its capitals.
  demoClass::showVideoAd("atmdoublerewards");
  demoClass::showVideoAd("");
  EXPECT_TRUE(bridge::javaCalls().empty());
  EXPECT_EQ(engine::store().getString("TempItem"), "ATMDoubleRewards");
  EXPECT_EQ(bridge::pendingRewardKey(), "");
  // One line for each of the two rejected requests, the empty key included.
  EXPECT_EQ(countLogLines({"unknown reward key"}), 2);
}

// The request and the reward are flushed: they survive the store being closed without a flush.
TEST_F(RewardedVideoTest, RequestAndRewardAreDurable) {
  testing_support::TempDir dir;
  const std::string path = dir.file("save.db");
  ASSERT_TRUE(engine::store().open(path));
  // The flag is true on disk before the request, so reading false after the reopen proves that the
  // request cleared it and flushed the change.
  engine::store().setBool("ContestEntryVideo", true);
  engine::store().flush();

  demoClass::showVideoAd("ContestEntryVideo");
  // Opening the file again discards unflushed changes, so the next two checks read only what
  // reached the disk.
  ASSERT_TRUE(engine::store().open(path));
  EXPECT_EQ(engine::store().getString("TempItem"), "ContestEntryVideo");
  EXPECT_FALSE(flag("ContestEntryVideo"));

  // The request is still pending after the reopen, so the reward can be paid without asking again.
  bridge::getReward();
  ASSERT_TRUE(engine::store().open(path));
  EXPECT_TRUE(flag("ContestEntryVideo"));
}

// A watch-video mission of 2 videos: each poll that finds the reward adds 50 percent.
TEST_F(RewardedVideoTest, PollCountsOneMissionStepPerTrueReading) {
  engine::store().setInteger("setMissionCurrent_Category", 3);
  // The target of 2 makes each counted poll worth 100 / 2 = 50 percent.
  engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 2);

  // A poll that reads false must leave the progress at zero.
  EXPECT_FALSE(demoClass::isItemUnlock("ATMDoubleRewards"));
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::WatchVideos), 0.0f);

  demoClass::showVideoAd("ATMDoubleRewards");
  bridge::getReward();
  EXPECT_TRUE(demoClass::isItemUnlock("ATMDoubleRewards"));
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::WatchVideos), 50.0f);
  // Polling is not a plain read: with the flag still true, a second poll counts another step
  // without a new reward, 50 + 50 = 100. A caller that wants one step per video has to clear the
  // flag before it polls again.
  EXPECT_TRUE(demoClass::isItemUnlock("ATMDoubleRewards"));
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::WatchVideos), 100.0f);

  // The offer clears the flag in the frame it pays; the poll then reads false and counts nothing.
  engine::store().setBool("ATMDoubleRewards", false);
  EXPECT_FALSE(demoClass::isItemUnlock("ATMDoubleRewards"));
  EXPECT_FLOAT_EQ(getMissionProgress(MissionCategory::WatchVideos), 100.0f);
}

}  // namespace
