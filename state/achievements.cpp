// Achievement counters and the progress they drive.
#include "state/achievements.h"

#include <initializer_list>
#include <string>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/currency.h"
#include "state/keys.h"
#include "state/store_helpers.h"

using engine::strprintf;

namespace {

constexpr int kProgressSlots = 45;
// Coin achievements are numbered from here: threshold 0 belongs to achievement 23 and threshold 20
// to achievement 43.
constexpr int kFirstCoinAchievement = 23;
constexpr int kCoinThresholds = 21;

struct Target {
  int achievement;
  int count;  // events needed for 100 percent
};

// Adds one to the named counter and stores each target's progress, taken in single precision.
void countEvent(const char* counterKey, std::initializer_list<Target> targets) {
  // Groups the counter with the progress values derived from it, so they are committed together.
  engine::StoreUnit unit(engine::store());
  state_detail::addInteger(counterKey, 1);
  // Read back after the increment, so the progress covers this event too. A count of 3 against
  // targets of 1, 5 and 10 stores 300, 60 and 30; nothing is capped at 100.
  const float events = static_cast<float>(engine::store().getInteger(counterKey));
  for (const Target& target : targets) {
    addAchivementProgress(target.achievement, 100.0f * events / static_cast<float>(target.count));
  }
}

// Keys of one watched balance: the balance itself, the amount up to which rises were already
// counted, and the running total of rises.
struct RiseCounter {
  const char* balanceKey;
  const char* lastSeenKey;
  const char* totalKey;
};

// Adds the rise of a balance above its last-seen value to the total, lets update store the progress from the
// new total, then records the balance as last seen. A balance that has not risen changes nothing.
template <typename Update>
void countRise(const RiseCounter& counter, Update update) {
  const engine::Store& store = engine::store();
  const double balance = store.getDouble(counter.balanceKey);
  // With 100 last seen, a balance that drops to 40 and climbs back to 130 adds 30, not 90:
  // regaining what was spent is not counted again.
  const double rise = balance - store.getDouble(counter.lastSeenKey);
  // The negated test also stops on NaN, which would otherwise enter the total and the last-seen
  // value and stay there.
  if (!(rise > 0)) return;
  // Up to 23 keys move with one rise: one commit for all of them.
  engine::StoreUnit unit(engine::store());
  state_detail::addDouble(counter.totalKey, rise);
  // update must see the total with this rise included, so it comes after addDouble.
  update(store.getDouble(counter.totalKey));
  // Without this step the next call would count the same rise again.
  state_detail::writeDouble(counter.lastSeenKey, balance);
}

}  // namespace

float getAchivementProgress(int k) { return engine::store().getFloat(state_keys::achievementProgress(k)); }

void addAchivementProgress(int k, float percent) {
  state_detail::writeFloat(state_keys::achievementProgress(k), percent);
}

bool isAchievementClaimed(int k) { return engine::store().getBool(state_keys::achievementClaim(k)); }

bool isAchievementReadyToClaim(int k) { return getAchivementProgress(k) >= 100.0f && !isAchievementClaimed(k); }

bool isAnyAchievementReadyToClaim() {
  for (int k = 0; k < kAchievementCount; ++k) {
    if (isAchievementReadyToClaim(k)) return true;
  }
  return false;
}

bool ClaimAchievement(int k, int diamonds) {
  // Checked before the store is read, so no key is built from a k outside the list. A reward of
  // zero is allowed.
  if (k < 0 || k >= kAchievementCount || diamonds < 0) {
    engine::logWarning("state", strprintf("achievement claim %d for %d diamonds refused", k, diamonds));
    return false;
  }
  // The claim flag is part of this test, so a second claim for the same k returns false and pays
  // nothing.
  if (!isAchievementReadyToClaim(k)) return false;
  engine::StoreUnit unit(engine::store());
  state_detail::writeBool(state_keys::achievementClaim(k), true);
  INCTotalDiamond(diamonds);
  return true;
}

