// Analytics through the Java part's plug-in: the tracker identifier at start-up and one screen view
// per screen opening. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace bridge {

// Hands this build's tracking identifier to the plug-in. The record shows the call, not the value.
void setAnalyticsTracker();
// Sends a screen view with exactly this name ("Hollowmere : Playarea").
void sendScreenView(std::string_view screenName);
// A screen class's view name: "Lumenfrost : " before AchievementPopup, CommentSection and
// FlyingReward, "Quintrelle : " before MainScreen and LoadingScreen, "Hollowmere : " before any other.
std::string screenViewName(std::string_view className);
// What every screen's set-up step sends, in order: its screen view, mainScreenFalse, hideMore.
void reportScreenSetUp(std::string_view className);

}  // namespace bridge
