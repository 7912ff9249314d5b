// Temporary boosters (0..4, running flags) and the shop's permanent boosters (0..6).
#pragma once

// Bool "setTemporaryBooster%d": booster k runs; 2 doubles and 4 triples coin credits.
void setTemporaryBooster(int k, bool on);
bool getTemporaryBooster(int k);

// Shop booster k: Double "Booster%dPrize" (diamonds), Integer "Booster%dLevel", Integer "Booster%dTag".
void setBoosterPrize(int k, double price);
double getBoosterPrize(int k);
void setBoosterLevel(int k, int level);
int getBoosterLevel(int k);
void setBoosterTag(int k, int tag);
int getBoosterTag(int k);
