#include "offers/offers_popups.h"

#include "offers/bdp_shop.h"
#include "offers/currency_exchange_popup.h"
#include "playscreen/playarea_popups.h"

void registerOfferPopups() {
  registerPlayareaPopup(PlayareaPopup::BDP_Shop,
                        PlayareaPopupMaker{[]() -> engine::Ref<engine::Node> { return BDP_Shop::create(); },
                                           [](engine::Node& popup, int tab) {
                                             if (auto* shop = dynamic_cast<BDP_Shop*>(&popup)) shop->BDP_WhichShopOpen(tab);
                                           }});
  registerPlayareaPopup(PlayareaPopup::CurrencyExchangePopup,
                        PlayareaPopupMaker{[]() -> engine::Ref<engine::Node> { return CurrencyExchangePopup::create(); }, {}});
}
