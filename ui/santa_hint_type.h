// The one-time Santa explanations, named after the screen or feature that shows each one and numbered
// in the order of their texts (SantaHint::kHintTexts).
#pragma once

#include <cstddef>

enum class SantaHintType {
  FlyingReward,
  // The factory list.
  FactoriesInfo,
  Milestone,
  ATM,
  DailyMission,
  // The comment inbox.
  CommentSection,
  // A new hurdle on the play screen.
  Hurdle,
  Count,
};

inline constexpr std::size_t kSantaHintTypeCount = static_cast<std::size_t>(SantaHintType::Count);
