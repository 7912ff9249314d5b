// Factory records: unlock flags, prices and the current factory.
#include "state/factories.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/floors.h"
#include "state/keys.h"
#include "state/staff.h"
#include "state/starting_table.h"
#include "state/store_helpers.h"

using state_detail::notifyWriteStep;

namespace {

// Factories are 0..4, while prices have one index more, so getfactoryPrize keeps kFactoryCount + 1
// keys.
constexpr int kFactoryCount = 5;
constexpr int kFirstManagedLevel = 2;

bool isFactory(int f) { return f >= 0 && f < kFactoryCount; }

// Takes f's share out of each floor's multiplier and leaves what came from elsewhere: 7 stored
// with a share of 5 keeps 2.
void takeOffStaff(int f) {
  for (int s = 0; s < kFloorCount; ++s) {
    // Widened first, so that the subtraction cannot overflow 32 bits.
    const std::int64_t kept = static_cast<std::int64_t>(getProfiteMuliValue(s)) - getStaffProfitShare(f, s);
    if (kept < 0) {
      state_detail::warnOncePerKey(state_keys::profitMultiplier(s),
                                   engine::strprintf("floor %d's multiplier is below what its staff gave; it keeps none", s));
    }
    // Written outright, because setProfiteMuliValue would add to the old value.
    state_detail::writeInteger(state_keys::profitMultiplier(s), static_cast<std::int32_t>(std::max<std::int64_t>(kept, 0)));
  }
}

// Adds f's share on top of what is stored, so an earlier factory's share must be gone by now or
// both would count.
void putOnStaff(int f) {
  for (int s = 0; s < kFloorCount; ++s) {
    setProfiteMuliValue(s, static_cast<int>(std::min<std::int64_t>(getStaffProfitShare(f, s),
                                                                   std::numeric_limits<std::int32_t>::max())));
    // Written for on and off alike, so a floor whose manager f lacks stops collecting by itself.
    setAutoCollectFactory(s, getManagerLevel(f, s) >= kFirstManagedLevel);
  }
}

}  // namespace

void setFactoryStatus(int f, bool unlocked) { state_detail::writeBool(state_keys::factoryUnlocked(f), unlocked); }
bool getFactoryStatus(int f) {
  return engine::store().getBool(state_keys::keptKey<state_keys::factoryUnlocked, kFactoryCount>(f));
}

void setfactoryPrize(int f, double price) { state_detail::writeDouble(state_keys::factoryPrice(f), price); }
double getfactoryPrize(int f) {
  return state_detail::readAmount(state_keys::keptKey<state_keys::factoryPrice, kFactoryCount + 1>(f));
}

void setWhichFactory(int f) { state_detail::writeInteger(state_keys::kWhichFactory, f); }
int getWhichFactory() { return state_detail::readIndex(state_keys::kWhichFactory, 0, kFactoryCount - 1); }

int WhichFactoryOpen() {
  // Starting at -1 lets a locked factory 0 give -1; with 0, 1 and 3 open the walk stops at 1.
  int last = -1;
  while (last + 1 < kFactoryCount && getFactoryStatus(last + 1)) ++last;
  return last;
}

void EquipFactory(int f) {
  if (!isFactory(f)) {
    engine::logWarning("state", engine::strprintf("no factory %d to equip; the current one stays", f));
    return;
  }
  const engine::StoreUnit unit(engine::store());
  // The old factory is read from the store here, so this has to come before setWhichFactory;
  // afterwards it would take off f's own share.
  takeOffStaff(getWhichFactory());
  notifyWriteStep("switch:staff-off");
  putOnStaff(f);
  notifyWriteStep("switch:staff-on");
  setWhichFactory(f);
}

void EnterBoughtFactory(int f) {
  if (!isFactory(f)) {
    engine::logWarning("state", engine::strprintf("no factory %d to enter; the current one stays", f));
    return;
  }
  const engine::StoreUnit unit(engine::store());
  // The reset leaves the multipliers at nothing: there is no old share to take off.
  ResetFloorsAndTransport();
  putOnStaff(f);
  notifyWriteStep("new-factory:staff");
  setWhichFactory(f);
}
