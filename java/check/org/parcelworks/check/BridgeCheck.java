// Checks the bridge across JNI in both directions: the Java side calls the native entry points, the
// game calls back the Java static methods. Exits non-zero on the first mismatch.
//   BridgeCheck full     every entry point and every outgoing call
//   BridgeCheck missing  with a broken analytics plug-in on the class path
package org.parcelworks.check;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import org.parcelworks.game.AdActivity;
import org.parcelworks.game.JavaPartThread;
import org.parcelworks.game.NativeBridge;
import org.parcelworks.game.Received;

public final class BridgeCheck {
  private static int failures = 0;

  private BridgeCheck() {}

  private static void expect(boolean ok, String what) {
    if (!ok) {
      System.err.println("FAIL: " + what);
      ++failures;
    }
  }

  private static void expectCalls(List<String> expected, String what) {
    List<String> got = Received.take();
    expect(got.equals(expected), what + ": expected " + expected + ", received " + got);
  }

  private static long countLines(String... parts) {
    return Arrays.stream(GameDriver.logLines())
        .filter(line -> Arrays.stream(parts).allMatch(line::contains))
        .count();
  }

  public static void main(String[] args) throws Exception {
    String mode = args.length > 0 ? args[0] : "full";
    GameDriver.reset();
    expect(GameDriver.isJniPart(), "loading the library installs the JNI Java part");
    if (mode.equals("missing")) {
      checkMissingMethods();
    } else {
      checkOutgoingCalls();
      checkVideos();
      checkSignIn();
      checkServiceFlags();
      checkAccessCode();
      checkScale();
      checkMountPath();
    }
    if (failures > 0) {
      System.err.println(failures + " check(s) failed");
      System.exit(1);
    }
    System.out.println("bridge check " + mode + ": ok");
  }

  private static void checkOutgoingCalls() {
    Received.take();
    GameDriver.makeOtherCalls();
    List<String> got = Received.take();
    // The tracking identifier is a build setting: compared, never printed.
    String tracker = "setTrackerWithTrackingId(" + GameDriver.trackingId() + ")";
    expect(got.remove(tracker), "the tracker is set with the build's identifier");
    List<String> expected = List.of("showInterstitialAd()", "adshow()", "mainScreenTrue()",
        "mainScreenFalse()", "showMore()", "hideMore()", "getInstance()", "submitScore(board-7,1234)",
        "showLeaderboard(board-7)", "sendScreen(Hollowmere : Playarea)", "mainScreenFalse()", "hideMore()");
    expect(got.equals(expected), "outgoing calls: expected " + expected + ", received " + got);
    expect(GameDriver.trackingId().matches("[A-Za-z]{2}-[0-9]{9}-[0-9]"),
        "tracking identifier has its shape");
  }

  private static void checkVideos() throws Exception {
    AdActivity.videoAnswer = AdActivity.Answer.GRANT;
    GameDriver.requestVideo("ATMDoubleRewards");
    JavaPartThread.drain();
    expectCalls(List.of("showVideoAd()"), "a video request reaches the ad activity");
    expect(GameDriver.isItemUnlock("ATMDoubleRewards"), "a granted video sets its reward flag");

    AdActivity.videoAnswer = AdActivity.Answer.FAIL;
    GameDriver.requestVideo("OneMoreSpin");
    JavaPartThread.drain();
    expectCalls(List.of("showVideoAd()"), "the second video request reaches the ad activity");
    expect(!GameDriver.isItemUnlock("OneMoreSpin"), "a failed video pays nothing");
    NativeBridge.getReward();
    expect(!GameDriver.isItemUnlock("OneMoreSpin"), "a reward after the failure pays nothing");

    GameDriver.requestVideo("NotARewardFlag");
    expectCalls(List.of(), "an unknown reward key requests no video");
  }

  private static void checkSignIn() throws Exception {
    GameDriver.signIn();
    JavaPartThread.drain();
    expectCalls(List.of("signin()"), "sign-in reaches the main activity");
    expect(!GameDriver.isSignIn(), "sign-in is applied on the game's thread, not before its next frame");
    GameDriver.stepFrame();
    expect(GameDriver.isSignIn(), "sign-in applied at the next frame");
    NativeBridge.SignOutSuccessfully();
    GameDriver.stepFrame();
    expect(!GameDriver.isSignIn(), "sign-out after sign-in leaves the game signed out");
  }

