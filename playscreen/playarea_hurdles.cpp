// Hurdles: rain, electric faults and fire that block a floor until tapped away.
#include "playscreen/playarea.h"

void Playarea::HurdleCreateInPlayarea() {}
void Playarea::CreateEffect(int, int) {}
void Playarea::EffectButtonPressed(engine::Widget*, TouchType) {}
void Playarea::RemoveEffect(int) {}
