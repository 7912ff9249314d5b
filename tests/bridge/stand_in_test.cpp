// The in-process Java part: answers after its delay on the virtual clock, in the mode it was given.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "bridge/analytics.h"
#include "bridge/build_settings.h"
#include "bridge/demo_class.h"
#include "bridge/rewarded_video.h"
#include "bridge/stand_in_java_part.h"
#include "bridge_fixture.h"
#include "build_settings/test_build_settings.h"
#include "support/row_name.h"

namespace {

using bridge::VideoAnswer;

// The tests drive the Java part through standIn_, which the fixture shares with the bridge, and
// move time with advance(), so a wait of seconds costs no real time.
class StandInTest : public BridgeTest {};

TEST_F(StandInTest, GrantArrivesAfterTheDelay) {
  demoClass::showVideoAd("MultiplyProfitePopup");
  // The two steps bracket the default delay. Nothing has come after 0.95 s and the grant is there
  // after 1.05 s, so a default outside that span breaks this test and those that advance by 1.1 s.
  advance(0.95);
  EXPECT_FALSE(demoClass::isItemUnlock("MultiplyProfitePopup"));
  advance(0.1);
  EXPECT_TRUE(demoClass::isItemUnlock("MultiplyProfitePopup"));
  EXPECT_EQ(bridge::pendingRewardKey(), "");
}

TEST_F(StandInTest, DelayIsSettable) {
  // The delay is set before the request. The answer is still out at 29.9 s and has come by 30.1 s.
  standIn_->setAnswerDelaySeconds(30);
  demoClass::showVideoAd("TempBooster");
  advance(29.9);
  EXPECT_FALSE(flag("TempBooster"));
  advance(0.2);
  EXPECT_TRUE(flag("TempBooster"));
}

TEST_F(StandInTest, NegativeOrNaNDelayAnswersAtTheNextFrame) {
  // Both values are stored as 0. NaN needs its own care, because each ordered comparison with it
  // is false and a plain "less than zero" check would let it through. Even a delay of 0 does not
  // answer inside showVideoAd; the answer takes a frame.
  for (double delay : {-5.0, std::nan("")}) {
    standIn_->setAnswerDelaySeconds(delay);
    EXPECT_EQ(standIn_->answerDelaySeconds(), 0.0);
    demoClass::showVideoAd("item1");
    stepFrame();
    EXPECT_TRUE(flag("item1")) << delay;
  }
  // Infinity is cut to the upper limit, not to 0, so too long a delay stays long instead of
  // turning into an instant answer.
  standIn_->setAnswerDelaySeconds(std::numeric_limits<double>::infinity());
  EXPECT_EQ(standIn_->answerDelaySeconds(), bridge::StandInJavaPart::kMaxAnswerDelaySeconds);
}

// The answer comes on the clock even while the game is paused, as a video plays over a paused game.
TEST_F(StandInTest, AnswersWhileTheDirectorIsPaused) {
  engine::Director::instance().pause();
  demoClass::showVideoAd("ATMDoubleRewards");
  advance(1.1);
  EXPECT_TRUE(flag("ATMDoubleRewards"));
}

TEST_F(StandInTest, FailEndsTheRequestWithoutReward) {
  standIn_->setVideoAnswer(VideoAnswer::Fail);
  demoClass::showVideoAd("OneMoreSpin");
  // The key is pending from the request until its answer. A failure clears it just as a grant
  // does, but leaves the item's flag unset.
  EXPECT_EQ(bridge::pendingRewardKey(), "OneMoreSpin");
  advance(1.1);
  EXPECT_EQ(bridge::pendingRewardKey(), "");
  EXPECT_FALSE(flag("OneMoreSpin"));
  // A reward reported after the failure is late and pays nothing.
  bridge::getReward();
  EXPECT_FALSE(flag("OneMoreSpin"));
}

TEST_F(StandInTest, NeverLeavesTheRequestPending) {
  standIn_->setVideoAnswer(VideoAnswer::Never);
  demoClass::showVideoAd("WelcomeBackVideo2X");
  // 120 s is far past the default delay of about one second, so a key that is still pending here
  // shows that no timeout has cleared it in that time.
  advance(120);
  EXPECT_FALSE(flag("WelcomeBackVideo2X"));
  EXPECT_EQ(bridge::pendingRewardKey(), "WelcomeBackVideo2X");
}

TEST_F(StandInTest, ModeChangeKeepsTheAnswerAlreadyOnItsWay) {
  demoClass::showVideoAd("item1");
  // The mode is taken when the video is requested, not when the answer falls due. The request
  // above was made in the default mode, so it still grants after this switch to Fail.
  standIn_->setVideoAnswer(VideoAnswer::Fail);
  advance(1.1);
  EXPECT_TRUE(flag("item1"));
}

TEST_F(StandInTest, DestroyedStandInAnswersNothing) {
  demoClass::showVideoAd("item1");
  // Both owners have to let go before the object is destroyed: first the bridge, then the fixture.
  // The answer was due after about 1 s, so advancing by 2 s passes that moment and shows that the
  // scheduled answer does not act on the destroyed object.
  bridge::setJavaPart(nullptr);
  standIn_.reset();
  advance(2);
  EXPECT_FALSE(flag("item1"));
}

TEST_F(StandInTest, SignInIsAnsweredAfterTheDelay) {
  // Sign-in uses the same delay as the videos, so the same pair of steps brackets it.
  demoClass::signIn();
  advance(0.95);
  EXPECT_FALSE(isSignIn);
  advance(0.1);
  EXPECT_TRUE(isSignIn);
}

TEST_F(StandInTest, TrackerGetsTheBuildIdentifierButTheRecordHidesIt) {
  bridge::setAnalyticsTracker();
  // The Java part must receive the real identifier, while the list of recorded calls holds a
  // placeholder in its place. Printing that list therefore does not reveal the identifier.
  EXPECT_EQ(standIn_->trackingId(), bridge::analyticsTrackingId());
  EXPECT_EQ(bridge::javaCalls(), (std::vector<bridge::JavaCall>{{"setTrackerWithTrackingId", {"<hidden>"}}}));
}

// A build given no tracking id keeps analytics off: nothing reaches the plug-in, and one log line says so.
TEST_F(StandInTest, WithoutATrackingIdAnalyticsCallsAreSkippedWithOneLine) {
  // The scope object restores the test settings in its destructor, so later tests in this program
  // get their tracking id back even if this one ends early.
  const testing_support::ScopedBuildSettings noSettings({"", "", ""});
  bridge::setAnalyticsTracker();
  bridge::sendScreenView("Hollowmere : Playarea");
  bridge::sendScreenView("Hollowmere : Profile");
  EXPECT_TRUE(bridge::javaCalls().empty());
  EXPECT_EQ(standIn_->trackingId(), "");
  // Three analytics calls were made above, yet there is one line: the notice is given once, not
  // per call.
  EXPECT_EQ(countLogLines({"bridge: ", "no analytics tracking id", "skipped"}), 1);
  EXPECT_EQ(bridge::GetAccessModifier(), "");
  EXPECT_FALSE(bridge::hasTextureKey());
  EXPECT_EQ(bridge::textureKeyParts(), (std::array<std::uint32_t, 4>{0, 0, 0, 0}));
}

// One command word and its expected outcome. The answer field is read for valid rows only; refused
// rows have to fill it but its value plays no part.
struct ModeWord {
  const char* name;
  const char* text;
  bool valid;
  VideoAnswer answer;
};

class VideoCommandTest : public BridgeTest, public testing::WithParamInterface<ModeWord> {};

TEST_P(VideoCommandTest, SetsTheModeOfTheStandIn) {
  // Starting from Fail makes a wrongly accepted word visible: if "GRANT" were taken, the mode
  // would change to Grant, whereas a refused word must leave Fail in place.
  standIn_->setVideoAnswer(VideoAnswer::Fail);
  std::string error;
  EXPECT_EQ(bridge::runVideoCommand(GetParam().text, error), GetParam().valid);
  EXPECT_EQ(standIn_->videoAnswer(), GetParam().valid ? GetParam().answer : VideoAnswer::Fail);
  // The error text is filled exactly when the word is refused, so a caller can rely on either the
  // result or the text.
  EXPECT_EQ(error.empty(), GetParam().valid);
}

// Words are matched exactly: upper case, a trailing space and an empty text are all refused.
INSTANTIATE_TEST_SUITE_P(Words, VideoCommandTest,
                         testing::Values(ModeWord{"Grant", "grant", true, VideoAnswer::Grant},
                                         ModeWord{"Fail", "fail", true, VideoAnswer::Fail},
                                         ModeWord{"Never", "never", true, VideoAnswer::Never},
                                         ModeWord{"UpperCase", "GRANT", false, VideoAnswer::Grant},
                                         ModeWord{"TrailingSpace", "grant ", false, VideoAnswer::Grant},
                                         ModeWord{"Empty", "", false, VideoAnswer::Grant}),
                         testing_support::rowName);

TEST_F(StandInTest, VideoCommandInstallsAStandInWhenNoneIsThere) {
  bridge::setJavaPart(nullptr);
  std::string error;
  EXPECT_TRUE(bridge::runVideoCommand("fail", error));
  const auto* installed = dynamic_cast<const bridge::StandInJavaPart*>(bridge::javaPart().get());
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(installed->videoAnswer(), VideoAnswer::Fail);
}

// Another Java part (the JNI one in the app) is left alone.
TEST_F(StandInTest, VideoCommandRefusesAnotherJavaPart) {
  struct OtherPart final : bridge::SilentJavaPart {};
  const auto other = std::make_shared<OtherPart>();
  bridge::setJavaPart(other);
  std::string error;
  EXPECT_FALSE(bridge::runVideoCommand("grant", error));
  EXPECT_FALSE(error.empty());
  // This compares the pointers, so replacing the part with an equal one would fail as well.
  EXPECT_EQ(bridge::javaPart(), other);
}

}  // namespace
