// Virtual time in exact integer ticks. One second is 60,000,000 ticks, so the default 1/60 s frame is
// exactly 1,000,000 ticks and a whole microsecond is 60 ticks: frames, schedules and actions compare
// integers and never sum floats, so 120 frames of 1/60 s are exactly 2 s.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr std::int64_t kTicksPerSecond = 60'000'000;
inline constexpr std::int64_t kTicksPerMicrosecond = kTicksPerSecond / 1'000'000;
// Longer durations are clamped here (about 4,800 years): "never" for a game.
inline constexpr std::int64_t kMaxTicks = INT64_MAX / 1024;

// Nearest tick; negative and NaN give 0, huge and infinite values kMaxTicks.
std::int64_t secondsToTicks(double seconds);
// A float duration stands for the shortest decimal that reads back to it, i.e. what the caller wrote:
// 0.3f is exactly 0.3 s (18 frames of 1/60 s), not 0.30000001 s (which would need a 19th frame).
std::int64_t floatSecondsToTicks(float seconds);
inline double ticksToSeconds(std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

}  // namespace engine
