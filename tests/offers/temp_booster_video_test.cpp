// The temporary-booster offer: the booster shown per index and the booster started by the video.
#include "offers/temp_booster_video.h"

#include "offers_fixture.h"
#include "support/row_name.h"

namespace offers_test {
namespace {

// Opens the offer popup for one booster index on a built play screen and plays its video. A
// granted video raises "TempBooster"; the popup's poll clears it and stamps the booster's slot
// straight away, then 0.5 s later the popup closes and hands the booster to the play screen, which
// starts it 2 s after that. The tests stop the clock between these steps to see what is stored,
// what a reopened save still holds, and which taps count. The popup's index is also the slot
// number.
class TempBoosterTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    ASSERT_NE(buildWorld(), nullptr);
  }
  TempBoosterVideo* open(int index) {
    return dynamic_cast<TempBoosterVideo*>(
        addPopup(PlayareaPopup::TempBoosterVideo, Playarea::kPopupDepth, TAGPopup, index));
  }
  static bool boosterSlotRunning(int k) { return flag(engine::strprintf("isTimerShow_%d", k)); }
};

struct BoosterCase {
  const char* name;
  int index;
  const char* title;
  const char* description;
};

class TempBoosterIndexTest : public TempBoosterTest, public testing::WithParamInterface<BoosterCase> {};

TEST_P(TempBoosterIndexTest, ShowsTheBoosterAndAGrantedVideoStartsIt) {
  const BoosterCase& c = GetParam();
  TempBoosterVideo* popup = open(c.index);
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(findContent(*popup, engine::strprintf("Booster_BigThumb_%d.png", c.index)), nullptr);
  EXPECT_NE(findLabel(*popup, c.title), nullptr);
  EXPECT_NE(findLabel(*popup, c.description), nullptr);
  EXPECT_EQ(popup->getPosition(), engine::Vec2(20, 100));
  advance(0.5);
  tapContent(*popup, "TBV_VideoBTN.png");
  // The flag is already down before the video answers, so the test also waits for the pending key
  // to empty; together they mean the reward came and was consumed. A wait that never succeeds
  // returns -1 and fails here.
  ASSERT_GT(framesUntil([] { return !flag("TempBooster") && bridge::pendingRewardKey().empty(); }, 120), 0);
  // The booster starts on the play screen 0.5 s after the reward; the start restamps its slot 2 s after that.
  advance(0.45);
  // The popup is still up at 0.45 s and gone at 0.55 s, which brackets the 0.5 s hand-over.
  EXPECT_EQ(popupOf("TempBoosterVideo"), popup);
  advance(0.1);
  EXPECT_EQ(popupOf("TempBoosterVideo"), nullptr);
  advance(2.1);
  EXPECT_TRUE(boosterSlotRunning(c.index));
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, TempBoosterIndexTest,
    testing::Values(BoosterCase{"SpeedUp", 0, "Speed Up", "Super Fast Mode For 1 Minutes"},
                    BoosterCase{"Discount", 1, "Discount", "30% Decrease In All Store Upgrade Value For 1 Minutes"},
                    BoosterCase{"Doubling", 2, "Doubling", "2 X Profit For 1 Minute"},
                    BoosterCase{"TimeTravel", 3, "Time Travel", "Time Travel For 10 Minutes"}),
    testing_support::rowName);

// A kill between the reward and the booster's start (2.5 s later) keeps the booster: its slot was
// stamped with the reward, and a time travel is free to open for it.
TEST_P(TempBoosterIndexTest, AKillBeforeTheStartKeepsTheBooster) {
  const BoosterCase& c = GetParam();
  // Set and flushed beforehand so that it survives the reopen. Only a reward for index 3 may clear
  // it, which the check on this flag below relies on.
  engine::store().setBool("isTimeTravelBoosterOpened", true);
  engine::store().flush();
  TempBoosterVideo* popup = open(c.index);
  ASSERT_NE(popup, nullptr);
  advance(0.5);
  tapContent(*popup, "TBV_VideoBTN.png");
  ASSERT_GT(framesUntil([] { return !flag("TempBooster") && bridge::pendingRewardKey().empty(); }, 120), 0);
  // Stops short of the 0.5 s hand-over, so the play screen has not been given the booster yet and
  // only the stamped slot can bring it back.
  advance(0.4);
  reopenSave();
  EXPECT_TRUE(boosterSlotRunning(c.index));
  EXPECT_FALSE(flag("TempBooster"));
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(c.index), 0);
  EXPECT_EQ(flag("isTimeTravelBoosterOpened"), c.index != 3);
  // The next start's play screen takes the booster up.
  ASSERT_NE(buildPlayarea(), nullptr);
  // Time travel comes back as a popup after a delay, while the other boosters are already marked
  // as running once the screen is built.
  if (c.index == 3) {
    advance(2.1);
    EXPECT_NE(popupOf("TimeTravel"), nullptr);
  } else {
    EXPECT_TRUE(flag(engine::strprintf("setTemporaryBooster%d", c.index)));
  }
}

