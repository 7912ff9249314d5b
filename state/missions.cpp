// Daily-mission generator and progress.
#include "state/missions.h"

#include <cstdint>
#include <limits>

#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/floors.h"
#include "state/keys.h"
#include "state/store_helpers.h"
#include "state/value_converter.h"

using engine::strprintf;
using state_detail::writeDouble;
using state_detail::writeInteger;

namespace {

// Picks one mission at a time from a stored sequence number, keeps its target, text and prize in
// the store, and adds up progress towards it as a percentage. CreateMission asks categoryFor for a
// kind, and the matching writer stores the details that targetOf later reads back for
// addMissionProgress. ClaimMission closes the loop by paying, stepping the number on and calling
// CreateMission again. The functions meet through the store keys, and the category values are
// saved there as integers, so renumbering them would change what saved data means.
enum Category : int { kManager = 0, kFloorUpgrade = 1, kEarnCoins = 2, kWatchVideo = 3, kAtmCollect = 4 };
constexpr int kCategoryCount = 5;
constexpr int kExtraUpgradeLevels = 20;
constexpr const char* kFloorText = "Floor Of The Factory";

// Gives 0 to count - 1, so draw(6) is 0 to 5. The count must not be 0, because a remainder by zero
// is undefined; CreateMission turns 0 unlocked floors into 1 before the count gets here.
int draw(int count) { return static_cast<int>(engine::random32() % static_cast<std::uint32_t>(count)); }

const char* ordinal(int floorNumber) {
  switch (floorNumber) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// The sequence rules, first match wins; the last rule draws between videos and the ATM.
int categoryFor(int k) {
  // Has to come first, as 0 % 5 is 0 too and would make the first mission an upgrade.
  if (k == 0) return kManager;
  // Numbers that fit several rules go to the earliest: 30 is an upgrade although 6 divides it, and
  // 24 earns coins although 8 divides it.
  if (k == 1 || k % 5 == 0) return kFloorUpgrade;
  if (k == 2 || k % 6 == 0) return kEarnCoins;
  if (k == 3 || k % 7 == 0) return kWatchVideo;
  if (k == 4 || k % 8 == 0) return kAtmCollect;
  // Reached by numbers such as 9, 11 and 13; only here does the choice use up a random number.
  return engine::random32() % 2 == 0 ? kWatchVideo : kAtmCollect;
}

// Each writer stores the mission's details and returns its text.
std::string createManagerMission(int openFloors) {
  // With 8 floors open the mission names floor 9; with more, no floor is written and the text is
  // empty.
  if (openFloors > 8) return "";
  const int floorNumber = openFloors + 1;
  writeInteger(state_keys::kMissionManagerFloor, floorNumber);
  return strprintf("%s %d%s %s", "Allot Manager To The", floorNumber, ordinal(floorNumber), kFloorText);
}

std::string createUpgradeMission(int openFloors) {
  const int floorNumber = 1 + draw(openFloors);
  // This call counts floors from 0, while the stored number and the text count from 1.
  const int level = getHowManyTimeUpgrade_Floor(floorNumber - 1);
  // The target is the present level plus 20, so level 15 gives 35. Near the top of int the level
  // itself is kept, because signed overflow is undefined.
  const int target =
      level > std::numeric_limits<int>::max() - kExtraUpgradeLevels ? level : level + kExtraUpgradeLevels;
  setMission_Detail_FLOOR_UPGRADE(target, floorNumber, level);
  return strprintf("%s %d %s %s For %d %s", "Upgrade The", floorNumber, ordinal(floorNumber), kFloorText, target,
                   "Times");
}

std::string createEarnMission() {
  // This is 500 to 1000 seconds of income: 3 coins a second make it 1500 to 3000. A rate of 0
  // gives a target of 0, for which addMissionProgress counts nothing.
  const double amount = getPerSecondCoin() * (500 + draw(501));
  writeDouble(state_keys::kMissionEarnAmount, amount);
  setMissionLastMonearn(getTotalCoin());
  return strprintf("%s %s %s", "Earn", valueConverter(amount, false).c_str(), "");
}

std::string createVideoMission() {
  const int count = 2 + draw(2);
  writeInteger(state_keys::kMissionVideos, count);
  return strprintf("%s %d %s", "Watch Video for", count, "times");
}

std::string createAtmMission() {
  const int count = 3 + draw(3);
  writeInteger(state_keys::kMissionAtmCollections, count);
  return strprintf("%d %s", count, "Times Money Collection From ATM");
}

// Integers widen to double here, so addMissionProgress divides without cutting off: 1 of 3 videos
// is about 33.3 percent, not 0. An unknown category yields 0, which that function refuses as a
// target.
double targetOf(int category) {
  const engine::Store& store = engine::store();
  switch (category) {
    case kManager: return store.getInteger(state_keys::kMissionManagerFloor);
    case kFloorUpgrade: return store.getInteger(state_keys::kMissionUpgradeLevels);
    case kEarnCoins: return store.getDouble(state_keys::kMissionEarnAmount);
    case kWatchVideo: return store.getInteger(state_keys::kMissionVideos);
    case kAtmCollect: return store.getInteger(state_keys::kMissionAtmCollections);
    default: return 0.0;
  }
}

}  // namespace

void CreateMission() {
  // Clears all five, since progress is added to whatever the key holds and a later mission of the
  // same category would start from the old percentage.
  for (int category = 0; category < kCategoryCount; ++category) {
    state_detail::writeFloat(state_keys::missionProgress(category), 0.0f);
  }
  // The prize is 20 to 25 seconds of income. This draw comes before those for category and
  // details, so moving it changes which mission a given random sequence produces.
  writeDouble(state_keys::kMissionPrize, getPerSecondCoin() * (20 + draw(6)));

  const int unlocked = getHowManyUnlockFactoryShuttor();
  // Before a floor is unlocked, one still counts as open: this keeps draw off a zero count and
  // makes the first manager mission name floor 2.
  const int openFloors = unlocked == 0 ? 1 : unlocked;
  // Uses the stored sequence number, so a caller that wants the next mission has to step it first.
  // The result is held in a local, since asking again could draw a different category.
  const int category = categoryFor(getMissionCurrent());
  writeInteger(state_keys::kMissionCategory, category);
  std::string text;
  switch (category) {
    case kManager: text = createManagerMission(openFloors); break;
    case kFloorUpgrade: text = createUpgradeMission(openFloors); break;
    case kEarnCoins: text = createEarnMission(); break;
    case kWatchVideo: text = createVideoMission(); break;
    default: text = createAtmMission(); break;
  }
  state_detail::writeString(state_keys::kMissionText, text);
}

void setMissionCurrent(int k) { writeInteger(state_keys::kMissionCurrent, k); }
int getMissionCurrent() { return engine::store().getInteger(state_keys::kMissionCurrent); }

int getMissionCurrent_Category() { return engine::store().getInteger(state_keys::kMissionCategory); }
float getMissionProgress(int category) {
  return engine::store().getFloat(state_keys::keptKey<state_keys::missionProgress, kCategoryCount>(category));
}
std::string GetMissionTextDesc() { return engine::store().getString(state_keys::kMissionText); }
double getMissionPrizeAmount() { return engine::store().getDouble(state_keys::kMissionPrize); }

int getMission_Detail_MANAGER_ALLOT() {
  return state_detail::readIndex(state_keys::kMissionManagerFloor, 1, kFloorCount);
}

// Every write flushed, the last one too, so a mission is never left half-stored.
void setMission_Detail_FLOOR_UPGRADE(int levels, int floorNumber, double lastLevel) {
  writeInteger(state_keys::kMissionUpgradeLevels, levels);
  writeInteger(state_keys::kMissionUpgradeFloor, floorNumber);
  setMissionLastFloorUpgradeValue(lastLevel);
}
int getMission_Detail_FLOOR_UPGRADE() { return engine::store().getInteger(state_keys::kMissionUpgradeLevels); }
int getMission_Detail_FLOORNO() { return state_detail::readIndex(state_keys::kMissionUpgradeFloor, 1, kFloorCount); }
void setMissionLastFloorUpgradeValue(double level) { writeDouble(state_keys::kMissionUpgradeLastLevel, level); }
double getMissionLastFloorUpgradeValue() { return engine::store().getDouble(state_keys::kMissionUpgradeLastLevel); }

double getMission_Detail_MONEY_EARN() { return engine::store().getDouble(state_keys::kMissionEarnAmount); }
void setMissionLastMonearn(double coins) { writeDouble(state_keys::kMissionEarnLastCoins, coins); }
double getMissionLastMonearn() { return engine::store().getDouble(state_keys::kMissionEarnLastCoins); }
int getMission_Detail_WATCH_VIDEO() { return engine::store().getInteger(state_keys::kMissionVideos); }
int getMission_Detail_ATM_MONEY_COLLECT() {
  return engine::store().getInteger(state_keys::kMissionAtmCollections);
}

void addMissionProgress(int category, double amount) {
  // Events of other categories are dropped without a warning, so callers can report them without
  // checking which mission is running.
  if (category != getMissionCurrent_Category()) return;
  const double target = targetOf(category);
  // The negated test turns away NaN along with 0 and negative numbers; the division below needs a
  // positive target.
  if (!(target > 0)) {
    state_detail::warnOncePerKey(state_keys::missionProgress(category),
                                 strprintf("mission target of category %d is %f; progress not counted", category,
                                           target));
    return;
  }
  const double percent = amount / target * 100.0;
  // Zero, negative and NaN amounts end here, so this function cannot lower progress.
  if (!(percent > 0)) return;
  const std::string key = state_keys::missionProgress(category);
  // Adds in double and narrows once. There is no cap, so a fourth event on a target of 3 brings
  // about 133.
  state_detail::writeFloat(key, static_cast<float>(engine::store().getFloat(key) + percent));
}

void ClaimMission(double prize) {
  engine::StoreUnit unit(engine::store());
  // Paid before the next mission is made, so an earn mission records its starting coin total with
  // the prize already in it.
  INCTotalCoin(prize);
  state_detail::notifyWriteStep("mission:paid");
  // Must precede CreateMission, which reads this number: going from 4 to 5 gives a floor upgrade,
  // while the reverse order would generate mission 4 again.
  setMissionCurrent(getMissionCurrent() + 1);
  CreateMission();
}
