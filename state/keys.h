// Every saved-state key of the game, each spelt once: getters, setters, the starting table and the
// start-up name their keys through here, so the two sides of a key cannot drift apart. The strings are
// the save format (misspellings included): changing one loses that value in every save.
#pragma once

#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace state_keys {

// The format with each "%d" replaced by the next number, as printf prints it. The play screen's
// getters build keys every second for every floor; this spares them a format parser.
inline std::string formatKey(std::string_view format, std::initializer_list<int> numbers) {
  std::string key;
  key.reserve(format.size() + 8);
  const int* next = numbers.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && next != numbers.end()) {
      char digits[12];
      key.append(digits, std::to_chars(digits, digits + sizeof digits, *next++).ptr);
      ++i;
    } else {
      key.push_back(format[i]);
    }
  }
  return key;
}

// A key read through a view: either one of the keys kept for the whole run or one built for this use.
class Key {
 public:
  explicit Key(const std::string& kept) : kept_(&kept) {}
  explicit Key(std::string&& built) : built_(std::move(built)) {}
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  operator std::string_view() const { return kept_ != nullptr ? std::string_view(*kept_) : std::string_view(built_); }

 private:
  const std::string* kept_ = nullptr;
  std::string built_;
};

// The key of Family for index: the indices below Count (the floors, factories and slots the play screen
// reads every second) come from a table built once; any other index is built for the call.
template <std::string (*Family)(int), int Count>
Key keptKey(int index) {
  static const std::array<std::string, Count> kept = [] {
    std::array<std::string, Count> keys;
    for (int i = 0; i < Count; ++i) keys[static_cast<std::size_t>(i)] = Family(i);
    return keys;
  }();
  if (index >= 0 && index < Count) return Key(kept[static_cast<std::size_t>(index)]);
  return Key(Family(index));
}

// The same for a family of two indices, kept for outer below Outer and inner below Inner.
template <std::string (*Family)(int, int), int Outer, int Inner>
Key keptKey(int outer, int inner) {
  static const std::array<std::string, static_cast<std::size_t>(Outer * Inner)> kept = [] {
    std::array<std::string, static_cast<std::size_t>(Outer * Inner)> keys;
    for (int o = 0; o < Outer; ++o) {
      for (int i = 0; i < Inner; ++i) keys[static_cast<std::size_t>(o * Inner + i)] = Family(o, i);
    }
    return keys;
  }();
  if (outer >= 0 && outer < Outer && inner >= 0 && inner < Inner) {
    return Key(kept[static_cast<std::size_t>(outer * Inner + inner)]);
  }
  return Key(Family(outer, inner));
}

// ---- Currencies and totals
inline constexpr const char* kTotalCoin = "GameTotalCoin";
inline constexpr const char* kTotalDiamond = "GameTotalDiamond";
inline constexpr const char* kTotalCupan = "GameTotalCupan";
inline constexpr const char* kTotalCurrentPrestige = "GameTotalCurrentPrestige";
inline constexpr const char* kTotalReceivePrestige = "GameTotalReceivePrestige";
inline constexpr const char* kProfit = "setProfit";
inline constexpr const char* kTotalGameTime = "setTotalGameTime";

// ---- Install and table guards, day count, tutorial flags
inline constexpr const char* kFirstInstall = "FirstInstall";
inline constexpr const char* kTableWritten = "isFistTimeSetAllValue";
inline constexpr const char* kCurrentDayCount = "CurrentDayCount";
inline constexpr const char* kWalkThroughHintRunning = "isPlayareaWalkThroughHintRunning";
inline constexpr const char* kAutoCollectHintRunning = "isAutoCollectHintRunning";

// ---- First-time hints and walk-throughs of the screens (Bool: shown or done)
inline constexpr const char* kFactoriesInfoHintShown = "isFirstTimeFatoryinfoHint";
inline constexpr const char* kMilestoneHintShown = "isFirstTimeMileStoneHint";
inline constexpr const char* kM3WalkThroughDone = "IsWalkThroughDoneForM3";
inline constexpr const char* kShopWalkThroughDone = "IsWalkThroughDoneForBDP";
inline constexpr const char* kProfileWalkThroughDone = "IsWalkThroughDoneForProfile";
inline constexpr const char* kCommentSectionHintShown = "isFirstTimeCommentSectionHint";
inline constexpr const char* kDailyMissionHintShown = "isFirstTimeDailyMission";
inline constexpr const char* kContestHintDone = "IsContestPlayareaHintDone";
inline constexpr const char* kContestEntryHintDone = "IsHintCompletedForContestEntry";
inline constexpr const char* kAtmHintShown = "isFirstTimeATM";
inline constexpr const char* kFlyingRewardHintShown = "isFirstTimeFlyingRewardHint";
inline constexpr const char* kFirstSpinDone = "IsSpinForFirstTime";
inline constexpr const char* kFirstHurdleShown = "isFirstTimeHurdleCreate";

