// The test-only way into the play screen's menu: the one friend SettingPopupPlayarea lets in. A view of
// one menu, valid while the menu lives.
#pragma once

#include <cstddef>

#include "goals/setting_popup_playarea.h"

class SettingPopupPlayareaProbe {
 public:
  explicit SettingPopupPlayareaProbe(SettingPopupPlayarea& menu) : s_(menu) {}

  engine::Sprite* entryIcon(int i) const { return s_.icons_.at(static_cast<std::size_t>(i)).get(); }
  engine::Label* entryLabel(int i) const { return s_.labels_.at(static_cast<std::size_t>(i)).get(); }
  engine::Sprite* gear() const { return s_.gear_.get(); }
  engine::Sprite* dailyRewardsBadge() const { return s_.dailyBadge_.get(); }
  engine::Sprite* achievementsBadge() const { return s_.achievementBadge_.get(); }
  bool isBusy() const { return s_.isBusy(); }

 private:
  SettingPopupPlayarea& s_;
};
