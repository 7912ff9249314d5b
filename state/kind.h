// Checked conversion of a number from outside (a saved value, a node tag, a popup argument, a runner line,
// a Java callback) to one of the game's kinds; every kind enum ends in Count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/text.h"

// The kind numbered value, or nullopt with one log line ("module: what 7 names no kind; ignored") for a
// number outside 0..Count-1.
template <typename Kind>
std::optional<Kind> kindFrom(int value, std::string_view module, std::string_view what) {
  if (value >= 0 && value < static_cast<int>(Kind::Count)) return static_cast<Kind>(value);
  engine::logWarning(module,
                     engine::strprintf("%s %d names no kind; ignored", std::string(what).c_str(), value));
  return std::nullopt;
}
