// Factory records: unlock flags, prices and the current factory.
#include "state/factories.h"

#include "engine/store.h"
#include "engine/text.h"
#include "state/store_helpers.h"

using engine::strprintf;

namespace {

constexpr int kFactoryCount = 5;

}  // namespace

void setFactoryStatus(int f, bool unlocked) { state_detail::writeBool(strprintf("factoryNumber%dUnlocked", f), unlocked); }
bool getFactoryStatus(int f) { return engine::store().getBool(strprintf("factoryNumber%dUnlocked", f)); }

void setfactoryPrize(int f, double price) { state_detail::writeDouble(strprintf("Factory%dPrize", f), price); }
double getfactoryPrize(int f) { return engine::store().getDouble(strprintf("Factory%dPrize", f)); }

void setWhichFactory(int f) { state_detail::writeInteger("setWhichFactory", f); }
int getWhichFactory() { return state_detail::readIndex("setWhichFactory", 0, kFactoryCount - 1); }

int WhichFactoryOpen() {
  int last = -1;
  while (last + 1 < kFactoryCount && getFactoryStatus(last + 1)) ++last;
  return last;
}
