// The test-only way into the play screen's menu: the one friend SettingPopupPlayarea lets in. A view of
// one menu, valid while the menu lives.
#pragma once

#include <cstddef>

#include "goals/setting_popup_playarea.h"

class SettingPopupPlayareaProbe {
 public:
  explicit SettingPopupPlayareaProbe(SettingPopupPlayarea& menu) : s_(menu) {}

  using Entry = SettingPopupPlayarea::Entry;

  engine::Sprite* entryIcon(Entry e) const { return s_.icons_.at(at(e)).get(); }
  engine::Label* entryLabel(Entry e) const { return s_.labels_.at(at(e)).get(); }
  engine::Sprite* gear() const { return s_.gear_.get(); }
  engine::Sprite* dailyRewardsBadge() const { return s_.dailyBadge_.get(); }
  engine::Sprite* achievementsBadge() const { return s_.achievementBadge_.get(); }
  bool isBusy() const { return s_.isBusy(); }

 private:
  static std::size_t at(Entry e) { return static_cast<std::size_t>(SettingPopupPlayarea::entryIndex(e)); }

  SettingPopupPlayarea& s_;
};
