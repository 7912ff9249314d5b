// The triple-profit offer: the countdown read from its timer slot, the video protocol and the expiry.
#include "offers/multiply_profite_popup.h"

#include "offers_fixture.h"
#include "state/boosters.h"
#include "support/row_name.h"

namespace offers_test {
namespace {

// Checks the triple-profit popup as a switch between two faces: an offer to watch a video, and a
// twenty-minute countdown. Tests write a start time into this timer slot before opening, and the
// popup works out the remaining time from it. They then compare three things that must agree: the
// face shown, the saved running flag and the booster itself. The video tests begin with the offer,
// tap its button and follow the answer through grant, failure or a close that comes first.
constexpr int kSlot = MultiplyProfitePopup::kTripleProfitTimerSlot;

class TripleProfitTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    ASSERT_NE(buildWorld(), nullptr);
  }

  // Opens the popup with a player's tap on the 3X button.
  MultiplyProfitePopup* openByTap() {
    engine::Node* button = findTag(*playarea_, Playarea::kTripleProfitButtonTag);
    if (button == nullptr) return nullptr;
    tapNode(*button);
    stepFrames(1);
    return dynamic_cast<MultiplyProfitePopup*>(popupOf("MultiplyProfitePopup"));
  }
  // Opens it as the play screen does, whatever its 3X button shows.
  MultiplyProfitePopup* openDirect() {
    return dynamic_cast<MultiplyProfitePopup*>(
        addPopup(PlayareaPopup::MultiplyProfitePopup, Playarea::kTripleProfitOfferDepth, TAGPopup));
  }
  // The label has to be visible as well as present, since a hidden offer text would otherwise pass
  // for the offer.
  static bool offerShows(const MultiplyProfitePopup& popup) {
    const engine::Label* watch = findLabel(popup, "Watch Ad To Get 3X Profit For 20 Mins");
    return watch != nullptr && watch->isVisible() && findContent(popup, "MPP_Button.png") != nullptr;
  }
  // Looks on either button picture for a visible label of exactly five characters, the length of
  // "19:59", and gives an empty string if there is none. Any other visible five-character label on
  // those buttons would be taken for the countdown.
  static std::string countdown(const MultiplyProfitePopup& popup) {
    for (const char* picture : {"MPP_DisableButton.png", "MPP_Button.png"}) {
      if (engine::Node* button = findContent(popup, picture)) {
        for (const auto& child : button->getChildren()) {
          auto* label = dynamic_cast<engine::Label*>(child.get());
          if (label != nullptr && label->isVisible() && label->getString().size() == 5) return label->getString();
        }
      }
    }
    return "";
  }
  static bool running() { return flag("isTimerShow_5659"); }
};

// How long ago the countdown was started, and what the popup must show for it.
struct AgeCase {
  const char* name;
  int secondsAgo;      // negative: the stamp lies ahead of the clock (clock moved back)
  const char* shows;   // countdown text, or null for the offer
};

class TripleProfitAgeTest : public TripleProfitTest, public testing::WithParamInterface<AgeCase> {};

TEST_P(TripleProfitAgeTest, OpeningReadsTheCountdownFromTheTimerSlot) {
  const AgeCase& c = GetParam();
  // Stamped before the opening, because that is when the popup reads the slot.
  stampSecondsAgo(kSlot, c.secondsAgo);
  MultiplyProfitePopup* popup = openDirect();
  ASSERT_NE(popup, nullptr);
  if (c.shows == nullptr) {
    EXPECT_TRUE(offerShows(*popup));
    EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
    EXPECT_FALSE(running());
  } else {
    EXPECT_FALSE(offerShows(*popup));
    EXPECT_EQ(countdown(*popup), c.shows);
    EXPECT_TRUE(getTemporaryBooster(BoosterKind::TripleProfit));
    EXPECT_TRUE(running());
  }
}

// The time left is 1200 s less the age: 1199 leaves 00:01, and 1200 leaves nothing, so the offer
// returns on the exact second. A stamp 100 s ahead would give 21:40 by the same sum; it is held at
// the full 20:00.
INSTANTIATE_TEST_SUITE_P(Ages, TripleProfitAgeTest,
                         testing::Values(AgeCase{"JustStarted", 0, "20:00"}, AgeCase{"OneSecondIn", 1, "19:59"},
                                         AgeCase{"OneSecondLeft", 1199, "00:01"},
                                         AgeCase{"ExpiredExactly", 1200, nullptr},
                                         AgeCase{"LongExpired", 5000, nullptr},
                                         AgeCase{"ClockMovedBack", -100, "20:00"}),
                         testing_support::rowName);

