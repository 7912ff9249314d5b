// The game's calls into the Java part, each mapped onto its Java method.
#include "bridge/demo_class.h"

#include <string>

#include "bridge/java_part.h"
#include "bridge/rewarded_video.h"
#include "engine/store.h"
#include "state/missions.h"

using bridge::callJavaPart;
using bridge::JavaPart;

// The answer comes back through getReward or videoFailCallback. A second request made before then
// replaces the pending key, so only the latest offer can be paid.
void demoClass::showVideoAd(std::string_view rewardKey) {
  if (!bridge::beginRewardedVideo(rewardKey)) return;
  // The Java part may answer at once and on another thread, so the request is pending before it is made.
  callJavaPart({"showVideoAd", {}}, [](JavaPart& part) { part.showVideoAd(); });
}

bool demoClass::isItemUnlock(std::string_view rewardKey) {
  // Reading leaves the flag set, so a caller that polls three frames without clearing it adds
  // three mission steps for one video.
  if (!engine::store().getBool(rewardKey)) return false;
  addMissionProgress(MissionCategory::WatchVideos, 1);
  return true;
}

void demoClass::ShowFullScreenAd() {
  callJavaPart({"showInterstitialAd", {}}, [](JavaPart& part) { part.showInterstitialAd(); });
}

void demoClass::Show_Banner() {
  callJavaPart({"adshow", {}}, [](JavaPart& part) { part.adshow(); });
}

void demoClass::QvoPromotion_ShowHomeScreenPopup(bool onHomeScreen) {
  // Java has no method taking the state, so each value maps to its own call without arguments.
  if (onHomeScreen) {
    callJavaPart({"mainScreenTrue", {}}, [](JavaPart& part) { part.mainScreenTrue(); });
  } else {
    callJavaPart({"mainScreenFalse", {}}, [](JavaPart& part) { part.mainScreenFalse(); });
  }
}

void demoClass::QvoPromotion_ShowMoreButton() {
  callJavaPart({"showMore", {}}, [](JavaPart& part) { part.showMore(); });
}

void demoClass::QvoPromotion_HideMoreButton() {
  callJavaPart({"hideMore", {}}, [](JavaPart& part) { part.hideMore(); });
}

// Returns nothing and creates no object; it only forwards to the Java method of that name.
void demoClass::getInstance() {
  callJavaPart({"getInstance", {}}, [](JavaPart& part) { part.getInstance(); });
}

// isSignIn is unchanged on return; SignInSuccessfully queues its change for a later frame.
void demoClass::signIn() {
  callJavaPart({"signin", {}}, [](JavaPart& part) { part.signin(); });
}

void demoClass::submitScore(int score, std::string_view leaderboardId) {
  // Java takes the leaderboard id first.
  callJavaPart({"submitScore", {std::string(leaderboardId), std::to_string(score)}},
               [&](JavaPart& part) { part.submitScore(leaderboardId, score); });
}

void demoClass::showLeaderboard(std::string_view leaderboardId) {
  // The record keeps its own copy of the id. The lambda may capture by reference because
  // callJavaPart runs it before returning.
  callJavaPart({"showLeaderboard", {std::string(leaderboardId)}},
               [&](JavaPart& part) { part.showLeaderboard(leaderboardId); });
}
