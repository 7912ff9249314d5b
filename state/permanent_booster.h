// The shop's permanent boosters, numbered as their shop rows and their records "Booster%dPrize",
// "Booster%dLevel" and "Booster%dTag".
#pragma once

#include <array>
#include <cstddef>

enum class PermanentBooster {
  SpeedUp,
  DiscountOn,
  LiftUp,
  MoneyMultiplier,
  ProfitPlus,
  TomorrowCash,
  Count,
};

inline constexpr std::size_t kPermanentBoosterCount = static_cast<std::size_t>(PermanentBooster::Count);

// In row order, for the loops over every row.
inline constexpr std::array kAllPermanentBoosters{PermanentBooster::SpeedUp,         PermanentBooster::DiscountOn,
                                                  PermanentBooster::LiftUp,          PermanentBooster::MoneyMultiplier,
                                                  PermanentBooster::ProfitPlus,      PermanentBooster::TomorrowCash};
static_assert(kAllPermanentBoosters.size() == kPermanentBoosterCount);

// Booster k's number where it is a shop row or a saved record's index.
constexpr int boosterRecord(PermanentBooster k) { return static_cast<int>(k); }
