// The Bool keys that rewarded videos pay into, one per offer; the bridge grants no other name.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace bridge {

inline constexpr std::array<std::string_view, 9> kRewardFlags{
    "ATMDoubleRewards", "item1",       "ContestEntryVideo", "DoubleCoinVideo",   "MultiplyProfitePopup",
    "RiseToFameAd",     "OneMoreSpin", "TempBooster",       "WelcomeBackVideo2X"};

// String key holding the reward key of the video most recently requested.
inline constexpr std::string_view kTempItemKey = "TempItem";

// True for exactly the nine names above (case-sensitive).
inline bool isRewardFlag(std::string_view key) {
  return std::find(kRewardFlags.begin(), kRewardFlags.end(), key) != kRewardFlags.end();
}

}  // namespace bridge
