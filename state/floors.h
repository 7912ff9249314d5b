// Floors 0..9 of the factory being played (the keys carry no factory index) and the buy-amount mode.
#pragma once

// Floors per factory.
inline constexpr int kFloorCount = 10;

// Integer "setHowManyUnlockFactoryShuttor": floors 0..count-1 are open. The setter adds; the getter keeps 0..10.
void setHowManyUnlockFactoryShuttor(int delta);
int getHowManyUnlockFactoryShuttor();

// Double "setLockShuttorPrize%d": price to unlock floor n.
void setLockShuttorPrize(int n, double price);
double getLockShuttorPrize(int n);
// Whether balance pays floor n's unlock: floor 0 opens for nothing, as the starting table has it; any
// other floor needs a real price (canPayPrice), so a tampered 0 or negative one opens nothing.
bool canPayUnlock(int n, double balance);

// Bool "setAutoCollectFactory%d": floor n has a manager and produces by itself.
void setAutoCollectFactory(int n, bool on);
bool isAutoCollectFactory(int n);

// Double "setDurationToMakeOneItem%d": seconds per production cycle; reads as 2.0 when below 2.
void setDurationToMakeOneItem(int n, double seconds);
double getDurationToMakeOneItem(int n);

// Double "setPerItemFloorRewardPrize%d": coins per item of floor n.
void setPerItemFloorRewardPrize(int n, double reward);
double getPerItemFloorRewardPrize(int n);

// Double "setPerFloorRewardINCVALUE%d": reward increment per level (the getter, in economy.h, applies the multiplier).
void setPerItemRewardINCVALUE(int n, double increment);

// Integer "setProfiteMuliValue%d": profit multiplier of floor n; the setter adds.
void setProfiteMuliValue(int n, int delta);
int getProfiteMuliValue(int n);

// Integer "setHowManyTimeUpgrade_Store%d": level of floor n; the setter adds delta times the current buy amount.
void setHowManyTimeUpgrade_Floor(int n, int delta);
int getHowManyTimeUpgrade_Floor(int n);

// Double "setHowManyCoinToUpgrade_Store%d": one-level upgrade price (the buy-amount getter is in economy.h).
void setHowManyCoinToUpgrade_Floor(int n, double price);

// Float "setMultiplyValue%d": price factor for multi-level buys.
void setMultiplyValue(int n, float factor);
float getMultiplyValue(int n);

// Integer "setMaxMultiplyValue%d": levels bought in MAX mode; reads as 1 when 0 or negative.
void setMaxMultiplyValue(int n, int levels);
int getMaxMultiplyValue(int n);

// Double "setMaxMultiplyCoin%d": price of the MAX-mode purchase.
void setMaxMultiplyCoin(int n, double price);
double getMaxMultiplyCoin(int n);

// Integer "setBuyMaxReachNOINC": buy-amount mode 0..4 (x1, x2, x5, x10, MAX); the setter adds and wraps modulo 5.
void setBuyMaxReachNOINC(int delta);
int getBuyMaxReachNo();

// Double "setDiscountOffer%d": price reduction of floor n while the discount booster runs.
void setDiscountOffer(int n, double amount);
double getDiscountOffer(int n);

// Double "setTimeDecreaseBooster%d": cycle-time reduction of floor n while the speed booster runs.
void setTimeDecreaseBooster(int n, double seconds);
double getTimeDecreaseBooster(int n);

// Double "setDiscountOfferBase%d" / "setTimeDecreaseBoosterBase%d": the one-level price / cycle time that
// the running discount / speed booster replaced on floor n, so that its end restores that exact value.
void setDiscountOfferBase(int n, double price);
double getDiscountOfferBase(int n);
void setTimeDecreaseBoosterBase(int n, double seconds);
double getTimeDecreaseBoosterBase(int n);

// Double "setDurationToMakeOneItem%d" as stored, also below 2 (what a booster wrote there).
double getStoredDurationToMakeOneItem(int n);
