// The Java part's own thread: answers to the game are sent from here, never from the game's thread.
package org.parcelworks.game;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

public final class JavaPartThread {
  private static final ExecutorService thread = Executors.newSingleThreadExecutor(r -> {
    Thread t = new Thread(r, "java-part");
    t.setDaemon(true);
    return t;
  });

  private JavaPartThread() {}

  public static void post(Runnable answer) {
    thread.submit(answer);
  }

  // Waits until every answer posted so far has been sent.
  public static void drain() throws Exception {
    Future<?> marker = thread.submit(() -> {});
    marker.get();
  }
}
