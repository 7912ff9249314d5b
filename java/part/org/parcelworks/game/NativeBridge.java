// The game library's native entry points, and the one static method the game calls on this class.
package org.parcelworks.game;

public final class NativeBridge {
  private NativeBridge() {}

  public static native void SignInSuccessfully();
  public static native void SignOutSuccessfully();
  public static native void getReward();
  public static native void videoFailCallback();
  public static native void getMountFilePath(String directory);
  public static native void ScaleMyView(String number);
  public static native String GetAccessModifier();
  public static native void isAdLoadFirstTimeAtLevelFromService(boolean flag);
  public static native void isRewardedVideoAdDisplayFromService(boolean flag);
  public static native void isAdColonyAdAvailable();
  public static native void AdColonyVideoShown();
  public static native void CamaraCallback();
  public static native void CamaraCloseCallback();
  public static native void SingleGalleryCallback();
  public static native void saveShareCallback();

  // Called by the game when it scales the view before any scene runs.
  public static void taskbarRemoveCallback() {
    Received.add("taskbarRemoveCallback");
  }
}
