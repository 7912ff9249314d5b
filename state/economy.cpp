// Economy formulas over the saved state.
#include "state/economy.h"

#include <array>
#include <cmath>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/currency.h"
#include "state/factories.h"
#include "state/floors.h"
#include "state/keys.h"
#include "state/store_helpers.h"

using engine::strprintf;

namespace {

constexpr double kLowestIncomePerSecond = 4.0;
constexpr int kMaxMode = 4;
constexpr double kHighestProfitFactor = 4.0;
constexpr double kLowestProfitFactor = 1.0;
// Must stay in falling order: setTotalReceivedFame2Logic grants the first step that passes, so a
// small step placed earlier would hide the larger ones.
constexpr int kFameSteps[] = {1000, 250, 50, 5, 3};

double oneLevelPrice(int n) {
  return state_detail::readAmount(state_keys::keptKey<state_keys::floorUpgradePrice, kFloorCount>(n));
}

// Test of one fame step, every input read afresh as the play screen's once-a-second call expects.
bool coinsPassFameThreshold(int step) {
  const double coins = getTotalCoin();
  const double reference = getfactoryPrize(WhichFactoryOpen());
  const double coinsPerFame = engine::store().getDouble(state_keys::kCoinsPerFame);
  // Held as a double so that adding the step cannot overflow an int. With a reference of 1000, 10
  // coins per fame, 7 points granted and step 5, the coins must exceed 1000 + 10 * 12 = 1120.
  const double granted = engine::store().getInteger(state_keys::kFameCounter);
  return coins > reference + coinsPerFame * (granted + step);
}

// The mode arrives as stored, unchecked, so an unknown one buys a single level. Mode 4 takes its
// count from the floor's record, which reads as at least 1.
int multiplyValueInMode(int mode, int n) {
  switch (mode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 5;
    case 3: return 10;
    case kMaxMode: return getMaxMultiplyValue(n);
    default: return 1;
  }
}

// The price of a purchase on floor n in buy mode `mode`, from its one-level price.
double priceInMode(int n, bool single, double price, int mode) {
  if (mode == kMaxMode) return single ? price : getMaxMultiplyCoin(n);
  const int amount = multiplyValueInMode(mode, n);
  // The factor is a float product, widened only afterwards.
  const float factor = amount >= 2 ? getMultiplyValue(n) * static_cast<float>(amount) : 1.0f;
  // For a factor of 1.5 in mode 2, 1.5 * 5 = 7.5, so a one-level price of 100 becomes 750.
  return single ? price : static_cast<double>(factor) * price;
}

// Both totals move together: the counter raises the next threshold, so the same coins are not
// rewarded twice, and the received prestige feeds getIncreaseProfit.
void grantFame(int points) {
  setCounterIncreaseOneFame(points);
  INCTotalReceivePrestige(points);
}

}  // namespace

// Adds reward / cycle time per floor: 30 coins in 3 s and 10 in 2 s give 15 per second. The
// duration getter's lower bound of 2 keeps the divisor away from zero.
double getPerSecondCoin() {
  double sum = 0.0;
  for (int n = 0; n < kFloorCount; ++n) {
    if (n < getHowManyUnlockFactoryShuttor() && isAutoCollectFactory(n)) {
      sum += getPerItemFloorRewardPrize(n) / getDurationToMakeOneItem(n);
    }
  }
  const double income = sum < kLowestIncomePerSecond ? kLowestIncomePerSecond : sum;
  engine::logInfo("state", strprintf("Per Second Coin %f", income));
  return income;
}

// Uses the same mode as the price functions, so the mode must not change between charging a
// purchase and adding its levels.
int getBuyMaxMultiplyValue(int n) { return multiplyValueInMode(getBuyMaxReachNo(), n); }

double getHowManyCoinToUpgrade_Floor(int n, bool single) {
  const double price = oneLevelPrice(n);
  return priceInMode(n, single, price, getBuyMaxReachNo());
}

std::array<double, kFloorCount> getHowManyCoinToUpgrade_Floors(bool single) {
  std::array<double, kFloorCount> prices{};
  // Read in the order the one-floor call reads: the first floor's price, then the mode.
  int mode = 0;
  for (int n = 0; n < kFloorCount; ++n) {
    const double price = oneLevelPrice(n);
    if (n == 0) mode = getBuyMaxReachNo();
    prices[static_cast<std::size_t>(n)] = priceInMode(n, single, price, mode);
  }
  return prices;
}

// A multiplier of 0, 1 or less leaves the increment as it is; with 3, an increment of 2.5 becomes
// 7.5.
double getPerItemRewardINCVALUE(int n) {
  const int multiplier = getProfiteMuliValue(n);
  const double increment = state_detail::readAmount(state_keys::perFloorRewardIncrement(n));
  return increment * (multiplier >= 2 ? multiplier : 1);
}

void setCoinDifferenceToIncreaseOneFame() {
  const int last = WhichFactoryOpen();
  const double held = getTotalCurrentPrestige();
  double coinsPerFame = 0.0;
  if (held > 0) {
    // Prices of 1000 and 5000 with 20 prestige held give 4000 / 40 = 100 coins per fame. When all
    // five factories are open, last + 1 is 5, which is why a sixth price exists.
    coinsPerFame = (getfactoryPrize(last + 1) - getfactoryPrize(last)) / (2.0 * held);
  } else {
    engine::logWarning("state", strprintf("held prestige is %f: no fame can be earned until it is positive", held));
  }
  state_detail::writeDouble(state_keys::kCoinsPerFame, coinsPerFame);
  engine::logInfo("state", strprintf("setCoinDifferenceToIncreaseOneFame =>%f", coinsPerFame));
}

void setCounterIncreaseOneFame(int delta) { state_detail::addInteger(state_keys::kFameCounter, delta); }

// Larger amounts are paid out over several calls. With coins worth 60 points above the reference
// and none granted yet, successive calls grant 50, 5, 3, 1 and 1, then stop, because each
// threshold must be exceeded and not just met.
void setTotalReceivedFame2Logic() {
  const double coinsPerFame = engine::store().getDouble(state_keys::kCoinsPerFame);
  // A value that is not positive and finite comes from missing held prestige and would grant fame every call.
  if (!(coinsPerFame > 0) || !std::isfinite(coinsPerFame)) return;
  if (!(getTotalCoin() > getfactoryPrize(WhichFactoryOpen()))) return;
  for (const int step : kFameSteps) {
    if (coinsPassFameThreshold(step)) {
      grantFame(step);
      return;
    }
  }
  // Step 0 tests only the points already granted, so the next single point comes as soon as the
  // coins pass those.
  if (coinsPassFameThreshold(0)) grantFame(1);
}

double getIncreaseProfit() {
  const double held = getTotalCurrentPrestige();
  if (!(held > 0)) {
    engine::logInfo("state", strprintf("Total Received Fame = %f (no prestige held)", kLowestProfitFactor));
    return kLowestProfitFactor;
  }
  const double factor = getTotalReceivePrestige() / (2.0 * held) + 1.0;
  // Logged before the limits are applied, so the log can show a factor above 4. Received 30 with
  // 10 held gives 30 / 20 + 1 = 2.5; the upper limit is reached once received is six times held.
  engine::logInfo("state", strprintf("Total Received Fame = %f", factor));
  if (factor >= kHighestProfitFactor) return kHighestProfitFactor;
  // Also catches NaN from a corrupt received value.
  if (!(factor >= kLowestProfitFactor)) return kLowestProfitFactor;
  return factor;
}
