// What the factory screens share: the guard on stored prices. Main thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace factory_parts {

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
