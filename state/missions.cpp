// Daily-mission generator and progress.
#include "state/missions.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/floors.h"
#include "state/keys.h"
#include "state/kind.h"
#include "state/store_helpers.h"
#include "state/value_converter.h"

using engine::strprintf;
using state_detail::writeDouble;
using state_detail::writeInteger;

namespace {

// Generates one mission at a time from a stored sequence number, keeps its target, text and prize
// in the engine store, and turns reported amounts into a progress percentage. CreateMission resets
// progress, picks a category through categoryFor and hands over to that category's writer, which
// stores the target that targetOf later reads back. addMissionProgress adds to the record of the
// current category until ClaimMission pays the prize, steps the sequence number and calls
// CreateMission again. Nothing is held in memory between calls, so the stored records are the
// whole state.
constexpr int kExtraUpgradeLevels = 20;
constexpr const char* kFloorText = "Floor Of The Factory";

// Gives 0 to count - 1, so draw(6) yields 0..5. The count must be at least 1, because a count of 0
// would divide by zero.
int draw(int count) { return static_cast<int>(engine::random32() % static_cast<std::uint32_t>(count)); }

// Matches the whole number and not its last digit, which is right up to 20: 11, 12 and 13 take
// "th" by the default.
const char* ordinal(int floorNumber) {
  switch (floorNumber) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// The sequence rules, first match wins; the last rule draws between videos and the ATM.
MissionCategory categoryFor(int k) {
  // Has to come first: 0 is divisible by 5, 6, 7 and 8 as well, so the next rule would otherwise
  // claim it. This is the one rule that gives a manager mission.
  if (k == 0) return MissionCategory::AllotManager;
  // Order decides shared multiples: 30 divides by both 5 and 6 and becomes an upgrade, 24 divides
  // by 6 and 8 and becomes an earning mission, while 11 fits no rule and is drawn.
  if (k == 1 || k % 5 == 0) return MissionCategory::UpgradeFloor;
  if (k == 2 || k % 6 == 0) return MissionCategory::EarnCoins;
  if (k == 3 || k % 7 == 0) return MissionCategory::WatchVideos;
  if (k == 4 || k % 8 == 0) return MissionCategory::CollectFromAtm;
  return engine::random32() % 2 == 0 ? MissionCategory::WatchVideos : MissionCategory::CollectFromAtm;
}

// Each writer stores the mission's details and returns its text.
std::string createManagerMission(int openFloors) {
  // With 8 floors open the mission names floor 9. Above 8 the text is empty and the stored floor
  // keeps its earlier value.
  if (openFloors > 8) return "";
  const int floorNumber = openFloors + 1;
  writeInteger(state_keys::kMissionManagerFloor, floorNumber);
  return strprintf("%s %d%s %s", "Allot Manager To The", floorNumber, ordinal(floorNumber), kFloorText);
}

// Picks one of the open floors, 1 to openFloors. The floor is stored counted from 1, but the
// upgrade level is looked up from 0, hence the - 1.
std::string createUpgradeMission(int openFloors) {
  const int floorNumber = 1 + draw(openFloors);
  const int level = getHowManyTimeUpgrade_Floor(floorNumber - 1);
  // A floor at level 25 gets target 45. Within 20 of the largest int the level itself is the
  // target, since the addition would overflow.
  const int target =
      level > std::numeric_limits<int>::max() - kExtraUpgradeLevels ? level : level + kExtraUpgradeLevels;
  setMission_Detail_FLOOR_UPGRADE(target, floorNumber, level);
  return strprintf("%s %d %s %s For %d %s", "Upgrade The", floorNumber, ordinal(floorNumber), kFloorText, target,
                   "Times");
}

// Asks for 500 to 1000 seconds of income at the present rate: 10 coins a second and a draw of 100
// give 6000. The coins held now are stored beside it as the starting point.
std::string createEarnMission() {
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

// Must read the same record that the category's writer filled. Count falls through to 0, which
// addMissionProgress treats as no target.
double targetOf(MissionCategory category) {
  const engine::Store& store = engine::store();
  switch (category) {
    case MissionCategory::AllotManager: return store.getInteger(state_keys::kMissionManagerFloor);
    case MissionCategory::UpgradeFloor: return store.getInteger(state_keys::kMissionUpgradeLevels);
    case MissionCategory::EarnCoins: return store.getDouble(state_keys::kMissionEarnAmount);
    case MissionCategory::WatchVideos: return store.getInteger(state_keys::kMissionVideos);
    case MissionCategory::CollectFromAtm: return store.getInteger(state_keys::kMissionAtmCollections);
    case MissionCategory::Count: break;
  }
  return 0.0;
}

}  // namespace

void CreateMission() {
  for (const MissionCategory category : kAllMissionCategories) {
    // Every category is cleared, not just the new one, so that a category coming round again does
    // not start with percentages left from its last turn.
    state_detail::writeFloat(state_keys::missionProgress(missionCategoryIndex(category)), 0.0f);
  }
  // Worth 20 to 25 seconds of income. This takes a random number before the category and its
  // details do, so moving it changes what a given random sequence generates.
  writeDouble(state_keys::kMissionPrize, getPerSecondCoin() * (20 + draw(6)));

  const int unlocked = getHowManyUnlockFactoryShuttor();
  // No unlocked floor counts as one, which keeps the upgrade writer's draw from dividing by zero.
  const int openFloors = unlocked == 0 ? 1 : unlocked;
  const MissionCategory category = categoryFor(getMissionCurrent());
  writeInteger(state_keys::kMissionCategory, missionCategoryIndex(category));
  std::string text;
  switch (category) {
    case MissionCategory::AllotManager: text = createManagerMission(openFloors); break;
    case MissionCategory::UpgradeFloor: text = createUpgradeMission(openFloors); break;
    case MissionCategory::EarnCoins: text = createEarnMission(); break;
    case MissionCategory::WatchVideos: text = createVideoMission(); break;
    case MissionCategory::CollectFromAtm: text = createAtmMission(); break;
    case MissionCategory::Count: break;
  }
  state_detail::writeString(state_keys::kMissionText, text);
}

void setMissionCurrent(int k) { writeInteger(state_keys::kMissionCurrent, k); }
int getMissionCurrent() { return engine::store().getInteger(state_keys::kMissionCurrent); }

// Read on every tick of the play screen's mission check: a bad number is logged on its first read only.
std::optional<MissionCategory> getMissionCurrent_Category() {
  const int stored = engine::store().getInteger(state_keys::kMissionCategory);
  const bool named = stored >= 0 && stored < static_cast<int>(kMissionCategoryCount);
  // The first-report check is reached only for a bad number. A stored 7 goes on to kindFrom once,
  // which logs it, and later reads return nullopt here in silence.
  if (!named && !state_detail::isFirstReport(state_keys::kMissionCategory)) return std::nullopt;
  return kindFrom<MissionCategory>(stored, "state", state_keys::kMissionCategory);
}
float getMissionProgress(MissionCategory category) {
  constexpr int kKept = static_cast<int>(kMissionCategoryCount);
  return engine::store().getFloat(
      state_keys::keptKey<state_keys::missionProgress, kKept>(missionCategoryIndex(category)));
}
float getCurrentMissionProgress() {
  const std::optional<MissionCategory> category = getMissionCurrent_Category();
  return category.has_value() ? getMissionProgress(*category) : 0.0f;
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

void addMissionProgress(MissionCategory category, double amount) {
  // An empty optional equals no category, so an unreadable stored category counts nothing.
  if (getMissionCurrent_Category() != category) return;
  const int index = missionCategoryIndex(category);
  const double target = targetOf(category);
  // Written as a negation so that NaN is turned away along with zero and negative targets, before
  // the division.
  if (!(target > 0)) {
    state_detail::warnOncePerKey(state_keys::missionProgress(index),
                                 strprintf("mission target of category %d is %f; progress not counted", index,
                                           target));
    return;
  }
  // With a target of 4 collections, one collection adds 25. The sum is not capped, so progress can
  // pass 100.
  const double percent = amount / target * 100.0;
  if (!(percent > 0)) return;
  const std::string key = state_keys::missionProgress(index);
  state_detail::writeFloat(key, static_cast<float>(engine::store().getFloat(key) + percent));
}

// The store unit stays open until the function returns, so it also covers the writes made inside
// CreateMission.
void ClaimMission(double prize) {
  engine::StoreUnit unit(engine::store());
  // Paid before the next mission is generated, so an earning mission's starting total already
  // includes this prize.
  INCTotalCoin(prize);
  state_detail::notifyWriteStep("mission:paid");
  // CreateMission reads this number back to choose the category, so it has to be stepped first.
  setMissionCurrent(getMissionCurrent() + 1);
  CreateMission();
}