  private static void checkServiceFlags() {
    NativeBridge.isAdLoadFirstTimeAtLevelFromService(true);
    expect(GameDriver.storeBool("isAdLoadFirstTimeAtLevelFromService"), "ad-load flag stored");
    NativeBridge.isRewardedVideoAdDisplayFromService(true);
    expect(GameDriver.storeBool("IsRewardedVideoDisplayFromService"), "video-display flag stored");
    NativeBridge.isAdColonyAdAvailable();
    expect(GameDriver.storeBool("isAdColonyAdAvailable"), "AdColony availability stored");
    NativeBridge.AdColonyVideoShown();
    expect(!GameDriver.storeBool("isAdColonyAdAvailable"), "AdColony video shown clears availability");
    GameDriver.stepFrame();
    List<String> boxes = List.of(GameDriver.messageBoxes());
    expect(boxes.equals(List.of("AdColony ad Available|AdColony ad Available",
               "AdColony Video Compelte|AdColony Video Compelte")),
        "message boxes shown at the next frame, got " + boxes);
    NativeBridge.CamaraCallback();
    NativeBridge.CamaraCloseCallback();
    NativeBridge.SingleGalleryCallback();
    NativeBridge.saveShareCallback();
    videoFailCallbackWithNothingPending();
  }

  private static void videoFailCallbackWithNothingPending() {
    NativeBridge.videoFailCallback();
    expectCalls(List.of(), "the empty callbacks and a stray failure call nothing back");
  }

  private static void checkAccessCode() {
    String code = NativeBridge.GetAccessModifier();
    expect(code != null && code.matches("[0-9]{3}"), "access code is three digits");
    expect(code != null && code.equals(GameDriver.accessCode()), "access code is the build's");
  }

  private static void checkScale() {
    NativeBridge.ScaleMyView("2.5");
    GameDriver.stepFrame();
    expect(GameDriver.scaleInPixels() == 3.5, "scale 2.5 stores 3.5, got " + GameDriver.scaleInPixels());
    expectCalls(List.of("taskbarRemoveCallback()"), "with no scene running the task bar is removed");
    NativeBridge.ScaleMyView("2.5px");
    NativeBridge.ScaleMyView("NaN");
    NativeBridge.ScaleMyView(null);
    GameDriver.stepFrame();
    expect(GameDriver.scaleInPixels() == 3.5, "malformed scales are ignored");
    expectCalls(List.of(), "malformed scales call nothing back");
  }

  private static void checkMountPath() throws Exception {
    Path folder = Files.createTempDirectory("parcelworks-obb");
    try {
      NativeBridge.getMountFilePath("relative/obb");
      NativeBridge.getMountFilePath(folder + "/../" + folder.getFileName());
      NativeBridge.getMountFilePath(null);
      GameDriver.stepFrame();
      expect(GameDriver.searchPaths().length == 0, "refused mount paths keep the search paths");
      expect(!GameDriver.storeBool("isObbLoaded"), "refused mount paths do not mark the files loaded");
      NativeBridge.getMountFilePath(folder.toString());
      expect(GameDriver.storeBool("isObbLoaded"), "an accepted mount path marks the files loaded");
      GameDriver.stepFrame();
      List<String> paths = List.of(GameDriver.searchPaths());
      expect(paths.equals(List.of(folder + "/Qvo")), "search paths become the folder's Qvo, got " + paths);
    } finally {
      Files.delete(folder);
    }
  }

  private static void checkMissingMethods() throws Exception {
    Received.take();
    GameDriver.sendScreenView("Hollowmere : Playarea");
    GameDriver.sendScreenView("Hollowmere : Profile");
    GameDriver.setAnalyticsTracker();
    GameDriver.setAnalyticsTracker();
    expect(countLines("sendScreen", "not found") == 1, "a missing method is logged once");
    expect(countLines("setTrackerWithTrackingId", "threw") == 1, "a throwing method is logged once");
    expect(countLines(GameDriver.trackingId()) == 0, "the tracking identifier is never logged");
    // Calls keep working after the cleared exceptions.
    AdActivity.videoAnswer = AdActivity.Answer.GRANT;
    GameDriver.requestVideo("item1");
    JavaPartThread.drain();
    expectCalls(List.of("showVideoAd()"), "other methods still work");
    expect(GameDriver.isItemUnlock("item1"), "the video is still granted");
  }
}
