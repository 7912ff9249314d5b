// The test-only way into the shop: the one friend BDP_Shop lets in. A view of one shop, valid while the
// shop lives.
#pragma once

#include <optional>

#include "offers/bdp_shop.h"
#include "ui/walk_through_hint.h"

class BDP_ShopProbe {
 public:
  explicit BDP_ShopProbe(BDP_Shop& shop) : s_(shop) {}

  // The tab that holds free row kind.
  static BDP_Shop::Tab tabOf(BDP_Shop::FreeRowKind kind) { return BDP_Shop::tabOf(kind); }

  // Steps other screens never call.
  void ResetUpperTab(BDP_Shop::Tab tab) const { s_.ResetUpperTab(tab); }
  void ResetBoosterPanel() const { s_.ResetBoosterPanel(); }
  void UpdateTimerBDP() const { s_.UpdateTimerBDP(); }

  // The tab whose page is at (0, 0).
  BDP_Shop::Tab shownTab() const { return s_.shownTab(); }
  bool isVideoPopupShown() const { return s_.isVideoPopupShown(); }
  // The free row whose reward is pending, if any.
  std::optional<BDP_Shop::FreeRowKind> pendingFreeReward() const { return s_.pendingReward_; }
  engine::Sprite* tab(BDP_Shop::Tab t) const { return s_.tab(t); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Button* boosterButton(PermanentBooster i) const { return s_.boosterButton(i); }
  engine::Label* boosterPriceLabel(PermanentBooster i) const { return s_.boosterPriceLabel(i); }
  engine::Button* freeButton(BDP_Shop::FreeRowKind kind) const { return s_.freeButton(kind); }
  engine::Label* freeLabel(BDP_Shop::FreeRowKind kind) const { return s_.freeLabel(kind); }
  engine::Label* countdownLabel(BDP_Shop::FreeRowKind kind) const { return s_.countdownLabel(kind); }
  engine::Sprite* watchButton() const { return s_.watch_.get(); }
  engine::Sprite* notNowButton() const { return s_.notNow_.get(); }
  WalkThroughHint* walkThrough() const { return s_.hint_.get(); }

 private:
  BDP_Shop& s_;
};