// ---- Launch step: screen settings, skeleton flags, the day of the last daily reset (i: item 1..)
inline constexpr const char* kAdScaleRatio = "AdScaleRatio";
inline constexpr const char* kScaleRatio = "Scale_Ratio";
inline constexpr const char* kAdGravityBottom = "Ad_Gravity_Bottom";
inline constexpr const char* kSkeletonResetIndex = "SpineResetData";
inline constexpr const char* kSkeletonIndex = "SpineIndex";
inline constexpr const char* kSkeletonFirstOpen = "IsAppOpenFirsTime_Spine";
// The skeleton name kept under index i, and the flag kept for that name.
inline std::string skeletonName(int i) { return formatKey("%d", {i}); }
inline std::string skeletonFlag(std::string_view name) { return "SpineDataFlag_" + std::string(name); }
inline constexpr const char* kCurrentDay = "CurrentDay";
inline constexpr const char* kCurrentDate = "CurrentDate";
inline std::string dailyItem(int i) { return formatKey("Item%d", {i}); }

// ---- Floors of the current factory (n: floor 0..9)
inline constexpr const char* kUnlockedFloors = "setHowManyUnlockFactoryShuttor";
inline constexpr const char* kBuyMode = "setBuyMaxReachNOINC";
inline std::string lockShuttorPrize(int n) { return formatKey("setLockShuttorPrize%d", {n}); }
inline std::string factoryShuttorPrize(int n) { return formatKey("setFactoryShuttorPrize%d", {n}); }
inline std::string autoCollectFactory(int n) { return formatKey("setAutoCollectFactory%d", {n}); }
inline std::string durationToMakeOneItem(int n) { return formatKey("setDurationToMakeOneItem%d", {n}); }
inline std::string perItemFloorRewardPrize(int n) { return formatKey("setPerItemFloorRewardPrize%d", {n}); }
inline std::string perFloorRewardIncrement(int n) { return formatKey("setPerFloorRewardINCVALUE%d", {n}); }
inline std::string profitMultiplier(int n) { return formatKey("setProfiteMuliValue%d", {n}); }
inline std::string floorUpgrades(int n) { return formatKey("setHowManyTimeUpgrade_Store%d", {n}); }
inline std::string floorUpgradePrice(int n) { return formatKey("setHowManyCoinToUpgrade_Store%d", {n}); }
inline std::string multiplyValue(int n) { return formatKey("setMultiplyValue%d", {n}); }
inline std::string maxMultiplyValue(int n) { return formatKey("setMaxMultiplyValue%d", {n}); }
inline std::string maxMultiplyCoin(int n) { return formatKey("setMaxMultiplyCoin%d", {n}); }
inline std::string discountOffer(int n) { return formatKey("setDiscountOffer%d", {n}); }
inline std::string discountOfferBase(int n) { return formatKey("setDiscountOfferBase%d", {n}); }
inline std::string timeDecreaseBooster(int n) { return formatKey("setTimeDecreaseBooster%d", {n}); }
inline std::string timeDecreaseBoosterBase(int n) { return formatKey("setTimeDecreaseBoosterBase%d", {n}); }
// Integer: the 250-level cycle floor n's stars belong to.
inline std::string starCycle(int n) { return formatKey("StarComeFirstTime%d", {n}); }

// ---- Fame
inline constexpr const char* kCoinsPerFame = "setCoinDifferenceToIncreaseOneFame";
inline constexpr const char* kFameCounter = "setCounterIncreaseOneFame";

// ---- Lift and storage
inline constexpr const char* kLiftSpeed = "setLiftSpeed";
inline constexpr const char* kLiftCapacity = "set_TotalTransportation_LiftCapacity";
inline constexpr const char* kLiftCapacityIncrement = "set_TotalTransportation_LiftCapacity_INC_Value";
inline constexpr const char* kLiftUpgradePrice = "set_TotalTransportation_LiftUpgradePrice";
inline constexpr const char* kLiftLevel = "set_TotalTransportation_LiftCapacity_HowManyTimes";
inline constexpr const char* kStorageCapacity = "set_TotalTransportation_StorageCapacity";
inline constexpr const char* kStorageCapacityIncrement = "set_TotalTransportation_StorageCapacity_INC_Value";
inline constexpr const char* kStorageExpandPrice = "set_TotalTransportation_StorageExpandPrice";
inline constexpr const char* kStorageLevel = "set_TotalTransportation_StorageCapacity_HowManyTimes";
// Bool: true from the play screen's build until its trolley starts; the screen decides from memory.
inline constexpr const char* kTrolleyMovement = "TrollyMovement";

