// Checked conversion of a number from outside (a saved value, a node tag, a popup argument, a runner line,
// a Java callback) to one of the game's kinds; every kind enum ends in Count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/text.h"

// The kind numbered value, the first kind being numbered first (0 unless the game numbers that kind
// from 1), or nullopt with one log line ("module: what 7 names no kind; ignored") for a number outside
// first..first+Count-1.
template <typename Kind>
std::optional<Kind> kindFrom(int value, std::string_view module, std::string_view what, int first = 0) {
  // Wide enough that no value and first overflow when one is taken from the other.
  const long long place = static_cast<long long>(value) - first;
  if (place >= 0 && place < static_cast<long long>(Kind::Count)) return static_cast<Kind>(place);
  engine::logWarning(module,
                     engine::strprintf("%s %d names no kind; ignored", std::string(what).c_str(), value));
  return std::nullopt;
}
