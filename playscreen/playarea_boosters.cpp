// Booster row, the 3X button and the temporary and permanent booster effects.
#include "playscreen/playarea.h"

void Playarea::BoosterCreate() {}
void Playarea::BoosterBtnPressed(engine::Widget*, TouchType) {}
void Playarea::BoosterTap(int) {}
void Playarea::BoosterEffect(int) {}
void Playarea::BoosterUpdateTimer(int) {}
void Playarea::UpdateTimer_3X() {}
void Playarea::BoosterStartCallBack(int) {}
void Playarea::BoosterEndCallBack(int) {}
void Playarea::PermenantBoosterStartCallBack(int) {}
