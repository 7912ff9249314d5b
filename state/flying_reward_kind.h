// The flying object's rewards, for its 2X offer and its particles alike. The offer's type, the popup
// argument, numbers them from 1: 1 coins, 2 diamonds.
#pragma once

enum class FlyingRewardKind { Coins, Diamonds, Count };

inline constexpr int kFirstFlyingRewardType = 1;

// Reward k's number as the offer's type.
constexpr int flyingRewardType(FlyingRewardKind k) { return kFirstFlyingRewardType + static_cast<int>(k); }
