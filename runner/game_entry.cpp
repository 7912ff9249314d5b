/*
 * Holds one process-wide start function; a registered one wins over the weakly linked one, whose
 * address is null when absent.
 */
#include "runner/game_entry.h"

namespace runner {
namespace {

GameStart& registeredStart() {
  static GameStart start = nullptr;
  return start;
}

}  // namespace

void registerGameStart(GameStart start) { registeredStart() = start; }

GameStart resolveGameStart() {
  if (registeredStart() != nullptr) return registeredStart();
  return &startParcelworks != nullptr ? &startParcelworks : nullptr;
}

}  // namespace runner
