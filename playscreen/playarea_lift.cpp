// Lift and trolley: the chains that carry floor stock to the basement and on to Santa as coins.
#include "playscreen/playarea.h"

void Playarea::LiftMovement() {}
void Playarea::LiftAriveAtFloor(int) {}
void Playarea::GiftAddInLift(int, double) {}
void Playarea::TrollyMovement() {}
void Playarea::TrollyAriveAtBasementLift() {}
void Playarea::TrollyAriveAtSantaCharacter() {}
