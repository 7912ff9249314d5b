// The Bool keys that rewarded videos pay into, one per offer; the bridge grants no other name.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "state/keys.h"

namespace bridge {

inline constexpr std::array<std::string_view, 9> kRewardFlags{
    state_keys::kAtmDoubleRewards, state_keys::kShopFreeVideo,     state_keys::kContestEntryVideo,
    state_keys::kDoubleCoinVideo,  state_keys::kTripleProfitVideo, state_keys::kRiseToFameVideo,
    state_keys::kOneMoreSpinVideo, state_keys::kTempBoosterVideo,  state_keys::kWelcomeBackVideo};

// True for exactly the nine names above (case-sensitive).
inline bool isRewardFlag(std::string_view key) {
  return std::find(kRewardFlags.begin(), kRewardFlags.end(), key) != kRewardFlags.end();
}

}  // namespace bridge
