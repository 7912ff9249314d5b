// Production floors: the floor list, production cycles, staff figures and the floor's labels.
#include "playscreen/playarea.h"

void Playarea::ScrollPlayareaCreate() {}
void Playarea::UpdateTimer(int) {}
void Playarea::GiftPackAniStart(int) {}
void Playarea::TapToStartPressed(engine::Widget*, TouchType) {}
void Playarea::AutoCollectCallBack(int) {}
void Playarea::ManagerShow(int, int) {}
void Playarea::WorkerShow(int, int) {}
void Playarea::AdvisorShow(int) {}
void Playarea::AdvisorMovement(int) {}
void Playarea::ProfitMultiPly(int, int, bool) {}
