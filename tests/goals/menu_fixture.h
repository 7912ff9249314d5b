// A play-screen world for the menu and the screens it opens: the settings button's road into the
// menu, the screens found on the play screen, and the state that lights the badges.
#pragma once

#include <string>

#include "contest_fixture.h"
#include "engine/platform_ui.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "goals/achievement_popup.h"
#include "goals/rateus_popup.h"
#include "goals/setting_popup.h"
#include "goals/setting_popup_playarea.h"
#include "setting_popup_playarea_probe.h"
#include "state/achievements.h"

namespace menu_test {

class MenuTest : public contest_test::ContestTest {
 protected:
  void SetUp() override {
    ContestTest::SetUp();
    engine::clearPlatformUiRecords();
    // The pack's sheets, as the launch step loads them: hits and layout follow the pictures' sizes.
    engine::setSearchPaths({engine::defaultAssetFolder()});
    for (int i = 0; i < kSheetCount; ++i) {
      ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
          engine::strprintf("Parcelworks-%d.plist", i)));
    }
  }
  static constexpr int kSheetCount = 6;

  // The play screen built and its opening done, so its top panel takes taps.
  void build() {
    ASSERT_NE(buildPlayarea(), nullptr);
    advance(1);
  }

  // Taps the play screen's settings button and lets the menu's 0.2-s opening run.
  SettingPopupPlayarea* openMenu() {
    tap(picture("Tp_setting.png"));
    advance(0.25);
    return menu();
  }
  // Opens the menu and chooses the entry; the chosen screen is on the play screen 0.2 s later.
  void choose(SettingPopupPlayarea::Entry entry) {
    SettingPopupPlayarea* open = openMenu();
    ASSERT_NE(open, nullptr);
    tap(SettingPopupPlayareaProbe(*open).entryIcon(entry));
    advance(0.25);
  }

  SettingPopupPlayarea* menu() const { return childOfPlayarea<SettingPopupPlayarea>(); }
  AchievementPopup* achievements() const { return childOfPlayarea<AchievementPopup>(); }
  SettingPopup* settings() const { return childOfPlayarea<SettingPopup>(); }
  RateusPopup* rateus() const { return childOfPlayarea<RateusPopup>(); }

  // Achievement k at this progress, claimed or not.
  static void setAchievement(int k, float percent, bool claimed) {
    addAchivementProgress(k, percent);
    engine::store().setBool(engine::strprintf("AchievementClaim%d", k), claimed);
    engine::store().flush();
  }
  static bool isClaimFlagSet(int k) { return engine::store().getBool(engine::strprintf("AchievementClaim%d", k)); }

  static std::vector<std::string> urls() { return engine::recordedUrls(); }
};

}  // namespace menu_test
