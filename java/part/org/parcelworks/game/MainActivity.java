// The main activity's services: banner, promotion, Back key, game-service sign-in and leaderboards.
package org.parcelworks.game;

public final class MainActivity {
  private MainActivity() {}

  public static void adshow() {
    Received.add("adshow");
  }

  public static void mainScreenTrue() {
    Received.add("mainScreenTrue");
  }

  public static void mainScreenFalse() {
    Received.add("mainScreenFalse");
  }

  public static void showMore() {
    Received.add("showMore");
  }

  public static void hideMore() {
    Received.add("hideMore");
  }

  public static void getInstance() {
    Received.add("getInstance");
  }

  // Sign-in succeeds, reported from the Java part's thread.
  public static void signin() {
    Received.add("signin");
    JavaPartThread.post(NativeBridge::SignInSuccessfully);
  }

  public static void submitScore(String leaderboardId, int score) {
    Received.add("submitScore", leaderboardId, score);
  }

  public static void showLeaderboard(String leaderboardId) {
    Received.add("showLeaderboard", leaderboardId);
  }
}
