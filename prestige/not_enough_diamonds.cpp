/*
 * Logs one notice on the first call; later calls return silently, whatever the arguments.
 */
#include "prestige/not_enough_diamonds.h"

#include "engine/log.h"

namespace prestige {

void OpenNotEnoughDiamonds(engine::Node*, int) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  engine::logInfo("prestige", "InsufficientPopup is not available yet");
}

}  // namespace prestige
