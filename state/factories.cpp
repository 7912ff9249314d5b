// Factory records: unlock flags, prices and the current factory.
#include "state/factories.h"

#include "engine/store.h"
#include "state/keys.h"
#include "state/store_helpers.h"

namespace {

constexpr int kFactoryCount = 5;

}  // namespace

void setFactoryStatus(int f, bool unlocked) { state_detail::writeBool(state_keys::factoryUnlocked(f), unlocked); }
bool getFactoryStatus(int f) {
  return engine::store().getBool(state_keys::keptKey<state_keys::factoryUnlocked, kFactoryCount>(f));
}

void setfactoryPrize(int f, double price) { state_detail::writeDouble(state_keys::factoryPrice(f), price); }
double getfactoryPrize(int f) {
  // One price more than there are factories, because setCoinDifferenceToIncreaseOneFame also asks
  // for the factory after the last open one.
  return state_detail::readAmount(state_keys::keptKey<state_keys::factoryPrice, kFactoryCount + 1>(f));
}

void setWhichFactory(int f) { state_detail::writeInteger(state_keys::kWhichFactory, f); }
int getWhichFactory() { return state_detail::readIndex(state_keys::kWhichFactory, 0, kFactoryCount - 1); }

int WhichFactoryOpen() {
  // Starting at -1 covers a locked factory 0. The scan stops at the first locked one: with 0, 1
  // and 3 unlocked the result is 1.
  int last = -1;
  while (last + 1 < kFactoryCount && getFactoryStatus(last + 1)) ++last;
  return last;
}
