// Booster flags and shop-booster records, one key each.
#include "state/boosters.h"

#include "engine/store.h"
#include "state/keys.h"
#include "state/store_helpers.h"

void setTemporaryBooster(BoosterKind k, bool on) {
  state_detail::writeBool(state_keys::temporaryBooster(boosterIndex(k)), on);
}
bool getTemporaryBooster(BoosterKind k) {
  constexpr int kKept = static_cast<int>(kBoosterKindCount);
  return engine::store().getBool(state_keys::keptKey<state_keys::temporaryBooster, kKept>(boosterIndex(k)));
}

void setBoosterPrize(int k, double price) { state_detail::writeDouble(state_keys::boosterPrice(k), price); }
double getBoosterPrize(int k) { return state_detail::readAmount(state_keys::boosterPrice(k)); }
void setBoosterLevel(int k, int level) { state_detail::writeInteger(state_keys::boosterLevel(k), level); }
int getBoosterLevel(int k) { return state_detail::readCount(state_keys::boosterLevel(k)); }
void setBoosterTag(int k, int tag) { state_detail::writeInteger(state_keys::boosterTag(k), tag); }
// The tag picks a shop booster, so a stored value outside 0..6 is pulled back into range.
int getBoosterTag(int k) { return state_detail::readIndex(state_keys::boosterTag(k), 0, 6); }
