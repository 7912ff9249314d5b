// The factory screens' price guard.
#include "factory/factory_parts.h"

#include "engine/log.h"
#include "engine/text.h"
#include "state/currency.h"

namespace factory_parts {

// Returns true at once for a chargeable price. Otherwise it refuses, and the key is remembered so
// that later checks refuse without logging.
bool PriceGuard::isUsable(double price, std::string_view key) const {
  if (isChargeablePrice(price)) return true;
  if (reported_.find(key) == reported_.end()) {
    reported_.emplace(key);
    // The key's length is passed along because a string_view need not be null-terminated.
    engine::logWarning("factory", engine::strprintf("stored price %f under \"%.*s\" cannot be charged; not for sale",
                                                    price, static_cast<int>(key.size()), key.data()));
  }
  return false;
}

}  // namespace factory_parts
