// Currency balances: one Double key per currency, every change flushed.
#include "state/currency.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store.h"
#include "state/boosters.h"
#include "state/keys.h"
#include "state/store_helpers.h"
#include "state/timer_slots.h"

using state_detail::addAmount;
using state_detail::readAmount;

namespace {

// Triple profit wins over doubling.
double coinMultiplier() {
  if (getTemporaryBooster(BoosterKind::TripleProfit)) return 3.0;
  if (getTemporaryBooster(BoosterKind::Doubling)) return 2.0;
  return 1.0;
}

}  // namespace

// NaN fails the first test and infinity the second; zero is not chargeable either.
bool isChargeablePrice(double price) { return price > 0 && std::isfinite(price); }

// A price of 0 gives false whatever the balance; a balance equal to the price is enough.
bool canPayPrice(double balance, double price) { return isChargeablePrice(price) && balance >= price; }

double getTotalCoin() { return readAmount(state_keys::kTotalCoin); }
// The booster factor applies to this credit only: INCTotalCoinExact adds the amount as given, and
// DECTotalCoin takes it unscaled. With just booster 2 on, 50 adds 100.
void INCTotalCoin(double amount) { addAmount(state_keys::kTotalCoin, amount * coinMultiplier()); }
void INCTotalCoinExact(double amount) { addAmount(state_keys::kTotalCoin, amount); }
// The balance is not compared with amount here; canPayPrice makes that check separately.
void DECTotalCoin(double amount) { addAmount(state_keys::kTotalCoin, -amount); }

double getTotalDiamond() { return readAmount(state_keys::kTotalDiamond); }
void INCTotalDiamond(double amount) { addAmount(state_keys::kTotalDiamond, amount); }
void DECTotalDiamond(double amount) { addAmount(state_keys::kTotalDiamond, -amount); }

double getTotalCupan() { return readAmount(state_keys::kTotalCupan); }
void INCTotalCupan(double amount) { addAmount(state_keys::kTotalCupan, amount); }
void DECTotalCupan(double amount) { addAmount(state_keys::kTotalCupan, -amount); }

double getTotalCurrentPrestige() { return readAmount(state_keys::kTotalCurrentPrestige); }
void INCTotalCurrentPrestige(double amount) { addAmount(state_keys::kTotalCurrentPrestige, amount); }
void DECTotalCurrentPrestige(double amount) { addAmount(state_keys::kTotalCurrentPrestige, -amount); }

double getTotalReceivePrestige() { return readAmount(state_keys::kTotalReceivePrestige); }
// Spending held prestige leaves this sum alone, since DECTotalCurrentPrestige works on
// kTotalCurrentPrestige.
void INCTotalReceivePrestige(double amount) { addAmount(state_keys::kTotalReceivePrestige, amount); }

void setProfit(double amount) {
  // Written as a comparison so that NaN adds nothing either; the sum is taken in double, then stored.
  const double added = amount > 0 ? amount : 0.0;
  // A double past the float range has no float value to convert to: the sum stops at the largest float.
  const double sum = std::min(getProfit() + added, static_cast<double>(std::numeric_limits<float>::max()));
  state_detail::writeFloat(state_keys::kProfit, static_cast<float>(sum));
}
float getProfit() {
  return state_detail::readFloatWithin(state_keys::kProfit, 0.0f, std::numeric_limits<float>::max());
}

// Adds seconds to the stored play time; it does not replace it.
void setTotalGameTime(double seconds) {
  // The once-a-second play-time write also keeps the latest wall time seen durable.
  noteWallClock();
  addAmount(state_keys::kTotalGameTime, seconds);
}
double getTotalGameTime() { return readAmount(state_keys::kTotalGameTime); }
