// The test-only way into the flying object's reward: the one friend FlyingReward lets in. A view of one
// popup, valid while the popup lives.
#pragma once

#include "offers/flying_reward.h"

class FlyingRewardProbe {
 public:
  explicit FlyingRewardProbe(const FlyingReward& popup) : s_(popup) {}

  bool paysCoins() const { return s_.paysCoins(); }
  // The amount on offer (doubled once the video has paid).
  double amount() const { return s_.amount(); }

 private:
  const FlyingReward& s_;
};
