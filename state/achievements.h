// Achievement counters: one counting function per kind of event, each recomputing the progress (percent)
// of the achievements that depend on its counter. Progress may exceed 100; 100 or more is complete.
#pragma once

// The achievements of the list, 0..43.
inline constexpr int kAchievementCount = 44;

// Float "addAchivementProgress%d" of achievement k (0..43).
float getAchivementProgress(int k);
// Replaces the progress of k (it does not add) and flushes.
void addAchivementProgress(int k, float percent);
// Number of progress slots 0..44 at 100 or more (slot 44 is never written, so at most 44).
int getTotalAchievementCompleted();

// Bool "AchievementClaim%d": the reward of k has been claimed.
bool isAchievementClaimed(int k);
// Complete (progress 100 or more) and not claimed yet.
bool isAchievementReadyToClaim(int k);
// Some achievement 0..43 is ready to claim (the badges).
bool isAnyAchievementReadyToClaim();
// Records the claim of k and credits its diamonds in one store unit, so a crash leaves both or neither.
// False, with nothing written, when k is outside 0..43, not complete, already claimed, or the reward is
// negative.
bool ClaimAchievement(int k, int diamonds);

// Event counters: each adds 1 to the Integer key of its own name and updates its achievements.
void AchivmentAddUnlockClothFactory();       // 0
void AchivmentAddUnlockToyFactory();         // 1
void AchivmentAddUnlockCandyFactory();       // 2
void AchivmentAddUnlockBallFactory();        // 3
void AchivmentAddOpen1stFloorOfFactory();    // 4
void AchivmentAddOpen5thFloorOfFactory();    // 5
void AchivmentAddOpen6thFloorOfFactory();    // 6
void AchivmentAddRisePrestigeForTime();      // 7, 8, 9 (1, 5, 10 resets)
void AchivmentAddGetBreakthroughs();         // 10..13 (50, 100, 150, 250 breakthroughs)
void AchivmentAddRemoveDrainers();           // 14, 15 (5, 50 hurdles)
void AchivmentAddBuyPermanentPowerUp();      // 16
void AchivmentAddUseAllTemporaryPowerUps();  // 17 (5 uses)
void AchivmentAddAutoTapInAllTheFloors();    // 18 (10 managers)

// Adds any rise of held prestige above its last-seen value to "AchivmentAddGainPrestigePoints" (19..22);
// a fall is not counted and the last-seen value keeps the earlier, higher amount.
void AchivmentAddGainPrestigePoints();
// The same for coins into "AchivmentAddMakeCoins" (23..43, thresholds "setAchieventCoinProgressValue%d");
// an achievement whose threshold is 0 or below is left unchanged.
void AchivmentAddMakeCoins();
