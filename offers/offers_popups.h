// Registration of this folder's play-screen popups: the shop, the rewarded offers, the spin wheel, offline earnings, time travel, the coupon exchange and the not-enough popup.
#pragma once

// Installs the makers of this folder's popups in the play screen's registry. The launch step calls it
// once; calling it again only replaces the makers. Main thread only.
void registerOfferPopups();
