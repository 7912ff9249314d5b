// The boosters of the play screen's row, numbered as their thumbs, timer slots 0..4 and Bool
// "setTemporaryBooster%d" number them.
#pragma once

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

// Booster k's number where it is a thumb, a timer slot or a save-key index.
constexpr int boosterIndex(BoosterKind k) { return static_cast<int>(k); }
