// Drives the game side of the bridge from the check program (natives in game_driver_jni.cpp).
package org.parcelworks.check;

public final class GameDriver {
  static {
    System.loadLibrary("parcelworks_jni");
  }

  private GameDriver() {}

  // Fresh state: empty store, no scene, captured log lines and message boxes.
  public static native void reset();
  // True when loading the library routed the game's calls through JNI.
  public static native boolean isJniPart();
  // One frame of the game's main thread (hand-overs from the entry points are applied here).
  public static native void stepFrame();

  // The game's outgoing calls.
  public static native void requestVideo(String rewardKey);
  public static native boolean isItemUnlock(String rewardKey);
  public static native void signIn();
  // Every other outgoing call once: interstitial, banner, promotion, Back key, score, leaderboard,
  // tracker and the set-up calls of the "Playarea" screen.
  public static native void makeOtherCalls();
  public static native void setAnalyticsTracker();
  public static native void sendScreenView(String screenName);

  // What the game holds.
  public static native boolean isSignIn();
  public static native double scaleInPixels();
  public static native String[] searchPaths();
  public static native boolean storeBool(String key);
  public static native String[] messageBoxes();
  public static native String[] logLines();
  public static native String accessCode();
  public static native String trackingId();
}
