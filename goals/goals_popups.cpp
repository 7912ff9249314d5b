#include "goals/goals_popups.h"

#include "goals/comment_section.h"
#include "goals/contest_entry.h"
#include "goals/daily_mission_popup.h"
#include "playscreen/playarea_popups.h"

void registerGoalPopups() {
  PlayareaPopupMaker contestEntry;
  contestEntry.create = [] { return engine::Ref<engine::Node>(ContestEntry::create()); };
  registerPlayareaPopup(PlayareaPopup::ContestEntry, std::move(contestEntry));
  registerPlayareaPopup(PlayareaPopup::CommentSection,
                        PlayareaPopupMaker{[]() -> engine::Ref<engine::Node> { return CommentSection::create(); }, {}});
  registerPlayareaPopup(PlayareaPopup::DailyMissionPopup,
                        PlayareaPopupMaker{[]() -> engine::Ref<engine::Node> { return DailyMissionPopup::create(); }, {}});
}
