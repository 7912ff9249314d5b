// Wall-clock timer slots: an integer id under which a start moment is saved, read back as seconds elapsed.
// Slot ids in use: 0..3 temporary boosters, 4 spin wheel, 22 comment inbox, 99 interstitial spacing,
// 1002 time away, 5659 triple profit, 10020 ATM, 36109 contest entries, 216210 the shop's free video.
#pragma once

// Every slot id in use, in the order above.
inline constexpr int kTimerSlotIds[] = {0, 1, 2, 3, 4, 22, 99, 1002, 5659, 10020, 36109, 216210};

// Sets Bool "isTimerShow_%d" (flushed), then saves the current moment: the local month, day, hour, minute
// and second fields and the full calendar time "SaveTimerSavedUnixTime%d", flushed together.
void SaveTimeForBooster(int k);

// Seconds elapsed since slot k was stamped, never negative (0 while the clock stands before the stamp).
// A slot never stamped counts from 31 December 00:00:00 of the year before, so it reads as long expired.
// Notices a clock set back first (see noteWallClock).
double getSavedTimeINTotalSecForBooster(int k);
// The slot's running flag, Bool "isTimerShow_%d": set by SaveTimeForBooster, cleared (flushed) by the
// screen that owns the slot once its countdown is over.
bool isTimerShow(int k);
void setTimerShow(int k, bool running);

// Keeps Double "LatestWallTimeSeen" (no flush of its own: it goes with the caller's flushed write). When
// the clock reads earlier than that, every stamped slot moves back by the same amount (flushed), so the
// time already counted is kept and the jump counts as nothing; the current time becomes the latest seen.
void noteWallClock();
