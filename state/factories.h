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

// The last factory of the unbroken run of unlocked factories from 0 (4 when all are open, -1 when 0 is locked).
int WhichFactoryOpen();
