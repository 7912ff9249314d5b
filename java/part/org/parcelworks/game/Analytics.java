// The analytics plug-in: the tracker identifier and screen views.
package org.parcelworks.game;

public final class Analytics {
  private Analytics() {}

  public static void setTrackerWithTrackingId(String trackingId) {
    Received.add("setTrackerWithTrackingId", trackingId);
  }

  public static void sendScreen(String screenName) {
    Received.add("sendScreen", screenName);
  }
}
