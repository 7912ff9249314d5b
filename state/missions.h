// The daily mission: one mission at a time (allot a manager, upgrade a floor, earn coins, watch videos,
// collect from the ATM), its generator and its progress.
#pragma once

#include <optional>
#include <string>

#include "state/mission_category.h"

// Generates the mission for the stored sequence number: resets all progress, draws the coin prize, picks the
// category by the sequence rules and stores its details and text. Draws from engine::random32().
void CreateMission();

// Integer "setMissionCurrent": sequence number of the current mission (0 for the first).
void setMissionCurrent(int k);
int getMissionCurrent();

// Integer "setMissionCurrent_Category": the current mission's category by its number; none, logged the
// first time it is read, for a stored number that names no category (no report then counts).
std::optional<MissionCategory> getMissionCurrent_Category();
// Float "addMissionProgress%d" of missionCategoryIndex(category): its progress percent (100 or more is
// complete).
float getMissionProgress(MissionCategory category);
// The current category's progress percent; 0 while the stored category names none.
float getCurrentMissionProgress();
// String "DailyMissionTextDesc": the mission's text.
std::string GetMissionTextDesc();
// Double "MissionPrizeAmount": the coin prize.
double getMissionPrizeAmount();

// Integer "setMission_Detail_MANAGER_ALLOT": floor number (1-based) that needs a manager, read within 1..10.
int getMission_Detail_MANAGER_ALLOT();
// The upgrade mission: Integer "setMission_Detail_FLOOR_UPGRADE" (levels to buy), Integer
// "setMission_Detail_FLOORNO" (1-based floor) and Double "MissionLastFloorUpgradeValue" (level last seen),
// written in that order, each flushed.
void setMission_Detail_FLOOR_UPGRADE(int levels, int floorNumber, double lastLevel);
int getMission_Detail_FLOOR_UPGRADE();
// Read within 1..10.
int getMission_Detail_FLOORNO();
void setMissionLastFloorUpgradeValue(double level);
double getMissionLastFloorUpgradeValue();
// Double "setMission_Detail_MONEY_EARN" (coins to earn) and Double "MissionLastMonearn" (coins last seen).
double getMission_Detail_MONEY_EARN();
void setMissionLastMonearn(double coins);
double getMissionLastMonearn();
// Integer "setMission_Detail_WATCH_VIDEO" (2 or 3) and "setMission_Detail_ATM_MONEY_COLLECT" (3 to 5).
int getMission_Detail_WATCH_VIDEO();
int getMission_Detail_ATM_MONEY_COLLECT();

// Adds amount / target x 100 to the progress of category when it is the current one and the result is
// positive; a target of 0 or below counts nothing.
void addMissionProgress(MissionCategory category, double amount);
// Pays a claimed mission's prize in coins (through INCTotalCoin's multiplier), steps the sequence number
// on and generates the next mission, all in one store unit: a claim is paid exactly once.
void ClaimMission(double prize);
