// What the factory screens share: the one-time Santa hint and the guard on stored prices. Main thread
// only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "ui/santa_hint_type.h"

namespace factory_parts {

// The first time only (Bool seenKey false): writes the key true with a flush and adds a Santa hint of
// type on parent at depth 300.
void ShowSantaHintOnce(engine::Node& parent, std::string_view seenKey, SantaHintType type);

// Whether a stored price may be charged: finite and above zero (a damaged save may hold 0, a negative
// or a non-number, which would buy for nothing). A screen keeps one guard; a bad price logs one line
// per key for the guard's lifetime.
class PriceGuard {
 public:
  bool isUsable(double price, std::string_view key) const;

 private:
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace factory_parts
