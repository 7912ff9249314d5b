// Floor records of the current factory and the buy-amount mode.
#include "state/floors.h"

#include <limits>

#include "engine/store.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/keys.h"
#include "state/store_helpers.h"

using state_detail::readAmount;
using state_detail::readCount;
using state_detail::writeDouble;
using state_detail::writeInteger;

namespace {

constexpr int kBuyModeCount = 5;
// Applied when the duration is read, not when it is written, so the save can hold a shorter cycle.
constexpr double kShortestCycleSeconds = 2.0;

}  // namespace

void setHowManyUnlockFactoryShuttor(int delta) { state_detail::addInteger(state_keys::kUnlockedFloors, delta); }
// Callers walk floors 0..count-1, so the count is kept within the ten floors.
int getHowManyUnlockFactoryShuttor() { return state_detail::readIndex(state_keys::kUnlockedFloors, 0, kFloorCount); }

void setLockShuttorPrize(int n, double price) { writeDouble(state_keys::lockShuttorPrize(n), price); }
// Floors 0..9 take their key from the table built once; another index still works, but its key is
// built for the call.
double getLockShuttorPrize(int n) { return readAmount(state_keys::keptKey<state_keys::lockShuttorPrize, kFloorCount>(n)); }
bool canPayUnlock(int n, double balance) {
  const double price = getLockShuttorPrize(n);
  // Floor 0 only compares, so a price of 0 is paid by a balance of 0; canPayPrice would refuse
  // that price.
  return n == 0 ? balance >= price : canPayPrice(balance, price);
}

void setAutoCollectFactory(int n, bool on) { state_detail::writeBool(state_keys::autoCollectFactory(n), on); }
bool isAutoCollectFactory(int n) {
  return engine::store().getBool(state_keys::keptKey<state_keys::autoCollectFactory, kFloorCount>(n));
}

void setDurationToMakeOneItem(int n, double seconds) { writeDouble(state_keys::durationToMakeOneItem(n), seconds); }
double getDurationToMakeOneItem(int n) {
  // Only the lower bound matters in practice: a stored 1.5 reads as 2.0, and the upper one is the
  // largest finite double.
  return state_detail::readDoubleWithin(state_keys::durationToMakeOneItem(n), kShortestCycleSeconds,
                                       std::numeric_limits<double>::max());
}

// The upgrade and "Profit +10%" grow the reward without bound: it stops at the largest finite amount.
void setPerItemFloorRewardPrize(int n, double reward) {
  state_detail::writeAmount(state_keys::perItemFloorRewardPrize(n), reward);
}
double getPerItemFloorRewardPrize(int n) {
  return readAmount(state_keys::keptKey<state_keys::perItemFloorRewardPrize, kFloorCount>(n));
}

void setPerItemRewardINCVALUE(int n, double increment) {
  state_detail::writeAmount(state_keys::perFloorRewardIncrement(n), increment);
}

// Because this adds, a caller that wants to replace the multiplier writes the key itself, as
// takeOffStaff in factories.cpp does.
void setProfiteMuliValue(int n, int delta) { state_detail::addCount(state_keys::profitMultiplier(n), delta); }
int getProfiteMuliValue(int n) { return readCount(state_keys::profitMultiplier(n)); }

void setHowManyTimeUpgrade_Floor(int n, int delta) {
  // The buy mode is read now, so it must still be the one the purchase was priced with: delta 1 in
  // mode 2 adds 5 levels, in mode 3 it adds 10. The product is taken in long long so that a large
  // MAX count cannot overflow int.
  const long long levels = static_cast<long long>(delta) * getBuyMaxMultiplyValue(n);
  state_detail::addCount(state_keys::floorUpgrades(n), levels);
}
int getHowManyTimeUpgrade_Floor(int n) {
  return readCount(state_keys::floorUpgrades(n));
}

void setHowManyCoinToUpgrade_Floor(int n, double price) {
  writeDouble(state_keys::floorUpgradePrice(n), price);
}

void setMultiplyValue(int n, float factor) { state_detail::writeFloat(state_keys::multiplyValue(n), factor); }
float getMultiplyValue(int n) {
  return engine::store().getFloat(state_keys::keptKey<state_keys::multiplyValue, kFloorCount>(n));
}

void setMaxMultiplyValue(int n, int levels) { writeInteger(state_keys::maxMultiplyValue(n), levels); }
int getMaxMultiplyValue(int n) {
  const int stored = engine::store().getInteger(state_keys::keptKey<state_keys::maxMultiplyValue, kFloorCount>(n));
  // Keeps a MAX purchase from working out to no levels or to negative ones.
  return stored <= 0 ? 1 : stored;
}

void setMaxMultiplyCoin(int n, double price) { writeDouble(state_keys::maxMultiplyCoin(n), price); }
double getMaxMultiplyCoin(int n) { return readAmount(state_keys::keptKey<state_keys::maxMultiplyCoin, kFloorCount>(n)); }

// Modulo, not only 5 -> 0, so that any step (also a negative one) lands in 0..4.
void setBuyMaxReachNOINC(int delta) { state_detail::addWrapped(state_keys::kBuyMode, delta, kBuyModeCount); }
// Returned as stored, with no bound applied; getBuyMaxMultiplyValue counts a mode outside 0..4 as
// one level.
int getBuyMaxReachNo() { return engine::store().getInteger(state_keys::kBuyMode); }

void setDiscountOffer(int n, double amount) { writeDouble(state_keys::discountOffer(n), amount); }
double getDiscountOffer(int n) { return readAmount(state_keys::discountOffer(n)); }

void setTimeDecreaseBooster(int n, double seconds) { writeDouble(state_keys::timeDecreaseBooster(n), seconds); }
double getTimeDecreaseBooster(int n) { return readAmount(state_keys::timeDecreaseBooster(n)); }

void setDiscountOfferBase(int n, double price) { writeDouble(state_keys::discountOfferBase(n), price); }
// Read plainly instead of through readAmount, since this price is put back when the discount ends
// and has to match what was set aside.
double getDiscountOfferBase(int n) { return engine::store().getDouble(state_keys::discountOfferBase(n)); }
void setTimeDecreaseBoosterBase(int n, double seconds) {
  writeDouble(state_keys::timeDecreaseBoosterBase(n), seconds);
}
double getTimeDecreaseBoosterBase(int n) {
  return engine::store().getDouble(state_keys::timeDecreaseBoosterBase(n));
}

double getStoredDurationToMakeOneItem(int n) {
  // Goes past the two-second minimum: where a booster has cut the cycle to 1.2, this gives 1.2 and
  // getDurationToMakeOneItem gives 2.0.
  return engine::store().getDouble(state_keys::durationToMakeOneItem(n));
}
