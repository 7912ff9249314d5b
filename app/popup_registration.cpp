/*
 * Passes the launch step's single call on to the offers, factory, prestige and goals folders, in
 * that order.
 */
#include "app/popup_registration.h"

#include "factory/factory_popups.h"
#include "goals/goals_popups.h"
#include "offers/offers_popups.h"
#include "prestige/prestige_popups.h"

namespace app {

void RegisterGamePopups() {
  registerOfferPopups();
  registerFactoryPopups();
  registerPrestigePopups();
  registerGoalPopups();
}

}  // namespace app
