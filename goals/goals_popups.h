// Registration of this folder's play-screen popups: the contest, the comment inbox, daily bonus and missions, achievements, the play-screen menu and settings.
#pragma once

// Installs the makers of this folder's popups in the play screen's registry. The launch step calls it
// once; calling it again only replaces the makers. Main thread only.
void registerGoalPopups();