int getTotalAchievementCompleted() {
  int completed = 0;
  for (int k = 0; k < kProgressSlots; ++k) {
    // Claimed achievements still count, since claiming leaves the progress as it is.
    if (getAchivementProgress(k) >= 100.0f) ++completed;
  }
  return completed;
}

// The counter name is a stored key. Under another name the count would start over, and the next
// event could replace the stored progress with a lower one.
void AchivmentAddUnlockClothFactory() { countEvent("AchivmentAddUnlockClothFactory", {{0, 1}}); }
void AchivmentAddUnlockToyFactory() { countEvent("AchivmentAddUnlockToyFactory", {{1, 1}}); }
void AchivmentAddUnlockCandyFactory() { countEvent("AchivmentAddUnlockCandyFactory", {{2, 1}}); }
void AchivmentAddUnlockBallFactory() { countEvent("AchivmentAddUnlockBallFactory", {{3, 1}}); }
void AchivmentAddOpen1stFloorOfFactory() { countEvent("AchivmentAddOpen1stFloorOfFactory", {{4, 1}}); }
void AchivmentAddOpen5thFloorOfFactory() { countEvent("AchivmentAddOpen5thFloorOfFactory", {{5, 1}}); }
void AchivmentAddOpen6thFloorOfFactory() { countEvent("AchivmentAddOpen6thFloorOfFactory", {{6, 1}}); }
void AchivmentAddRisePrestigeForTime() { countEvent("AchivmentAddRisePrestigeForTime", {{7, 1}, {8, 5}, {9, 10}}); }
void AchivmentAddGetBreakthroughs() {
  countEvent("AchivmentAddGetBreakthroughs", {{10, 50}, {11, 100}, {12, 150}, {13, 250}});
}
void AchivmentAddRemoveDrainers() { countEvent("AchivmentAddRemoveDrainers", {{14, 5}, {15, 50}}); }
void AchivmentAddBuyPermanentPowerUp() { countEvent("AchivmentAddBuyPermanentPowerUp", {{16, 1}}); }
void AchivmentAddUseAllTemporaryPowerUps() { countEvent("AchivmentAddUseAllTemporaryPowerUps", {{17, 5}}); }
void AchivmentAddAutoTapInAllTheFloors() { countEvent("AchivmentAddAutoTapInAllTheFloors", {{18, 10}}); }

void AchivmentAddGainPrestigePoints() {
  countRise({state_keys::kTotalCurrentPrestige, state_keys::kGainPrestigeLastSeen, state_keys::kGainPrestigeTotal},
            [](double total) {
              // The division is done in double and narrowed last. A total of 250 gives 50, 25,
              // 0.25 and 0.0025 percent for the four goals.
              addAchivementProgress(19, static_cast<float>(100.0 * total / 500.0));
              addAchivementProgress(20, static_cast<float>(100.0 * total / 1000.0));
              addAchivementProgress(21, static_cast<float>(100.0 * total / 100000.0));
              addAchivementProgress(22, static_cast<float>(100.0 * total / 10000000.0));
            });
}

void AchivmentAddMakeCoins() {
  countRise({state_keys::kTotalCoin, state_keys::kMakeCoinsLastSeen, state_keys::kMakeCoinsTotal}, [](double total) {
    for (int i = 0; i < kCoinThresholds; ++i) {
      const std::string key = state_keys::coinAchievementThreshold(i);
      const double threshold = engine::store().getDouble(key);
      // A missing or broken threshold would complete the achievement at once; it counts nothing instead.
      if (!(threshold > 0)) {
        state_detail::warnOncePerKey(key, strprintf("%s is %f; achievement %d not counted", key.c_str(), threshold,
                                                    kFirstCoinAchievement + i));
        // The achievement keeps whatever progress it had, and the remaining thresholds are still
        // handled.
        continue;
      }
      addAchivementProgress(kFirstCoinAchievement + i, static_cast<float>(100.0 * total / threshold));
    }
  });
}
