// The game's calls into the Java part: which Java method each one reaches, with which arguments.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/analytics.h"
#include "bridge/demo_class.h"
#include "bridge/java_part.h"
#include "bridge_fixture.h"
#include "support/row_name.h"

namespace {

using bridge::JavaCall;
using Calls = std::vector<JavaCall>;

// Runs the game-side calls and compares the complete record of Java calls with the expected list,
// so an extra, missing or reordered call fails. No frame is stepped here: a call must be in the
// record as soon as the function returns. Further tests remove the Java part to show that
// recording does not depend on it and that the record stays bounded. The last suite checks only
// how a screen's class name becomes its view name.
struct CallCase {
  const char* name;
  std::function<void()> call;
  Calls expected;
};

class OutgoingCallTest : public BridgeTest, public testing::WithParamInterface<CallCase> {};

TEST_P(OutgoingCallTest, ReachesItsJavaMethod) {
  GetParam().call();
  EXPECT_EQ(bridge::javaCalls(), GetParam().expected);
}

// Arguments are recorded as text, so a score of -7 appears as "-7", and an empty board id is
// passed on, not refused. A screen set-up makes three calls in a fixed order: the view, then
// mainScreenFalse, then hideMore.
INSTANTIATE_TEST_SUITE_P(
    DemoClass, OutgoingCallTest,
    testing::Values(
        CallCase{"ShowFullScreenAd", [] { demoClass::ShowFullScreenAd(); }, {{"showInterstitialAd", {}}}},
        CallCase{"ShowBanner", [] { demoClass::Show_Banner(); }, {{"adshow", {}}}},
        CallCase{"HomeScreenShown",
                 [] { demoClass::QvoPromotion_ShowHomeScreenPopup(true); },
                 {{"mainScreenTrue", {}}}},
        CallCase{"HomeScreenLeft",
                 [] { demoClass::QvoPromotion_ShowHomeScreenPopup(false); },
                 {{"mainScreenFalse", {}}}},
        CallCase{"ShowMoreButton", [] { demoClass::QvoPromotion_ShowMoreButton(); }, {{"showMore", {}}}},
        CallCase{"HideMoreButton", [] { demoClass::QvoPromotion_HideMoreButton(); }, {{"hideMore", {}}}},
        CallCase{"BackOnMainMenu", [] { demoClass::getInstance(); }, {{"getInstance", {}}}},
        CallCase{"SignIn", [] { demoClass::signIn(); }, {{"signin", {}}}},
        // The game passes the score first; Java takes the leaderboard id first.
        CallCase{"SubmitScore",
                 [] { demoClass::submitScore(0, "CgkI-board"); },
                 {{"submitScore", {"CgkI-board", "0"}}}},
        CallCase{
            "SubmitScoreEmptyBoard", [] { demoClass::submitScore(-7, ""); }, {{"submitScore", {"", "-7"}}}},
        CallCase{"ShowLeaderboard",
                 [] { demoClass::showLeaderboard("CgkI-board"); },
                 {{"showLeaderboard", {"CgkI-board"}}}},
        CallCase{"SplashCallsDoNothing",
                 [] {
                   // Both functions must leave the record empty.
                   demoClass::LoadQvoPromotion();
                   demoClass::Initialize_AdmobBanner();
                 },
                 {}},
        CallCase{"ScreenView",
                 [] { bridge::sendScreenView("Hollowmere : SetCommonValue"); },
                 {{"sendScreen", {"Hollowmere : SetCommonValue"}}}},
        CallCase{"ScreenSetUp",
                 [] { bridge::reportScreenSetUp("ATMPopup"); },
                 {{"sendScreen", {"Hollowmere : ATMPopup"}}, {"mainScreenFalse", {}}, {"hideMore", {}}}}),
    testing_support::rowName);

// With no Java part installed the calls are still recorded and nothing breaks.
TEST_F(BridgeTest, CallsWithoutAJavaPartAreRecordedOnly) {
  bridge::setJavaPart(nullptr);
  demoClass::Show_Banner();
  // The reward key does not travel to Java: the recorded call has no arguments.
  demoClass::showVideoAd("item1");
  EXPECT_EQ(bridge::javaCalls(), (Calls{{"adshow", {}}, {"showVideoAd", {}}}));
}

// Every screen sends its view and banner calls; a long run keeps only the newest of them.
TEST_F(BridgeTest, TheCallRecordStaysBoundedAndEndsWithTheNewestCall) {
  bridge::setJavaPart(nullptr);
  // The count has to stay above twice kKeptJavaCalls, or the upper limit below would hold without
  // any trimming.
  for (int i = 0; i < 20000; ++i) demoClass::Show_Banner();
  demoClass::showVideoAd("item1");
  // The size may lie anywhere from the kept count to twice that count, which leaves room for
  // trimming in batches instead of on every call.
  EXPECT_GE(bridge::javaCalls().size(), bridge::kKeptJavaCalls);
  EXPECT_LE(bridge::javaCalls().size(), 2 * bridge::kKeptJavaCalls);
  EXPECT_EQ(bridge::javaCalls().back(), (bridge::JavaCall{"showVideoAd", {}}));
  // Together with the line above, this shows that trimming takes the oldest entries and keeps the
  // newest in order.
  EXPECT_EQ(bridge::javaCalls()[bridge::javaCalls().size() - 2], (bridge::JavaCall{"adshow", {}}));
}

struct ScreenName {
  const char* className;
  const char* viewName;
};

// Uses no engine fixture, so the name must come from the argument alone, without a store or a Java
// part.
class ScreenViewNameTest : public testing::TestWithParam<ScreenName> {};

TEST_P(ScreenViewNameTest, UsesThePrefixOfItsScreen) {
  EXPECT_EQ(bridge::screenViewName(GetParam().className), GetParam().viewName);
}

// Names are matched whole, not by their beginning: "CommentSection" gets the Lumenfrost prefix,
// but "CommentSectionCollect" gets Hollowmere. The class name also serves as the test's name, so
// rows must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenViewNameTest,
    testing::Values(ScreenName{"AchievementPopup", "Lumenfrost : AchievementPopup"},
                    ScreenName{"CommentSection", "Lumenfrost : CommentSection"},
                    ScreenName{"FlyingReward", "Lumenfrost : FlyingReward"},
                    ScreenName{"MainScreen", "Quintrelle : MainScreen"},
                    ScreenName{"LoadingScreen", "Quintrelle : LoadingScreen"},
                    ScreenName{"Playarea", "Hollowmere : Playarea"},
                    ScreenName{"SantaHint", "Hollowmere : SantaHint"},
                    ScreenName{"PlayareaHint", "Hollowmere : PlayareaHint"},
                    ScreenName{"CommentSectionCollect", "Hollowmere : CommentSectionCollect"}),
    [](const testing::TestParamInfo<ScreenName>& row) { return std::string(row.param.className); });

}  // namespace
