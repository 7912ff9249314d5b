#include "goals/goals_popups.h"

#include "playscreen/playarea_popups.h"

void registerGoalPopups() {}
