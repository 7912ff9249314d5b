// Conversions between seconds and virtual-time ticks.
#include "engine/virtual_time.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>

namespace engine {

std::int64_t secondsToTicks(double seconds) {
  if (!(seconds > 0)) return 0;
  const double ticks = seconds * static_cast<double>(kTicksPerSecond);
  if (ticks >= static_cast<double>(kMaxTicks)) return kMaxTicks;
  return std::llround(ticks);
}

namespace {

std::int64_t viaShortestDecimal(float seconds) {
  // The shortest round-trip text of the float is the decimal its author meant.
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, seconds);
  double decimal = 0;
  std::from_chars(text, printed.ptr, decimal);
  return secondsToTicks(decimal);
}

// Frame steps, skeleton tracks and particles convert the same few durations every frame; the text
// round trip is done once per value. The key is the float's bits; a NaN pattern marks an empty slot,
// as NaN never gets this far.
constexpr std::uint32_t kEmptySlot = 0x7fffffffu;
constexpr std::size_t kMemoSlots = 64;

struct TickMemo {
  std::array<std::uint32_t, kMemoSlots> keys;
  std::array<std::int64_t, kMemoSlots> ticks{};
  TickMemo() { keys.fill(kEmptySlot); }
};

}  // namespace

std::int64_t floatSecondsToTicks(float seconds) {
  if (!(seconds > 0)) return 0;
  if (std::isinf(seconds)) return kMaxTicks;
  // The nodes that convert durations live on the main thread.
  static TickMemo memo;
  const auto bits = std::bit_cast<std::uint32_t>(seconds);
  const std::size_t slot = (bits * 2654435761u) >> 26;
  if (memo.keys[slot] != bits) {
    memo.keys[slot] = bits;
    memo.ticks[slot] = viaShortestDecimal(seconds);
  }
  return memo.ticks[slot];
}

}  // namespace engine
