// What the native entry points do, independent of JNI: the JNI exports and the in-process stand-in
// both call these. They run on the Java part's thread; store writes happen there at once, every other
// effect is handed to the main thread and applied at the start of the next frame.
#pragma once

#include <string>
#include <string_view>

// The game service is signed in. Main thread only; written by the sign-in entry points' hand-over.
extern bool isSignIn;

namespace bridge {

// Sets / clears isSignIn at the next frame; hand-overs keep their order, so in then out ends false.
void SignInSuccessfully();
void SignOutSuccessfully();
// Grants the pending video's reward flag (see grantPendingReward).
void getReward();
// Ends the pending video without a reward.
void videoFailCallback();
// Bool "isAdLoadFirstTimeAtLevelFromService" / "IsRewardedVideoDisplayFromService" = flag, flushed.
void isAdLoadFirstTimeAtLevelFromService(bool flag);
void isRewardedVideoAdDisplayFromService(bool flag);
// Bool "isAdColonyAdAvailable" = true / false, flushed; the message box follows at the next frame
// (dropped while kMaxQueuedMessageBoxes already wait).
void isAdColonyAdAvailable();
void AdColonyVideoShown();
// Accepts an absolute folder path without ".." that names an existing folder: the search paths
// become that folder plus "/Qvo" at the next frame and Bool "isObbLoaded" = true is flushed at once.
// Any other text logs (shortened and escaped) and changes nothing.
void getMountFilePath(std::string_view directory);
// Scales in pixels that ScaleMyView accepts, both ends included.
constexpr double kMinViewScale = 0.25;
constexpr double kMaxViewScale = 16;
// Message boxes that may wait for the next frame; more are dropped with one log line until they drain.
constexpr int kMaxQueuedMessageBoxes = 8;

// Parses the whole text as a finite decimal number n; when n + 1 lies in kMinViewScale..kMaxViewScale,
// at the next frame the scale in pixels becomes n + 1, the scale-with-animation flag is set and, when
// no scene runs yet, the Java part is asked to remove the task bar. Any other text logs (shortened and
// escaped) and changes nothing.
void ScaleMyView(std::string_view number);
// The fixed three-digit access code of this build (never logged).
std::string GetAccessModifier();

// The scale globals written by ScaleMyView. Main thread only.
double scaleInPixels();
bool isScaleWithAnimation();

// Restores isSignIn, the scale globals and the pending video to their start-up state (tests).
void resetEntryPointState();

}  // namespace bridge
