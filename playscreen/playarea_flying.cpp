// The flying object that crosses the screen once four floors are open.
#include "playscreen/playarea.h"

void Playarea::FlyingObjectCome() {}
void Playarea::FlyingObjectButtonPressed(engine::Widget*, TouchType) {}
