// Managers, machines and mentors, per factory f (0..4) and slot i (0..10); every setter stores its argument.
#pragma once

#include <cstdint>

// Managers: Double "factory%dManager%dPrize" (coins), Integer "factory%dManager%dLevel",
// Integer "factory%dManager%dTag" (a slot, read within 0..10), Float "factory%dManager%dPosY" (row height).
void setManagerPrize(int f, int i, double price);
double getManagerPrize(int f, int i);
void setManagerLevel(int f, int i, int level);
int getManagerLevel(int f, int i);
void setManagerTag(int f, int i, int tag);
int getManagerTag(int f, int i);
void setManagerPosY(int f, int i, float y);
float getManagerPosY(int f, int i);
// Integer "factory%dTopManager" / "factory%dBottomManager": slots of the first and last row, read within 0..10.
void setTopManager(int f, int slot);
int getTopManager(int f);
void setBottomManager(int f, int slot);
int getBottomManager(int f);

// Machines: Double "Factory%dProduct%dPrize" (held prestige), Integer "Factory%dProduct%dLevel",
// Integer "Factory%dProduct%dTag" (a slot, read within 0..10), Float "Factory%dProduct%dPosY".
void setMachinePrize(int f, int i, double price);
double getMachinePrize(int f, int i);
void setMachineLevel(int f, int i, int level);
int getMachineLevel(int f, int i);
void setMachineTag(int f, int i, int tag);
int getMachineTag(int f, int i);
void setMachinePosY(int f, int i, float y);
float getMachinePosY(int f, int i);
// Integer "factory%dTopMachine" / "factory%dBottomMachine": slots of the first and last row, read within 0..10.
void setTopMachine(int f, int slot);
int getTopMachine(int f);
void setBottomMachine(int f, int slot);
int getBottomMachine(int f);

// Mentors: Double "Factory%dMentor%dPrize" (coupons), Integer "Factory%dMentor%dLevel",
// Integer "Factory%dMentor%dTag" (a slot, read within 0..10).
void setMentorPrize(int f, int i, double price);
double getMentorPrize(int f, int i);
void setMentorLevel(int f, int i, int level);
int getMentorLevel(int f, int i);
void setMentorTag(int f, int i, int tag);
int getMentorTag(int f, int i);
// The last mentor level: doubling it would overflow the Integer level (and the floor multiplier).
inline constexpr int kMentorMaxLevel = 1 << 30;
// Whether factory f's mentor i can still be bought: its level (1 or more) doubles within the Integer level,
// and floor i's Integer profit multiplier can take the new level. A maxed mentor is buyable nowhere.
bool canMentorDouble(int f, int i);

// What the purchases of factory f's manager, machine and mentor s have added to floor s's profit multiplier,
// worked out from their levels: a manager bought at level L >= 2 adds L (at level 1 it makes the floor collect
// by itself), a machine bought at L adds L + 1, a mentor adds the level it doubles to.
std::int64_t getStaffProfitShare(int f, int s);
