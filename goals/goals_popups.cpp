#include "goals/goals_popups.h"

#include "goals/contest_entry.h"
#include "playscreen/playarea_popups.h"

void registerGoalPopups() {
  PlayareaPopupMaker contestEntry;
  contestEntry.create = [] { return engine::Ref<engine::Node>(ContestEntry::create()); };
  registerPlayareaPopup(PlayareaPopup::ContestEntry, std::move(contestEntry));
}
