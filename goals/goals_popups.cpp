#include "goals/goals_popups.h"

#include "goals/comment_section.h"
#include "goals/contest_entry.h"
#include "goals/daily_mission_popup.h"
#include "goals/setting_popup_playarea.h"
#include "playscreen/playarea_popups.h"

namespace {

template <typename T>
PlayareaPopupMaker makerOf() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return T::create(); };
  return maker;
}

}  // namespace

void registerGoalPopups() {
  registerPlayareaPopup(PlayareaPopup::ContestEntry, makerOf<ContestEntry>());
  registerPlayareaPopup(PlayareaPopup::CommentSection, makerOf<CommentSection>());
  registerPlayareaPopup(PlayareaPopup::DailyMissionPopup, makerOf<DailyMissionPopup>());
  registerPlayareaPopup(PlayareaPopup::SettingPopupPlayarea, makerOf<SettingPopupPlayarea>());
}
