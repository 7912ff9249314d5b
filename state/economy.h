// The money-loop arithmetic: income, buy amounts and prices, the reward increment, fame and the profit factor.
// Every formula reads its inputs from the store when called and keeps nothing in memory.
#pragma once

#include <array>

#include "state/floors.h"

// Coins per second of the open floors that have a manager; never below 4. Logs "Per Second Coin %f".
double getPerSecondCoin();

// Levels one purchase buys on floor n: 1, 2, 5, 10 by mode, the MAX count in mode 4, 1 for any other mode.
int getBuyMaxMultiplyValue(int n);

// Price of a purchase on floor n; single asks for the one-level price. MAX mode gives the stored MAX price,
// other modes the one-level price times (factor x amount, multiplied in single precision) when buying 2 or more.
double getHowManyCoinToUpgrade_Floor(int n, bool single);
// The same for every floor at once, reading the buy mode once.
std::array<double, kFloorCount> getHowManyCoinToUpgrade_Floors(bool single);

// Reward increment per level of floor n times its profit multiplier (the multiplier counts when 2 or more).
double getPerItemRewardINCVALUE(int n);

// Recomputes Double "setCoinDifferenceToIncreaseOneFame" = (P(F) - P(L)) / (2 x held prestige) and flushes.
// With no held prestige there is no finite value: 0 is stored, which grants no fame.
void setCoinDifferenceToIncreaseOneFame();

// Integer "setCounterIncreaseOneFame": fame points granted so far; adds.
void setCounterIncreaseOneFame(int delta);

// Grants at most one fame step (1000, 250, 50, 5, 3 or 1) when the coins pass the step's threshold above
// the last open factory's price; nothing while the coins-per-fame value is not a positive finite number.
void setTotalReceivedFame2Logic();

// Profit factor of the next prestige reset: received / (2 x held) + 1, always within [1, 4];
// 1 when no prestige is held. Logs "Total Received Fame = %f".
double getIncreaseProfit();
