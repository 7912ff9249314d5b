// The coupon exchange ("EXCHANGE SHOP"): turns diamonds into coupons at 6 diamonds for 1 coupon; too
// few diamonds lead on to the not-enough popup. Opened by the play screen's coupon panel (a popup kind)
// and by the staff popup. Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class CurrencyExchangePopupProbe;

class CurrencyExchangePopup final : public ScreenLayer {
 public:
  static constexpr int kDiamondsPerCoupon = 6;
  // The quantity has no lower bound but 0 and no upper bound a player can reach; it stops where the
  // price would no longer fit an int.
  static constexpr int kMaxQuantity = INT_MAX / kDiamondsPerCoupon;
  // Where the exchange puts the not-enough popup in its own parent.
  static constexpr int kInsufficientDepth = 1010;

  // Builds the popup and runs its entry (ShowPopup); the opener adds it where it belongs: the play
  // screen as a popup (Playarea::kPopupDepth, TAGPopup; then scales it in), the staff popup to itself at
  // the same depth with no tag. Null when the set-up step fails.
  static engine::Ref<CurrencyExchangePopup> create();

  bool init();
  std::string_view className() const override { return "CurrencyExchangePopup"; }

  // Plus, minus, Exchange and close, on touch-began; no busy lock.
  bool onTouchesBegan(engine::Touch& touch) override;
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/offers/currency_exchange_popup_probe.h).
  friend class CurrencyExchangePopupProbe;

  // The entry: touches swallowed, backdrop fades in over 0.1 s and waits 0.3 s.
  void ShowPopup();
  // The close: gone 0.7 s later; the panel shrinks from 0.3 s on.
  void HidePopup();
  int price() const { return quantity_ * kDiamondsPerCoupon; }

  static constexpr std::uint8_t kMinusUsable = 255;
  static constexpr std::uint8_t kMinusGreyed = 150;

  void SetQuantity(int quantity);
  void ExchangeTapped();
  void OpenInsufficient();

  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Layer> panel_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::Sprite> plus_;
  engine::Ref<engine::Sprite> minus_;
  engine::Ref<engine::Sprite> exchange_;
  engine::Ref<engine::Sprite> couponStart_;
  engine::Ref<engine::Label> quantityLabel_;
  engine::Ref<engine::Label> priceLabel_;
  int quantity_ = 1;
  // Set once the hand-over to the not-enough popup has begun; later Exchange taps do nothing.
  bool leaving_ = false;
};
