// Every call the game made into this Java part, as "method(arg,arg)", in arrival order.
package org.parcelworks.game;

import java.util.ArrayList;
import java.util.List;

public final class Received {
  private static final List<String> calls = new ArrayList<>();

  private Received() {}

  public static synchronized void add(String method, Object... args) {
    StringBuilder line = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(',');
      line.append(args[i]);
    }
    calls.add(line.append(')').toString());
  }

  // Returns and forgets everything received so far.
  public static synchronized List<String> take() {
    List<String> copy = new ArrayList<>(calls);
    calls.clear();
    return copy;
  }
}
