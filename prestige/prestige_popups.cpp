/*
 * Registers the play screen's maker for the profile popup.
 */
#include "prestige/prestige_popups.h"

#include "playscreen/playarea_popups.h"
#include "prestige/profile.h"

void registerPrestigePopups() {
  registerPlayareaPopup(PlayareaPopup::Profile, playareaPopupMakerOf<Profile>());
}
