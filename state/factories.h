// Factory unlock flags, prices and the factory being played.
#pragma once

// Bool "factoryNumber%dUnlocked": factory f (0..4) is unlocked.
void setFactoryStatus(int f, bool unlocked);
bool getFactoryStatus(int f);

// Double "Factory%dPrize": price of factory f (0..5); also the fame reference.
void setfactoryPrize(int f, double price);
double getfactoryPrize(int f);

// Integer "setWhichFactory": the factory being played; a stored value outside 0..4 reads as the nearest bound.
void setWhichFactory(int f);
int getWhichFactory();

// "Equipe": makes the unlocked factory f the current one. In the same store unit the floors follow f's staff:
// the old factory's staff share (getStaffProfitShare) leaves each floor's profit multiplier and f's joins it,
// and floor s collects by itself exactly when f's manager s is bought (level 2 or more).
void EquipFactory(int f);
// A factory just bought becomes the current one: in one store unit the floors, lift and storage start from
// the table (ResetFloorsAndTransport), then carry f's staff as EquipFactory has it.
void EnterBoughtFactory(int f);

// The last factory of the unbroken run of unlocked factories from 0 (4 when all are open, -1 when 0 is locked).
int WhichFactoryOpen();
