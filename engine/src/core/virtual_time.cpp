// Conversions between seconds and virtual-time ticks.
#include "engine/virtual_time.h"

#include <charconv>
#include <cmath>

namespace engine {

std::int64_t secondsToTicks(double seconds) {
  if (!(seconds > 0)) return 0;
  const double ticks = seconds * static_cast<double>(kTicksPerSecond);
  if (ticks >= static_cast<double>(kMaxTicks)) return kMaxTicks;
  return std::llround(ticks);
}

std::int64_t floatSecondsToTicks(float seconds) {
  if (!(seconds > 0)) return 0;
  if (std::isinf(seconds)) return kMaxTicks;
  // The shortest round-trip text of the float is the decimal its author meant.
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, seconds);
  double decimal = 0;
  std::from_chars(text, printed.ptr, decimal);
  return secondsToTicks(decimal);
}

}  // namespace engine
