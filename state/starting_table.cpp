// The balance table of a fresh run. All numbers are game-design values.
#include "state/starting_table.h"

#include <array>
#include <cstdint>

#include "engine/random.h"
#include "engine/store.h"
#include "state/boosters.h"
#include "state/currency.h"
#include "state/factories.h"
#include "state/floors.h"
#include "state/keys.h"
#include "state/missions.h"
#include "state/staff.h"
#include "state/store_helpers.h"
#include "state/timer_slots.h"
#include "state/transport.h"

using state_detail::notifyWriteStep;

namespace {

// Fills the save with the opening balance, one section per helper: floors, rewards, achievements,
// transport, factories, staff and shop boosters. WriteStartingTable runs the sections behind a
// saved flag, while ResetFloorsAndTransport repeats just the floor and transport sections and
// ignores that flag. WriteFirstInstallState and ResetAllData set their own balances and then go
// through WriteStartingTable inside their own store unit. The order of the sections matters:
// upgrade prices are computed from the price factors and unlock prices read back from the store,
// so both must be written first.
constexpr int kFactories = 5;
constexpr int kStaffSlots = 11;
constexpr int kShopBoosters = 7;

// Indexed by floor, like the three tables below. A std::array accepts a list that is too short and
// fills the rest with zeros, so raising kFloorCount without extending these tables still compiles
// and leaves the new floors with zero prices, times and rewards.
constexpr std::array<float, kFloorCount> kFloorPriceFactors = {1.07f, 1.15f, 1.14f, 1.13f, 1.12f,
                                                               1.11f, 1.10f, 1.09f, 1.08f, 1.07f};
constexpr std::array<double, kFloorCount> kUnlockPrices = {0,       65,       725,       8650,       103680,
                                                           1244160, 14929920, 179159040, 2156570000, 25799050000};
constexpr std::array<double, kFloorCount> kCycleSeconds = {4, 7, 9, 12, 26, 88, 180, 240, 300, 600};
constexpr std::array<double, kFloorCount> kBaseRewards = {2,       60,        540,       4320,       51840,
                                                          622080,  7464960,   268738560, 1075285000, 89006000000};
// Kept as designed, the 13th above the 14th.
constexpr std::array<double, 21> kCoinAchievementThresholds = {
    5000,           40000,          80000,          340000,          620000,          2560000,
    5120000,        20480000,       40960000,       163960000,       1310000000000,   5240000000000,
    41940000000000, 10480000000000, 83880000000000, 167770000000000, 1340000000000000, 5360000000000000,
    2.147e16,       4.294e16,       1.717e17};
constexpr std::array<double, kStaffSlots> kManagerPrices = {750,     15000,   100000,  250000,   500000,  500000,
                                                            1000000, 1200000, 5000000, 30000000, 60000000};
constexpr std::array<double, kStaffSlots> kMentorPrices = {4, 10, 15, 20, 25, 30, 39, 46, 59, 70, 75};
constexpr std::array<double, kShopBoosters> kBoosterPrices = {199, 205, 188, 156, 236, 211, 199};
constexpr double kFirstMachinePrice = 500;
constexpr double kFirstFloorUpgradePrice = 4;

// Has to run before writeFloorUpgrades, which reads these factors back through getMultiplyValue.
void writeFloorPriceFactors() {
  for (int n = 0; n < kFloorCount; ++n) setMultiplyValue(n, kFloorPriceFactors[n]);
}

void writeFloorLocks() {
  engine::Store& store = engine::store();
  for (int n = 0; n < kFloorCount; ++n) {
    store.setBool(state_keys::autoCollectFactory(n), false);
    store.setDouble(state_keys::factoryShuttorPrize(n), 0);
    setLockShuttorPrize(n, kUnlockPrices[n]);
  }
  store.setInteger(state_keys::kUnlockedFloors, 0);
  // Written directly because setLiftSpeed adds to the stored speed; going through it, a second
  // table write would build on the speed of the previous run instead of returning to 1.25.
  store.setFloat(state_keys::kLiftSpeed, 1.25f);
  store.flush();
}

// Derives the first upgrade price of a floor as unlock price times price factor, both read back
// from the store. Floor 2 gets 725 * 1.14, about 826.5.
void writeFloorUpgrades() {
  engine::Store& store = engine::store();
  for (int n = 0; n < kFloorCount; ++n) {
    store.setInteger(state_keys::floorUpgrades(n), 0);
    store.setDouble(state_keys::floorUpgradePrice(n), 0);
    store.flush();
    // The factor is the stored float; the product is taken in double (floor 1: 74.74999845027924).
    setHowManyCoinToUpgrade_Floor(n, getLockShuttorPrize(n) * static_cast<double>(getMultiplyValue(n)));
  }
  // The unlock price of floor 0 is 0, so the product above is 0 as well; this fixed price replaces
  // it, or the first upgrade would cost nothing.
  setHowManyCoinToUpgrade_Floor(0, kFirstFloorUpgradePrice);
  for (int n = 0; n < kFloorCount; ++n) setDurationToMakeOneItem(n, kCycleSeconds[n]);
  // What a running speed or discount booster remembers belongs to the values just replaced; kept, it
  // would stop the booster from applying to the new ones and inflate them at its end.
  for (int n = 0; n < kFloorCount; ++n) {
    setTimeDecreaseBooster(n, 0);
    setTimeDecreaseBoosterBase(n, 0);
    setDiscountOffer(n, 0);
    setDiscountOfferBase(n, 0);
  }
}

void writeFloorRewards() {
  engine::Store& store = engine::store();
  // A profit below 1 must not shrink the rewards, so it counts as 1. With a profit of 0 floor 1
  // gets its base reward of 60; with 2.5 it gets 150.
  const double scale = getProfit() >= 1.0f ? static_cast<double>(getProfit()) : 1.0;
  for (int n = 0; n < kFloorCount; ++n) {
    store.setDouble(state_keys::perItemFloorRewardPrize(n), 0);
    store.setInteger(state_keys::profitMultiplier(n), 0);
    store.flush();
    setPerItemFloorRewardPrize(n, scale * kBaseRewards[n]);
    setPerItemRewardINCVALUE(n, scale * kBaseRewards[n]);
  }
}

void writeAchievementThresholds() {
  engine::Store& store = engine::store();
  // The position in the list becomes part of the saved key, so inserting a threshold in the middle
  // shifts the ones after it to other achievements.
  for (int i = 0; i < static_cast<int>(kCoinAchievementThresholds.size()); ++i) {
    store.setDouble(state_keys::coinAchievementThreshold(i), kCoinAchievementThresholds[i]);
  }
  store.flush();
}

// Sets absolute values straight in the store, because the level setters of the transport module
// add a delta to what is already saved.
void writeTransport() {
  engine::Store& store = engine::store();
  // The lift level is kept as a Double and the storage level as an Integer; these types must match
  // the ones the transport getters read.
  store.setDouble(state_keys::kLiftLevel, 1);
  store.setDouble(state_keys::kLiftCapacityIncrement, 20);
  store.setDouble(state_keys::kLiftCapacity, 10);
  store.setDouble(state_keys::kLiftUpgradePrice, 30);
  store.setInteger(state_keys::kStorageLevel, 1);
  store.setDouble(state_keys::kStorageCapacityIncrement, 36);
  store.setDouble(state_keys::kStorageCapacity, 18);
  store.setDouble(state_keys::kStorageExpandPrice, 48);
  store.flush();
}

void writeFactoryPrices() {
  // Only the first two prices are listed; the others start at 0 and are filled from the one
  // before, so the assignments must stay in ascending order. The results are about 8.0e17, 1.0e21,
  // 1.37e24 and 1.86e27.
  std::array<double, kFactories + 1> prices = {200000000, 690000000000000};
  prices[2] = prices[1] * 1159;
  prices[3] = prices[2] * 1259;
  prices[4] = prices[3] * 1359;
  prices[5] = prices[4] * 1359;
  for (int f = 0; f <= kFactories; ++f) setfactoryPrize(f, prices[f]);
}

// One series for every factory, each step 1.1 to 1.25 times the one before.
std::array<double, kStaffSlots> drawMachinePrices() {
  std::array<double, kStaffSlots> prices{};
  prices[0] = kFirstMachinePrice;
  for (int j = 1; j < kStaffSlots; ++j) {
    const float draw = static_cast<float>(engine::random32());
    // The draw is spread over 0 to 1 and then over 1.1 to 1.25: slot 1 costs 550 for a draw of 0
    // and about 625 for the largest one. After ten such steps the last slot lies between roughly
    // 1297 and 4657.
    prices[j] = prices[j - 1] * (1.1 + 0.15 * static_cast<double>(draw) / 4294967295.0);
  }
  return prices;
}

void writeStaff() {
  // Drawn once, before the loops, so that a slot has the same machine price in every factory. Each
  // new table write draws a new series.
  const std::array<double, kStaffSlots> machinePrices = drawMachinePrices();
  for (int j = 0; j < kStaffSlots; ++j) {
    for (int f = 0; f < kFactories; ++f) {
      setManagerPrize(f, j, kManagerPrices[j]);
      setManagerLevel(f, j, 1);
      // A tag starts as the slot's own index, so the staff begin in list order.
      setManagerTag(f, j, j);
      setMachinePrize(f, j, machinePrices[j]);
      setMachineLevel(f, j, 1);
      setMachineTag(f, j, j);
      setMentorPrize(f, j, kMentorPrices[j]);
      setMentorLevel(f, j, 1);
      setMentorTag(f, j, j);
    }
  }
  for (int j = 0; j < kStaffSlots; ++j) {
    // Rows go down by 162 per slot: slot 0 sits at 1570, slot 1 at 1408 and slot 10 at -50.
    const float rowY = static_cast<float>(1570 - 162 * j);
    for (int f = 0; f < kFactories; ++f) {
      setManagerPosY(f, j, rowY);
      setMachinePosY(f, j, rowY);
    }
  }
}

void writeShopBoosters() {
  for (int k = 0; k < kShopBoosters; ++k) {
    setBoosterPrize(k, kBoosterPrices[k]);
    setBoosterLevel(k, 0);
    setBoosterTag(k, k);
  }
}

void writeStaffListEnds() {
  for (int f = 0; f < kFactories; ++f) {
    setTopManager(f, 0);
    setBottomManager(f, 9);
    setTopMachine(f, 0);
    setBottomMachine(f, 9);
  }
}

}  // namespace

