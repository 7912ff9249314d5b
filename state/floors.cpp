// Floor records of the current factory and the buy-amount mode.
#include "state/floors.h"

#include "engine/store.h"
#include "engine/text.h"
#include "state/economy.h"
#include "state/store_helpers.h"

using engine::strprintf;
using state_detail::writeDouble;
using state_detail::writeInteger;

namespace {

constexpr int kBuyModeCount = 5;
constexpr double kShortestCycleSeconds = 2.0;

}  // namespace

void setHowManyUnlockFactoryShuttor(int delta) { state_detail::addInteger("setHowManyUnlockFactoryShuttor", delta); }
// Callers walk floors 0..count-1, so the count is kept within the ten floors.
int getHowManyUnlockFactoryShuttor() { return state_detail::readIndex("setHowManyUnlockFactoryShuttor", 0, kFloorCount); }

void setLockShuttorPrize(int n, double price) { writeDouble(strprintf("setLockShuttorPrize%d", n), price); }
double getLockShuttorPrize(int n) { return engine::store().getDouble(strprintf("setLockShuttorPrize%d", n)); }

void setAutoCollectFactory(int n, bool on) { state_detail::writeBool(strprintf("setAutoCollectFactory%d", n), on); }
bool isAutoCollectFactory(int n) { return engine::store().getBool(strprintf("setAutoCollectFactory%d", n)); }

void setDurationToMakeOneItem(int n, double seconds) { writeDouble(strprintf("setDurationToMakeOneItem%d", n), seconds); }
double getDurationToMakeOneItem(int n) {
  const double stored = engine::store().getDouble(strprintf("setDurationToMakeOneItem%d", n));
  return stored < kShortestCycleSeconds ? kShortestCycleSeconds : stored;
}

void setPerItemFloorRewardPrize(int n, double reward) { writeDouble(strprintf("setPerItemFloorRewardPrize%d", n), reward); }
double getPerItemFloorRewardPrize(int n) {
  return engine::store().getDouble(strprintf("setPerItemFloorRewardPrize%d", n));
}

void setPerItemRewardINCVALUE(int n, double increment) {
  writeDouble(strprintf("setPerFloorRewardINCVALUE%d", n), increment);
}

void setProfiteMuliValue(int n, int delta) { state_detail::addInteger(strprintf("setProfiteMuliValue%d", n), delta); }
int getProfiteMuliValue(int n) { return engine::store().getInteger(strprintf("setProfiteMuliValue%d", n)); }

void setHowManyTimeUpgrade_Floor(int n, int delta) {
  const long long levels = static_cast<long long>(delta) * getBuyMaxMultiplyValue(n);
  state_detail::addInteger(strprintf("setHowManyTimeUpgrade_Store%d", n), levels);
}
int getHowManyTimeUpgrade_Floor(int n) {
  return engine::store().getInteger(strprintf("setHowManyTimeUpgrade_Store%d", n));
}

void setHowManyCoinToUpgrade_Floor(int n, double price) {
  writeDouble(strprintf("setHowManyCoinToUpgrade_Store%d", n), price);
}

void setMultiplyValue(int n, float factor) { state_detail::writeFloat(strprintf("setMultiplyValue%d", n), factor); }
float getMultiplyValue(int n) { return engine::store().getFloat(strprintf("setMultiplyValue%d", n)); }

void setMaxMultiplyValue(int n, int levels) { writeInteger(strprintf("setMaxMultiplyValue%d", n), levels); }
int getMaxMultiplyValue(int n) {
  const int stored = engine::store().getInteger(strprintf("setMaxMultiplyValue%d", n));
  return stored <= 0 ? 1 : stored;
}

void setMaxMultiplyCoin(int n, double price) { writeDouble(strprintf("setMaxMultiplyCoin%d", n), price); }
double getMaxMultiplyCoin(int n) { return engine::store().getDouble(strprintf("setMaxMultiplyCoin%d", n)); }

// Modulo, not only 5 -> 0, so that any step (also a negative one) lands in 0..4.
void setBuyMaxReachNOINC(int delta) { state_detail::addWrapped("setBuyMaxReachNOINC", delta, kBuyModeCount); }
int getBuyMaxReachNo() { return engine::store().getInteger("setBuyMaxReachNOINC"); }

void setDiscountOffer(int n, double amount) { writeDouble(strprintf("setDiscountOffer%d", n), amount); }
double getDiscountOffer(int n) { return engine::store().getDouble(strprintf("setDiscountOffer%d", n)); }

void setTimeDecreaseBooster(int n, double seconds) { writeDouble(strprintf("setTimeDecreaseBooster%d", n), seconds); }
double getTimeDecreaseBooster(int n) { return engine::store().getDouble(strprintf("setTimeDecreaseBooster%d", n)); }

void setDiscountOfferBase(int n, double price) { writeDouble(strprintf("setDiscountOfferBase%d", n), price); }
double getDiscountOfferBase(int n) { return engine::store().getDouble(strprintf("setDiscountOfferBase%d", n)); }
void setTimeDecreaseBoosterBase(int n, double seconds) {
  writeDouble(strprintf("setTimeDecreaseBoosterBase%d", n), seconds);
}
double getTimeDecreaseBoosterBase(int n) {
  return engine::store().getDouble(strprintf("setTimeDecreaseBoosterBase%d", n));
}

double getStoredDurationToMakeOneItem(int n) {
  return engine::store().getDouble(strprintf("setDurationToMakeOneItem%d", n));
}
