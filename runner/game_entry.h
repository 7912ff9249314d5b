// How a game plugs into the runner without the runner knowing its code. The game shell defines
// startParcelworks(); tests and other hosts register a start function instead.
#pragma once

namespace runner {

// The game's entry hook: creates its Application (which the runner then launches) or runs a first
// scene itself. Called once per run, after the store, wall clock, seed and window are set up.
using GameStart = void (*)();

// Installs a start function that wins over a linked game; null removes it.
void registerGameStart(GameStart start);

// The registered start function, else the linked game's startParcelworks, else null (the runner then
// runs an empty scene).
GameStart resolveGameStart();

}  // namespace runner

// Defined by the game shell when it is linked in. Weak, so the runner links without a game; the runner's
// build links the game library whole so that a weak reference still finds it.
void startParcelworks() __attribute__((weak));