void WriteStartingTable() {
  // While the flag is set a call changes nothing, so a caller that wants the table again has to
  // clear the flag first, as ResetAllData does.
  if (engine::store().getBool(state_keys::kTableWritten)) return;
  // The guard is set first; without the unit a crash after it would leave a half table that is never redone.
  const engine::StoreUnit unit(engine::store());
  state_detail::writeBool(state_keys::kTableWritten, true);
  notifyWriteStep("table:guard");
  writeFloorPriceFactors();
  notifyWriteStep("table:price-factors");
  writeFloorLocks();
  notifyWriteStep("table:locks");
  writeFloorUpgrades();
  notifyWriteStep("table:upgrades");
  writeFloorRewards();
  notifyWriteStep("table:rewards");
  writeAchievementThresholds();
  notifyWriteStep("table:achievements");
  writeTransport();
  notifyWriteStep("table:transport");
  writeFactoryPrices();
  notifyWriteStep("table:factories");
  writeStaff();
  notifyWriteStep("table:staff");
  writeShopBoosters();
  notifyWriteStep("table:boosters");
  writeStaffListEnds();
  notifyWriteStep("table:list-ends");
}

// Does not look at the table flag, so it takes effect on every call. The lift speed returns to
// 1.25 as well, since writeFloorLocks writes it.
void ResetFloorsAndTransport() {
  const engine::StoreUnit unit(engine::store());
  writeFloorPriceFactors();
  notifyWriteStep("new-factory:price-factors");
  writeFloorLocks();
  notifyWriteStep("new-factory:locks");
  writeFloorUpgrades();
  notifyWriteStep("new-factory:upgrades");
  writeFloorRewards();
  notifyWriteStep("new-factory:rewards");
  writeTransport();
  notifyWriteStep("new-factory:transport");
}

