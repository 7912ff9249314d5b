// The factory screens' one-time hint and price guard.
#include "factory/factory_parts.h"

#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/currency.h"
#include "ui/santa_hint.h"

namespace factory_parts {

namespace {

constexpr int kSantaHintDepth = 300;

}  // namespace

void ShowSantaHintOnce(engine::Node& parent, std::string_view seenKey, SantaHintType type) {
  if (engine::store().getBool(seenKey)) return;
  engine::store().setBool(seenKey, true);
  engine::store().flush();
  if (auto hint = SantaHint::create()) {
    parent.addChild(hint, kSantaHintDepth);
    hint->ShowHint(type, 0);
  }
}

bool PriceGuard::isUsable(double price, std::string_view key) const {
  if (isChargeablePrice(price)) return true;
  if (reported_.find(key) == reported_.end()) {
    reported_.emplace(key);
    engine::logWarning("factory", engine::strprintf("stored price %f under \"%.*s\" cannot be charged; not for sale",
                                                    price, static_cast<int>(key.size()), key.data()));
  }
  return false;
}

}  // namespace factory_parts
