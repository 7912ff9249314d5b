// Currency balances: one Double key per currency, every change flushed.
#include "state/currency.h"

#include "engine/store.h"
#include "state/boosters.h"
#include "state/store_helpers.h"

using state_detail::addDouble;

namespace {

constexpr const char* kCoinKey = "GameTotalCoin";
constexpr const char* kDiamondKey = "GameTotalDiamond";
constexpr const char* kCupanKey = "GameTotalCupan";
constexpr const char* kCurrentPrestigeKey = "GameTotalCurrentPrestige";
constexpr const char* kReceivePrestigeKey = "GameTotalReceivePrestige";

// Triple profit (booster 4) wins over doubling (booster 2).
double coinMultiplier() {
  if (getTemporaryBooster(4)) return 3.0;
  if (getTemporaryBooster(2)) return 2.0;
  return 1.0;
}

}  // namespace

double getTotalCoin() { return engine::store().getDouble(kCoinKey); }
void INCTotalCoin(double amount) { addDouble(kCoinKey, amount * coinMultiplier()); }
void INCTotalCoinExact(double amount) { addDouble(kCoinKey, amount); }
void DECTotalCoin(double amount) { addDouble(kCoinKey, -amount); }

double getTotalDiamond() { return engine::store().getDouble(kDiamondKey); }
void INCTotalDiamond(double amount) { addDouble(kDiamondKey, amount); }
void DECTotalDiamond(double amount) { addDouble(kDiamondKey, -amount); }

double getTotalCupan() { return engine::store().getDouble(kCupanKey); }
void INCTotalCupan(double amount) { addDouble(kCupanKey, amount); }
void DECTotalCupan(double amount) { addDouble(kCupanKey, -amount); }

double getTotalCurrentPrestige() { return engine::store().getDouble(kCurrentPrestigeKey); }
void INCTotalCurrentPrestige(double amount) { addDouble(kCurrentPrestigeKey, amount); }
void DECTotalCurrentPrestige(double amount) { addDouble(kCurrentPrestigeKey, -amount); }

double getTotalReceivePrestige() { return engine::store().getDouble(kReceivePrestigeKey); }
void INCTotalReceivePrestige(double amount) { addDouble(kReceivePrestigeKey, amount); }

void setProfit(double amount) {
  // Written as a comparison so that NaN adds nothing either; the sum is taken in double, then stored.
  const double added = amount > 0 ? amount : 0.0;
  state_detail::writeFloat("setProfit", static_cast<float>(getProfit() + added));
}
float getProfit() { return engine::store().getFloat("setProfit"); }

void setTotalGameTime(double seconds) { addDouble("setTotalGameTime", seconds); }
double getTotalGameTime() { return engine::store().getDouble("setTotalGameTime"); }