TEST_F(TripleProfitTest, CountdownRunsOutWhileOpenAndShowsTheOfferAgain) {
  stampSecondsAgo(kSlot, 1198);
  MultiplyProfitePopup* popup = openDirect();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(countdown(*popup), "00:02");
  // Two seconds left take three ticks. The first shows 00:02 again, the second 00:01, and the
  // third finds zero and brings the offer back, so the offer is still absent here and present a
  // second later.
  advance(2.0);
  EXPECT_FALSE(offerShows(*popup));
  advance(1.0);
  EXPECT_TRUE(offerShows(*popup));
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
  EXPECT_FALSE(running());
}

// Across a minute the seconds roll over and the minutes drop: 01:00 is followed by 00:59. Each tick
// shows the time it holds before it counts on; the samples fall between ticks.
TEST_F(TripleProfitTest, CountdownCrossesAMinuteFromOneMinuteToFiftyNineSeconds) {
  // 1200 - 1139 leaves 61 s, just above the minute.
  stampSecondsAgo(kSlot, 1139);
  MultiplyProfitePopup* popup = openDirect();
  ASSERT_NE(popup, nullptr);
  // Half a second moves the samples midway between ticks. The first tick repeats the opening's
  // 01:01, which is why that text heads the list below as well.
  advance(0.5);
  EXPECT_EQ(countdown(*popup), "01:01");
  for (const char* shown : {"01:01", "01:00", "00:59", "00:58"}) {
    advance(1.0);
    EXPECT_EQ(countdown(*popup), shown);
  }
}

TEST_F(TripleProfitTest, GrantedVideoStartsTwentyMinutesOfTripleProfitAndCloses) {
  MultiplyProfitePopup* popup = openByTap();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), Playarea::kTripleProfitOfferDepth);
  tapContent(*popup, "MPP_Button.png");
  const int frames = framesUntil([] { return running(); }, 120);
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::TripleProfit));
  // The video's own flag must be used up by the grant, or it could be taken for a second reward.
  EXPECT_FALSE(flag("MultiplyProfitePopup"));
  // Read before the frames below, because the popup closes by itself within six of them.
  EXPECT_EQ(countdown(*popup), "20:00");
  stepFrames(6);
  EXPECT_EQ(popupOf("MultiplyProfitePopup"), nullptr);
}

TEST_F(TripleProfitTest, FailedVideoStartsNothing) {
  answerVideos(bridge::VideoAnswer::Fail);
  MultiplyProfitePopup* popup = openByTap();
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "MPP_Button.png");
  advance(5);
  EXPECT_FALSE(running());
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
  EXPECT_TRUE(offerShows(*popup));
}

TEST_F(TripleProfitTest, RewardArrivingAfterTheCloseStartsNothing) {
  // The grant comes after the close: the popup is left 0.5 s after the video tap and gone by 0.95
  // s, and the last 5 s run past the delayed answer.
  answerVideos(bridge::VideoAnswer::Grant, 2);
  MultiplyProfitePopup* popup = openByTap();
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "MPP_Button.png");
  advance(0.5);
  tapContent(*popup, "PopupCloseBTN.png");
  advance(0.35);
  EXPECT_EQ(popupOf("MultiplyProfitePopup"), popup);
  advance(0.1);
  EXPECT_EQ(popupOf("MultiplyProfitePopup"), nullptr);
  advance(5);
  EXPECT_FALSE(running());
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
}

TEST_F(TripleProfitTest, TheButtonDoesNothingWhileTheCountdownShows) {
  // 100 s in, 18:20 remains, so the disabled button is the one on show.
  stampSecondsAgo(kSlot, 100);
  MultiplyProfitePopup* popup = openDirect();
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "MPP_DisableButton.png");
  advance(2);
  // Counts the calls that ask for a video, so a request that had not yet been answered would be
  // noticed too.
  EXPECT_EQ(javaCallCount("showVideoAd"), 0);
}

}  // namespace
}  // namespace offers_test
