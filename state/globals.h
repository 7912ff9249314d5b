// Process-wide globals shared by the screens: plain values, lost when the process ends, never saved.
// Main thread only. isSignIn lives with the sign-in entry points (bridge/entry_points.h).
#pragma once

#include <string>
#include <vector>

// The window is 768 x 1024 or 1536 x 2048; written by the launch step.
extern bool isIpad;
// Vertical layout offset: 107 on those windows, else 0; written by the launch step.
extern int IpadDifference;
// Background music allowed (1) or not (0); 1 at every start, written by the settings panel's switch.
extern int music;
// Sound effects allowed (1) or not (0); 1 at every start, written by the settings panel's switch.
extern int effects;
// The play screen refreshes its currency labels at its next frame when set; set by whatever changes a
// balance (popups, currency effects, the daily bonus), cleared by the play screen.
extern bool isCoinStringChange;
// The welcome-back check is due; set on return from the background, cleared by the play screen.
extern bool isIdelEarnCoinAvailable;
// The play-screen tutorial runs; the launch step copies Bool "isPlayareaWalkThroughHintRunning", the
// tutorial overlay clears it at its last step.
extern bool isHintPlayareaRunning;
// Leaderboard ids; the launch step appends seven empty strings.
extern std::vector<std::string> LeaderboardId;
// Layout flag read by the play screen and the spin wheel; it never changes.
inline constexpr bool isBannerAdShow = true;
// Font-branch selector read by LabelCreate; the game never writes it, so it is 0 in play. Only the
// tests write it, to reach the system-font branch.
extern int LanguageID;
// The factory the play screen shows; set from getWhichFactory() at every play-screen build.
extern int whichFactory;

// Puts every mutable global above back to its start-up value (tests and a fresh launch in one process).
void resetSharedGlobals();
