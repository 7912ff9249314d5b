// A broken analytics plug-in: sendScreen is absent and the tracker call throws.
package org.parcelworks.game;

public final class Analytics {
  private Analytics() {}

  public static void setTrackerWithTrackingId(String trackingId) {
    throw new IllegalStateException("analytics not ready");
  }
}