// ---- Factories (f: factory 0..4; prices up to 5)
inline constexpr const char* kWhichFactory = "setWhichFactory";
inline std::string factoryUnlocked(int f) { return formatKey("factoryNumber%dUnlocked", {f}); }
inline std::string factoryPrice(int f) { return formatKey("Factory%dPrize", {f}); }

// ---- Staff (f: factory, i: slot 0..10)
inline std::string managerPrice(int f, int i) { return formatKey("factory%dManager%dPrize", {f, i}); }
inline std::string managerLevel(int f, int i) { return formatKey("factory%dManager%dLevel", {f, i}); }
inline std::string managerTag(int f, int i) { return formatKey("factory%dManager%dTag", {f, i}); }
inline std::string managerPosY(int f, int i) { return formatKey("factory%dManager%dPosY", {f, i}); }
inline std::string topManager(int f) { return formatKey("factory%dTopManager", {f}); }
inline std::string bottomManager(int f) { return formatKey("factory%dBottomManager", {f}); }
inline std::string machinePrice(int f, int i) { return formatKey("Factory%dProduct%dPrize", {f, i}); }
inline std::string machineLevel(int f, int i) { return formatKey("Factory%dProduct%dLevel", {f, i}); }
inline std::string machineTag(int f, int i) { return formatKey("Factory%dProduct%dTag", {f, i}); }
inline std::string machinePosY(int f, int i) { return formatKey("Factory%dProduct%dPosY", {f, i}); }
inline std::string topMachine(int f) { return formatKey("factory%dTopMachine", {f}); }
inline std::string bottomMachine(int f) { return formatKey("factory%dBottomMachine", {f}); }
inline std::string mentorPrice(int f, int i) { return formatKey("Factory%dMentor%dPrize", {f, i}); }
inline std::string mentorLevel(int f, int i) { return formatKey("Factory%dMentor%dLevel", {f, i}); }
inline std::string mentorTag(int f, int i) { return formatKey("Factory%dMentor%dTag", {f, i}); }

// ---- Boosters (k: booster)
inline std::string temporaryBooster(int k) { return formatKey("setTemporaryBooster%d", {k}); }
inline std::string boosterPrice(int k) { return formatKey("Booster%dPrize", {k}); }
inline std::string boosterLevel(int k) { return formatKey("Booster%dLevel", {k}); }
inline std::string boosterTag(int k) { return formatKey("Booster%dTag", {k}); }
// Bool: the free first use of booster k is spent.
inline std::string boosterFreeUseSpent(int k) { return formatKey("isFirstTimeBoosterFree%d", {k}); }
// Bool: the time travel of the current Time Travel activation has been opened (it opens once).
inline constexpr const char* kTimeTravelOpened = "isTimeTravelBoosterOpened";

// ---- Rewarded videos: the Bool each offer's video pays into (the bridge grants no other name), and
// the String holding the reward key of the video most recently requested
inline constexpr const char* kAtmDoubleRewards = "ATMDoubleRewards";
inline constexpr const char* kShopFreeVideo = "item1";
inline constexpr const char* kContestEntryVideo = "ContestEntryVideo";
inline constexpr const char* kDoubleCoinVideo = "DoubleCoinVideo";
inline constexpr const char* kTripleProfitVideo = "MultiplyProfitePopup";
inline constexpr const char* kRiseToFameVideo = "RiseToFameAd";
inline constexpr const char* kOneMoreSpinVideo = "OneMoreSpin";
inline constexpr const char* kTempBoosterVideo = "TempBooster";
inline constexpr const char* kWelcomeBackVideo = "WelcomeBackVideo2X";
inline constexpr const char* kTempItem = "TempItem";

// ---- Flags the Java part sets through the entry points
inline constexpr const char* kAdLoadFirstTimeAtLevel = "isAdLoadFirstTimeAtLevelFromService";
inline constexpr const char* kRewardedVideoDisplay = "IsRewardedVideoDisplayFromService";
inline constexpr const char* kAdColonyAdAvailable = "isAdColonyAdAvailable";
inline constexpr const char* kObbLoaded = "isObbLoaded";

