#include "prestige/prestige_popups.h"

#include "playscreen/playarea_popups.h"

void registerPrestigePopups() {}
