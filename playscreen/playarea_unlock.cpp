// Floor unlocking: the lock buttons, the shutter roll and the broom.
#include "playscreen/playarea.h"

void Playarea::LockShuttorButtonPressed(engine::Widget*, TouchType) {}
void Playarea::FloorOpenTimeDustParticle(int) {}
void Playarea::CreateFloorLockParts(int, float) {}
