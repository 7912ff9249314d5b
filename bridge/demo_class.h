// The game's side of the Java bridge: every call from the game to the app's Java part goes through
// these static members, on the main thread. Each call is recorded (see javaCalls()) and then handed
// to the installed Java part.
#pragma once

#include <string>
#include <string_view>

class demoClass {
 public:
  demoClass() = delete;

  // Asks for a rewarded video paying into rewardKey, one of the nine reward flags: clears that flag
  // (so an earlier, late reward cannot pay this offer), stores the key in "TempItem", marks the video
  // pending and asks the Java part to play it. Any other key logs and requests nothing.
  static void showVideoAd(std::string_view rewardKey);
  // Polled each frame by a waiting offer: the reward flag's value; a true reading also counts one
  // watch-video mission step. The caller clears the flag when it pays.
  static bool isItemUnlock(std::string_view rewardKey);

  static void ShowFullScreenAd();
  static void Show_Banner();
  // true: the home screen shows (mainScreenTrue); false: another screen does (mainScreenFalse).
  static void QvoPromotion_ShowHomeScreenPopup(bool onHomeScreen);
  static void QvoPromotion_ShowMoreButton();
  static void QvoPromotion_HideMoreButton();
  // The Back key on the main menu.
  static void getInstance();
  static void signIn();
  static void submitScore(int score, std::string_view leaderboardId);
  static void showLeaderboard(std::string_view leaderboardId);
  // Kept for the splash screen's calls; they do nothing.
  static void LoadQvoPromotion() {}
  static void Initialize_AdmobBanner() {}
};
