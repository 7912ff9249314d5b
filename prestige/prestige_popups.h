// Registration of this folder's play-screen popups: the profile screen and the prestige popups.
#pragma once

// Installs the makers of this folder's popups in the play screen's registry. The launch step calls it
// once; calling it again only replaces the makers. Main thread only.
void registerPrestigePopups();
