// Currency balances: one Double key per currency, every change flushed.
#include "state/currency.h"

#include "engine/store.h"
#include "state/boosters.h"
#include "state/keys.h"
#include "state/store_helpers.h"
#include "state/timer_slots.h"

using state_detail::addDouble;

namespace {

// Triple profit (booster 4) wins over doubling (booster 2).
double coinMultiplier() {
  if (getTemporaryBooster(4)) return 3.0;
  if (getTemporaryBooster(2)) return 2.0;
  return 1.0;
}

}  // namespace

double getTotalCoin() { return engine::store().getDouble(state_keys::kTotalCoin); }
void INCTotalCoin(double amount) { addDouble(state_keys::kTotalCoin, amount * coinMultiplier()); }
void INCTotalCoinExact(double amount) { addDouble(state_keys::kTotalCoin, amount); }
void DECTotalCoin(double amount) { addDouble(state_keys::kTotalCoin, -amount); }

double getTotalDiamond() { return engine::store().getDouble(state_keys::kTotalDiamond); }
void INCTotalDiamond(double amount) { addDouble(state_keys::kTotalDiamond, amount); }
void DECTotalDiamond(double amount) { addDouble(state_keys::kTotalDiamond, -amount); }

double getTotalCupan() { return engine::store().getDouble(state_keys::kTotalCupan); }
void INCTotalCupan(double amount) { addDouble(state_keys::kTotalCupan, amount); }
void DECTotalCupan(double amount) { addDouble(state_keys::kTotalCupan, -amount); }

double getTotalCurrentPrestige() { return engine::store().getDouble(state_keys::kTotalCurrentPrestige); }
void INCTotalCurrentPrestige(double amount) { addDouble(state_keys::kTotalCurrentPrestige, amount); }
void DECTotalCurrentPrestige(double amount) { addDouble(state_keys::kTotalCurrentPrestige, -amount); }

double getTotalReceivePrestige() { return engine::store().getDouble(state_keys::kTotalReceivePrestige); }
void INCTotalReceivePrestige(double amount) { addDouble(state_keys::kTotalReceivePrestige, amount); }

void setProfit(double amount) {
  // Written as a comparison so that NaN adds nothing either; the sum is taken in double, then stored.
  const double added = amount > 0 ? amount : 0.0;
  state_detail::writeFloat(state_keys::kProfit, static_cast<float>(getProfit() + added));
}
float getProfit() { return engine::store().getFloat(state_keys::kProfit); }

void setTotalGameTime(double seconds) {
  // The once-a-second play-time write also keeps the latest wall time seen durable.
  noteWallClock();
  addDouble(state_keys::kTotalGameTime, seconds);
}
double getTotalGameTime() { return engine::store().getDouble(state_keys::kTotalGameTime); }
