#include "offers/offers_popups.h"

#include "playscreen/playarea_popups.h"

void registerOfferPopups() {}
