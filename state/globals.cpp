// Storage and start-up values of the shared globals.
#include "state/globals.h"

bool isIpad = false;
int IpadDifference = 0;
int music = 1;
int effects = 1;
bool isCoinStringChange = false;
bool isIdelEarnCoinAvailable = false;
bool isHintPlayareaRunning = false;
std::vector<std::string> LeaderboardId;
int LanguageID = 0;
int whichFactory = 0;

// Repeats the initial values above by hand, so a new global needs a line in both places.
void resetSharedGlobals() {
  isIpad = false;
  IpadDifference = 0;
  music = 1;
  effects = 1;
  isCoinStringChange = false;
  isIdelEarnCoinAvailable = false;
  isHintPlayareaRunning = false;
  // Emptied because the launch step appends; otherwise the old ids would stay in front.
  LeaderboardId.clear();
  LanguageID = 0;
  whichFactory = 0;
}
