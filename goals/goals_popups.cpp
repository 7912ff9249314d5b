/*
 * Ties four PlayareaPopup values to makers of the matching popup classes, so that code holding
 * just the enum value can have the right popup built.
 */
#include "goals/goals_popups.h"

#include "goals/comment_section.h"
#include "goals/contest_entry.h"
#include "goals/daily_mission_popup.h"
#include "goals/setting_popup_playarea.h"
#include "playscreen/playarea_popups.h"

void registerGoalPopups() {
  registerPlayareaPopup(PlayareaPopup::ContestEntry, playareaPopupMakerOf<ContestEntry>());
  registerPlayareaPopup(PlayareaPopup::CommentSection, playareaPopupMakerOf<CommentSection>());
  registerPlayareaPopup(PlayareaPopup::DailyMissionPopup, playareaPopupMakerOf<DailyMissionPopup>());
  registerPlayareaPopup(PlayareaPopup::SettingPopupPlayarea, playareaPopupMakerOf<SettingPopupPlayarea>());
}