void WriteFirstInstallState() {
  engine::Store& store = engine::store();
  const engine::StoreUnit unit(store);
  state_detail::writeInteger(state_keys::kCurrentDayCount, 1);
  notifyWriteStep("install:day-count");
  store.setBool(state_keys::kFirstInstall, true);
  store.setDouble(state_keys::kTotalCoin, 150);
  store.setDouble(state_keys::kTotalDiamond, 20);
  store.setDouble(state_keys::kTotalCupan, 0);
  store.setDouble(state_keys::kTotalCurrentPrestige, 420);
  // Must come before the table, whose floor rewards are scaled by the profit.
  store.setFloat(state_keys::kProfit, 0);
  store.flush();
  notifyWriteStep("install:currencies");
  WriteStartingTable();
  notifyWriteStep("install:table");
  setMissionCurrent(0);
  CreateMission();
  notifyWriteStep("install:mission");
  store.setDouble(state_keys::kMakeCoinsLastSeen, 0);
  store.setDouble(state_keys::kGainPrestigeTotal, 0);
  // A slot that was never stamped reads as long expired; stamping it here makes the ATM wait start
  // at the install. Slot 99 is stamped below for the same reason.
  SaveTimeForBooster(10020);
  notifyWriteStep("install:atm-timer");
  state_detail::writeInteger(state_keys::kWhichFactory, 0);
  setFactoryStatus(0, true);
  notifyWriteStep("install:factory");
  SaveTimeForBooster(99);
  store.setBool(state_keys::kWalkThroughHintRunning, true);
  store.setBool(state_keys::kAutoCollectHintRunning, true);
  store.flush();
  notifyWriteStep("install:hints");
}

void ResetAllData() {
  engine::Store& store = engine::store();
  // One unit: the received prestige must never be moved into the held prestige without also being cleared.
  const engine::StoreUnit unit(store);
  store.setDouble(state_keys::kTotalCoin, 100);
  // Without clearing the flag, WriteStartingTable would return at once and the old run's values
  // would stay.
  state_detail::writeBool(state_keys::kTableWritten, false);
  notifyWriteStep("reset:guard");
  WriteStartingTable();
  notifyWriteStep("reset:table");
  // Adds before the received prestige is cleared; in the opposite order it would add 0 and the
  // prestige would be lost. With 420 held and 30 received, the run ends with 450 held and 0
  // received.
  INCTotalCurrentPrestige(getTotalReceivePrestige());
  notifyWriteStep("reset:held-prestige");
  state_detail::writeDouble(state_keys::kTotalReceivePrestige, 0);
  notifyWriteStep("reset:received-prestige");
}
