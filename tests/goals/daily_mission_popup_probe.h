// The test-only way into the daily mission: the one friend DailyMissionPopup lets in. A view of one popup,
// valid while the popup lives.
#pragma once

#include "goals/daily_mission_popup.h"

class DailyMissionPopupProbe {
 public:
  explicit DailyMissionPopupProbe(DailyMissionPopup& popup) : s_(popup) {}

  engine::Sprite* claimButton() const { return s_.claim_.get(); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Label* numberLabel() const { return s_.number_.get(); }
  engine::Label* textLabel() const { return s_.text_.get(); }
  engine::Label* prizeLabel() const { return s_.prizeLabel_.get(); }
  engine::ProgressTimer* bar() const { return s_.bar_.get(); }

 private:
  DailyMissionPopup& s_;
};
