/*
 * Ties play-screen popup ids to the makers that build them. No popup is built here: the function
 * only stores makers, and their create functions run when the registry's user calls them. The
 * shop's maker also carries a second function, which takes a popup and a tab number and opens the
 * shop at that tab.
 */
#include "offers/offers_popups.h"

#include "offers/atm_popup.h"
#include "offers/bdp_shop.h"
#include "offers/currency_exchange_popup.h"
#include "offers/flying_reward.h"
#include "offers/multiply_profite_popup.h"
#include "offers/spin_wheel_popup.h"
#include "offers/temp_booster_video.h"
#include "offers/time_travel.h"
#include "offers/welcome_back.h"
#include "playscreen/playarea_popups.h"
#include "state/kind.h"

// The order of the calls does not matter, as each one names its own popup id.
void registerOfferPopups() {
  registerPlayareaPopup(PlayareaPopup::BDP_Shop,
                        PlayareaPopupMaker{[]() -> engine::Ref<engine::Node> { return BDP_Shop::create(); },
                                           [](engine::Node& popup, int tab) {
                                             // The popup arrives as a plain Node, so its type is
                                             // checked before use; for another kind of node the
                                             // tab number is dropped.
                                             auto* shop = dynamic_cast<BDP_Shop*>(&popup);
                                             if (shop == nullptr) return;
                                             // A number that names no tab opens the boosters, as the shop thumb does.
                                             shop->BDP_WhichShopOpen(kindFrom<BDP_Shop::Tab>(tab, "offers", "BDP_Shop: tab")
                                                                         .value_or(BDP_Shop::Tab::Booster));
                                           }});
  registerPlayareaPopup(PlayareaPopup::CurrencyExchangePopup, playareaPopupMakerOf<CurrencyExchangePopup>());
  registerPlayareaPopup(PlayareaPopup::ATMPopup, ATMPopup::popupMaker());
  registerPlayareaPopup(PlayareaPopup::MultiplyProfitePopup, MultiplyProfitePopup::popupMaker());
  registerPlayareaPopup(PlayareaPopup::TempBoosterVideo, TempBoosterVideo::popupMaker());
  registerPlayareaPopup(PlayareaPopup::FlyingReward, FlyingReward::popupMaker());
  registerPlayareaPopup(PlayareaPopup::WelcomeBack, WelcomeBack::popupMaker());
  registerPlayareaPopup(PlayareaPopup::TimeTravel, TimeTravel::popupMaker());
  registerPlayareaPopup(PlayareaPopup::SpinWheelPopup, SpinWheelPopup::popupMaker());
}