// Off the play screen the reward grants nothing: no slot stamped, no running flag, the time travel kept
// closed; the popup still goes 0.5 s after the reward.
TEST_P(TempBoosterIndexTest, OffThePlayScreenTheRewardGrantsNothing) {
  const BoosterCase& c = GetParam();
  engine::store().setBool("isTimeTravelBoosterOpened", true);
  engine::store().flush();
  const engine::Ref<engine::Node> host = engine::Layer::create();
  scene_->addChild(host, 1);
  const engine::Ref<engine::Node> made = makePlayareaPopup(PlayareaPopup::TempBoosterVideo);
  ASSERT_NE(made, nullptr);
  host->addChild(made, Playarea::kPopupDepth, TAGPopup);
  configurePlayareaPopup(PlayareaPopup::TempBoosterVideo, *made, c.index);
  advance(0.5);
  tapContent(*made, "TBV_VideoBTN.png");
  ASSERT_GT(framesUntil([] { return !flag("TempBooster") && bridge::pendingRewardKey().empty(); }, 120), 0);
  EXPECT_EQ(logCount("TempBoosterVideo: not on the play screen"), 1);
  advance(0.6);
  EXPECT_EQ(made->getParent(), nullptr);
  advance(2.1);
  reopenSave();
  EXPECT_FALSE(boosterSlotRunning(c.index));
  EXPECT_TRUE(flag("isTimeTravelBoosterOpened"));
  EXPECT_FALSE(flag(engine::strprintf("setTemporaryBooster%d", c.index)));
}

TEST_F(TempBoosterTest, FailedVideoStartsNothing) {
  answerVideos(bridge::VideoAnswer::Fail);
  TempBoosterVideo* popup = open(2);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "TBV_VideoBTN.png");
  // Longer than the 1 s answer and the 2.5 s start together, so a booster started by mistake would
  // be visible by now.
  advance(6);
  EXPECT_FALSE(boosterSlotRunning(2));
  EXPECT_EQ(popupOf("TempBoosterVideo"), popup);
}

TEST_F(TempBoosterTest, RewardArrivingAfterTheCloseStartsNothing) {
  answerVideos(bridge::VideoAnswer::Grant, 3);
  TempBoosterVideo* popup = open(1);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "TBV_VideoBTN.png");
  // Waits out the tap lock that follows the video button, or the close tap would be swallowed. The
  // close still comes well before the answer at 3 s.
  advance(1.1);
  tapContent(*popup, "PopupCloseBTN.png");
  advance(0.4);
  EXPECT_EQ(popupOf("TempBoosterVideo"), nullptr);
  advance(6);
  EXPECT_FALSE(boosterSlotRunning(1));
  // The reward did arrive, but with the popup gone nothing consumed it, so its flag stays up.
  EXPECT_TRUE(flag("TempBooster"));
}

TEST_F(TempBoosterTest, TapsDuringTheVideoLockAreIgnored) {
  // Without an answer, a popup that disappears can only have been closed by the tap.
  answerVideos(bridge::VideoAnswer::Never);
  TempBoosterVideo* popup = open(0);
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "TBV_VideoBTN.png");
  advance(0.5);
  tapContent(*popup, "PopupCloseBTN.png");
  advance(1);
  EXPECT_EQ(popupOf("TempBoosterVideo"), popup);
}

struct OutsideCase {
  const char* name;
  int index;
  const char* logged;
};

class TempBoosterOutsideTest : public TempBoosterTest, public testing::WithParamInterface<OutsideCase> {};

// The triple profit is a booster the video does not offer; the other numbers name no booster at all.
TEST_P(TempBoosterOutsideTest, AnIndexOutsideTheFourBoostersLogsAndOffersNothing) {
  TempBoosterVideo* popup = open(GetParam().index);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(logCount(GetParam().logged), 1);
  tapContent(*popup, "TBV_VideoBTN.png");
  advance(3);
  EXPECT_EQ(javaCallCount("showVideoAd"), 0);
}

INSTANTIATE_TEST_SUITE_P(Boosters, TempBoosterOutsideTest,
                         testing::Values(OutsideCase{"TripleProfit", 4, "TempBoosterVideo: no booster 4"},
                                         OutsideCase{"PastTheKinds", 5, "TempBoosterVideo: booster 5 names no kind"},
                                         OutsideCase{"Negative", -1, "TempBoosterVideo: booster -1 names no kind"}),
                         testing_support::rowName);

}  // namespace
}  // namespace offers_test
