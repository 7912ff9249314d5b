// The boosters of the play screen's row, numbered as their thumbs, timer slots 0..4 and Bool
// "setTemporaryBooster%d" number them.
#pragma once

#include <array>
#include <cstddef>

enum class BoosterKind {
  SpeedUp,
  Discount,
  Doubling,
  TimeTravel,
  // The triple profit in the announcement and the save key; the spin wheel as a thumb and a timer slot.
  TripleProfit,
  Count,
};

inline constexpr std::size_t kBoosterKindCount = static_cast<std::size_t>(BoosterKind::Count);

// In thumb order, for the loops over every booster.
inline constexpr std::array kAllBoosterKinds{BoosterKind::SpeedUp, BoosterKind::Discount,
                                             BoosterKind::Doubling, BoosterKind::TimeTravel,
                                             BoosterKind::TripleProfit};
static_assert(kAllBoosterKinds.size() == kBoosterKindCount);

// Booster k's number where it is a thumb, a timer slot or a save-key index.
constexpr int boosterIndex(BoosterKind k) { return static_cast<int>(k); }
