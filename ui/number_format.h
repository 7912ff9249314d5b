// Number display for screens: clock texts, and the short form, which lives with the saved-state layer (it
// also logs amounts).
#pragma once

#include <string>
#include <utility>

#include "engine/text.h"
#include "state/value_converter.h"

// "HH:MM:SS" as printf's "%.2d:%.2d:%.2d" prints it. Countdowns set it every second on every floor, so
// the common case of parts 0..99 skips the format parser.
inline std::string clockText(int hours, int minutes, int seconds) {
  const auto twoDigits = [](int v) { return v >= 0 && v <= 99; };
  if (!(twoDigits(hours) && twoDigits(minutes) && twoDigits(seconds))) {
    return engine::strprintf("%.2d:%.2d:%.2d", hours, minutes, seconds);
  }
  std::string text(8, ':');
  for (const auto& [at, v] : {std::pair{0, hours}, std::pair{3, minutes}, std::pair{6, seconds}}) {
    text[at] = static_cast<char>('0' + v / 10);
    text[at + 1] = static_cast<char>('0' + v % 10);
  }
  return text;
}
