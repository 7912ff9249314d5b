#include "goals/goals_popups.h"

#include "goals/contest_entry.h"
#include "goals/setting_popup_playarea.h"
#include "playscreen/playarea_popups.h"

void registerGoalPopups() {
  PlayareaPopupMaker contestEntry;
  contestEntry.create = [] { return engine::Ref<engine::Node>(ContestEntry::create()); };
  registerPlayareaPopup(PlayareaPopup::ContestEntry, std::move(contestEntry));

  PlayareaPopupMaker menu;
  menu.create = [] { return engine::Ref<engine::Node>(SettingPopupPlayarea::create()); };
  registerPlayareaPopup(PlayareaPopup::SettingPopupPlayarea, std::move(menu));
}
