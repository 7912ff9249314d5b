#include "offers/offers_popups.h"

#include "offers/currency_exchange_popup.h"
#include "playscreen/playarea_popups.h"

void registerOfferPopups() {
  registerPlayareaPopup(PlayareaPopup::CurrencyExchangePopup,
                        PlayareaPopupMaker{[]() -> engine::Ref<engine::Node> { return CurrencyExchangePopup::create(); }, {}});
}
