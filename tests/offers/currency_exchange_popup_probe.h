// The test-only way into the coupon exchange: the one friend CurrencyExchangePopup lets in. A view of one
// popup, valid while the popup lives.
#pragma once

#include "offers/currency_exchange_popup.h"

class CurrencyExchangePopupProbe {
 public:
  explicit CurrencyExchangePopupProbe(CurrencyExchangePopup& popup) : s_(popup) {}
  static void setQuantity(CurrencyExchangePopup& popup, int quantity) { popup.SetQuantity(quantity); }

  int quantity() const { return s_.quantity_; }
  int price() const { return s_.price(); }
  engine::Sprite* plusButton() const { return s_.plus_.get(); }
  engine::Sprite* minusButton() const { return s_.minus_.get(); }
  engine::Sprite* exchangeButton() const { return s_.exchange_.get(); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Label* quantityLabel() const { return s_.quantityLabel_.get(); }
  engine::Label* priceLabel() const { return s_.priceLabel_.get(); }

 private:
  CurrencyExchangePopup& s_;
};
