// Ads: a rewarded video is answered on the Java part's thread with a reward or a failure.
package org.parcelworks.game;

public final class AdActivity {
  public enum Answer { GRANT, FAIL, NONE }

  // How the next videos end.
  public static volatile Answer videoAnswer = Answer.GRANT;

  private AdActivity() {}

  public static void showVideoAd() {
    Received.add("showVideoAd");
    switch (videoAnswer) {
      case GRANT -> JavaPartThread.post(NativeBridge::getReward);
      case FAIL -> JavaPartThread.post(NativeBridge::videoFailCallback);
      case NONE -> {}
    }
  }

  public static void showInterstitialAd() {
    Received.add("showInterstitialAd");
  }
}
