// Temporary boosters (0..4, running flags) and the shop's permanent boosters (0..6).
#pragma once

#include "state/booster_kind.h"

// Bool "setTemporaryBooster%d" of boosterIndex(k): booster k runs; Doubling doubles and TripleProfit
// triples coin credits.
void setTemporaryBooster(BoosterKind k, bool on);
bool getTemporaryBooster(BoosterKind k);

// Shop booster k: Double "Booster%dPrize" (diamonds), Integer "Booster%dLevel", Integer "Booster%dTag".
void setBoosterPrize(int k, double price);
double getBoosterPrize(int k);
void setBoosterLevel(int k, int level);
int getBoosterLevel(int k);
void setBoosterTag(int k, int tag);
int getBoosterTag(int k);
