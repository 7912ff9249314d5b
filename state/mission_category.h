// The daily mission's categories, numbered as Integer "setMissionCurrent_Category" and the progress
// keys "addMissionProgress%d" number them.
#pragma once

#include <array>
#include <cstddef>

enum class MissionCategory {
  AllotManager,
  UpgradeFloor,
  EarnCoins,
  WatchVideos,
  CollectFromAtm,
  Count,
};

inline constexpr std::size_t kMissionCategoryCount = static_cast<std::size_t>(MissionCategory::Count);

// In their numbers' order, for the loops over every category.
inline constexpr std::array kAllMissionCategories{MissionCategory::AllotManager, MissionCategory::UpgradeFloor,
                                                  MissionCategory::EarnCoins, MissionCategory::WatchVideos,
                                                  MissionCategory::CollectFromAtm};
static_assert(kAllMissionCategories.size() == kMissionCategoryCount);

// Category c's number where it is saved or names a progress key.
constexpr int missionCategoryIndex(MissionCategory c) { return static_cast<int>(c); }