// ---- Timer slots (k: slot)
// Double: the latest wall-clock second the game has seen, so a clock set back across launches is noticed.
inline constexpr const char* kLatestWallTimeSeen = "LatestWallTimeSeen";
// Integer: the latest local date the once-a-day systems have seen, year * 10000 + month * 100 + day.
inline constexpr const char* kLatestDateSeen = "LatestDateSeen";
inline std::string timerShown(int k) { return formatKey("isTimerShow_%d", {k}); }
inline std::string timerUnixTime(int k) { return formatKey("SaveTimerSavedUnixTime%d", {k}); }
inline std::string timerMonth(int k) { return formatKey("SaveTimerSavedMonth%d", {k}); }
inline std::string timerMonthDay(int k) { return formatKey("SaveTimerSavedMonthOfTheDay%d", {k}); }
inline std::string timerHour(int k) { return formatKey("SaveTimerSavedHour%d", {k}); }
inline std::string timerMinute(int k) { return formatKey("SaveTimerSavedMin%d", {k}); }
inline std::string timerSecond(int k) { return formatKey("SaveTimerSavedSec%d", {k}); }

// ---- Achievements (k: progress slot, i: coin threshold)
inline constexpr const char* kMakeCoinsTotal = "AchivmentAddMakeCoins";
inline constexpr const char* kMakeCoinsLastSeen = "AchivmentAddMakeCoinsLastValue";
inline constexpr const char* kGainPrestigeTotal = "AchivmentAddGainPrestigePoints";
inline constexpr const char* kGainPrestigeLastSeen = "AchivmentAddGainPrestigePointsValue";

inline std::string achievementProgress(int k) { return formatKey("addAchivementProgress%d", {k}); }
inline std::string coinAchievementThreshold(int i) { return formatKey("setAchieventCoinProgressValue%d", {i}); }
inline std::string achievementClaim(int k) { return formatKey("AchievementClaim%d", {k}); }

// ---- Daily missions (category 0..4)
inline constexpr const char* kMissionCurrent = "setMissionCurrent";
inline constexpr const char* kMissionCategory = "setMissionCurrent_Category";
inline constexpr const char* kMissionText = "DailyMissionTextDesc";
inline constexpr const char* kMissionPrize = "MissionPrizeAmount";
inline constexpr const char* kMissionManagerFloor = "setMission_Detail_MANAGER_ALLOT";
inline constexpr const char* kMissionUpgradeLevels = "setMission_Detail_FLOOR_UPGRADE";
inline constexpr const char* kMissionUpgradeFloor = "setMission_Detail_FLOORNO";
inline constexpr const char* kMissionUpgradeLastLevel = "MissionLastFloorUpgradeValue";
inline constexpr const char* kMissionEarnAmount = "setMission_Detail_MONEY_EARN";
inline constexpr const char* kMissionEarnLastCoins = "MissionLastMonearn";
inline constexpr const char* kMissionVideos = "setMission_Detail_WATCH_VIDEO";
inline constexpr const char* kMissionAtmCollections = "setMission_Detail_ATM_MONEY_COLLECT";
inline std::string missionProgress(int category) { return formatKey("addMissionProgress%d", {category}); }

// ---- Contest, contract and comments (r: reward slot, row: comment row)
inline constexpr const char* kContestEntryCounter = "ContestEntryCounter";
inline constexpr const char* kCurrentContestRound = "CurrentContestRound";
inline constexpr const char* kContractsSigned = "HowManyTimesContractSigned";
// How far a prestige sale has come (0 none, 1 paid, 2 booked).
inline constexpr const char* kPrestigeSaleStage = "PrestigeSaleStage";
inline constexpr const char* kCommentRightAnswers = "setCommentRightANS";
inline constexpr const char* kCommentRound = "WhichCommentShow";
inline std::string contestReward(int r) { return formatKey("RewardFor%d", {r}); }
inline std::string commentLayerPosY(int row) { return formatKey("setCommentLayerPosiY%d", {row}); }
// The inbox's reward once earned and until it is collected: kind (0 coins, 1 diamonds) and amount.
inline constexpr const char* kCommentSectionAvailable = "IsCommentSectionAvailable";
inline constexpr const char* kCommentRewardWaiting = "CommentRewardWaiting";
inline constexpr const char* kCommentRewardKind = "CommentRewardKind";
inline constexpr const char* kCommentRewardAmount = "CommentRewardAmount";

// ---- Daily bonus (d: box 0.., day d + 1)
inline constexpr const char* kDailyBonusDay = "DailyBonusDate";
inline constexpr const char* kDailyBonusFullDate = "DailyBonusFullDate";
inline constexpr const char* kDailyBonusStarted = "FirstInstallDailyBonus";
inline constexpr const char* kDailyBonusCollectedToday = "DailyBonusCollected";
inline std::string dailyBonusCollected(int d) { return formatKey("DailyBonusCollected%d", {d}); }

}  // namespace state_keys
