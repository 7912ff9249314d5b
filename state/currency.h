// Currency balances, the accumulated profit multiplier and the total play time.
#pragma once

// Every reader gives a finite value of 0 or more: anything else in the save is logged once per key and
// read as 0. The adders start from that value, store at most the largest finite double (a balance never
// becomes infinite) and add nothing that is no number, each with one log line.

// Coins, Double "GameTotalCoin".
double getTotalCoin();
// Adds amount times the coin multiplier: x3 while temporary booster 4 runs, else x2 while booster 2 runs.
void INCTotalCoin(double amount);
// Adds amount as it is, without the coin multiplier: for a reward that promised the player this exact sum.
void INCTotalCoinExact(double amount);
// Subtracts amount with no lower bound; callers check affordability first (canPayPrice). A balance left
// negative reads as 0.
void DECTotalCoin(double amount);

// True when price is a real price, positive and finite: a tampered or damaged price must not buy for
// nothing or turn a purchase into income.
bool isChargeablePrice(double price);
// True when price is chargeable and balance covers it. A buy at any other price is refused.
bool canPayPrice(double balance, double price);

// Diamonds, Double "GameTotalDiamond"; plain add and subtract.
double getTotalDiamond();
void INCTotalDiamond(double amount);
void DECTotalDiamond(double amount);

// Coupons (shown as super cards), Double "GameTotalCupan"; plain add and subtract.
double getTotalCupan();
void INCTotalCupan(double amount);
void DECTotalCupan(double amount);

// Held prestige, Double "GameTotalCurrentPrestige"; plain add and subtract.
double getTotalCurrentPrestige();
void INCTotalCurrentPrestige(double amount);
void DECTotalCurrentPrestige(double amount);

// Prestige received since the last reset, Double "GameTotalReceivePrestige"; only the fame logic adds.
double getTotalReceivePrestige();
void INCTotalReceivePrestige(double amount);

// Accumulated profit multiplier, Float "setProfit"; adds amount when it is positive, nothing otherwise.
void setProfit(double amount);
float getProfit();

// Total play time in seconds, Double "setTotalGameTime"; adds. Also notes the wall clock (noteWallClock),
// which the play screen's once-a-second call keeps durable.
void setTotalGameTime(double seconds);
double getTotalGameTime();
