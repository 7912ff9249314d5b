// The play-screen menu: opened by the settings button, its badges, its entries and the gear.
#include <gtest/gtest.h>

#include "achievement_popup_probe.h"
#include "goals/daily_bonus_popup.h"
#include "menu_fixture.h"
#include "state/daily_bonus.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"

namespace menu_test {
namespace {

using Entry = SettingPopupPlayarea::Entry;

// Opens the play-screen menu by a real tap on the settings button and reads its private nodes
// through SettingPopupPlayareaProbe. Each test arranges its state, calls build(), opens the menu
// and then steps the clock to just before and just after a timed change. The badge tests differ in
// when they change the saved state: before the opening, or while the menu is open. Most waits come
// from the menu's 0.2 s opening and closing, so 0.25 s is enough to be past either.
class PlayMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    freshInstallPastWalkThrough();
  }
  // Looks the menu up at each call, so it follows a reopened menu, but it dereferences menu()
  // unchecked: call it only while a menu is on the play screen.
  SettingPopupPlayareaProbe menuProbe() const { return SettingPopupPlayareaProbe(*menu()); }
};

TEST_F(PlayMenuTest, TheSettingsButtonOpensTheMenuAsAPopup) {
  build();
  // Cleared after build(), so the single sendScreen counted below can come only from opening the
  // menu.
  bridge::clearJavaCalls();
  tap(picture("Tp_setting.png"));
  SettingPopupPlayarea* open = menu();
  ASSERT_NE(open, nullptr);
  const SettingPopupPlayareaProbe probe(*open);
  EXPECT_EQ(open->getTag(), TAGPopup);
  EXPECT_EQ(open->getLocalZOrder(), 1001);
  EXPECT_EQ(javaCallCount("sendScreen"), 1);
  EXPECT_NE(std::find(bridge::javaCalls().begin(), bridge::javaCalls().end(),
                      bridge::JavaCall{"sendScreen", {"Hollowmere : SettingPopupPlayarea"}}),
            bridge::javaCalls().end());
  EXPECT_EQ(logCount("SettingPopupPlayarea is not available yet"), 0);
  EXPECT_EQ(probe.entryIcon(Entry::DailyRewards)->pictureName(), "SPP_Icon0.png");
  EXPECT_EQ(probe.entryIcon(Entry::Achievements)->pictureName(), "SPP_Icon1.png");
  EXPECT_EQ(probe.entryIcon(Entry::RateUs)->pictureName(), "SPP_Icon2.png");
  EXPECT_EQ(probe.entryIcon(Entry::Setting)->pictureName(), "SPP_Icon3.png");
  EXPECT_EQ(probe.entryLabel(Entry::DailyRewards)->getString(), "Daily Rewards");
  EXPECT_EQ(probe.entryLabel(Entry::Setting)->getString(), "Setting");
}

TEST_F(PlayMenuTest, TapsDuringTheOpeningAreIgnored) {
  build();
  tap(picture("Tp_setting.png"));
  // The opening takes 0.2 s, so the gear tap that follows lands inside it. Had that tap counted,
  // the menu would be gone after the 0.5 s wait.
  ASSERT_TRUE(menuProbe().isBusy());
  tap(menuProbe().gear());
  advance(0.5);
  ASSERT_NE(menu(), nullptr);
  // The same tap on an idle menu does close it, which shows that the first one was ignored and did
  // not simply miss the gear.
  tap(menuProbe().gear());
  advance(0.25);
  EXPECT_EQ(menu(), nullptr);
}

// One menu entry and the className() of the screen it has to open.
struct EntryCase {
  const char* name;
  Entry entry;
  const char* opens;
};

class MenuEntryTest : public PlayMenuTest, public testing::WithParamInterface<EntryCase> {};

// The chosen screen replaces the menu 0.2 s after the tap, on the play screen at 1001 with TAGPopup.
TEST_P(MenuEntryTest, OpensItsScreenInTheMenusPlace) {
  build();
  SettingPopupPlayarea* open = openMenu();
  ASSERT_NE(open, nullptr);
  tap(SettingPopupPlayareaProbe(*open).entryIcon(GetParam().entry));
  // At 0.15 s the menu must still be there; the next 0.1 s brings the total to 0.25 s, past the
  // 0.2 s hand-over.
  advance(0.15);
  ASSERT_NE(menu(), nullptr);
  advance(0.1);
  EXPECT_EQ(menu(), nullptr);
  std::vector<engine::Node*> popups = childrenTagged(TAGPopup);
  // Exactly one tagged popup proves both halves of the exchange: the menu has left and one screen
  // has come.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->className(), GetParam().opens);
  EXPECT_EQ(popups[0]->getLocalZOrder(), 1001);
  // Not moved with the menu.
  EXPECT_EQ(popups[0]->getPositionX(), 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, MenuEntryTest,
                         testing::Values(EntryCase{"DailyRewards", Entry::DailyRewards, "DailyBonusPopup"},
                                         EntryCase{"Achievements", Entry::Achievements, "AchievementPopup"},
                                         EntryCase{"RateUs", Entry::RateUs, "RateusPopup"},
                                         EntryCase{"Setting", Entry::Setting, "SettingPopup"}),
                         testing_support::rowName);

TEST_F(PlayMenuTest, TheLabelOpensItsEntryToo) {
  build();
  // The label is a tap target of its own beside the icon, so it gets its own check.
  tap(SettingPopupPlayareaProbe(*openMenu()).entryLabel(Entry::Setting));
  advance(0.25);
  EXPECT_NE(settings(), nullptr);
}

TEST_F(PlayMenuTest, TheGearOnlyClosesAndATapElsewhereLeavesTheMenuOpen) {
  build();
  SettingPopupPlayarea* open = openMenu();
  engine::TouchDriver::tap({600, 200});
  advance(1);
  // Compares pointers: the menu must be the same object, not one closed and opened again during
  // the second.
  ASSERT_EQ(menu(), open);
  tap(SettingPopupPlayareaProbe(*open).gear());
  advance(0.25);
  EXPECT_EQ(menu(), nullptr);
  // Unlike an entry, the gear puts no other popup in the menu's place.
  EXPECT_TRUE(childrenTagged(TAGPopup).empty());
}

// The play screen moves the menu left on the larger windows; its dimming stays centred on the window.
TEST_F(PlayMenuTest, OnTheLargerWindowsTheMenuMovesLeft) {
  build();
  // Set after the play screen is built and before the tap, so the shift has to be read when the
  // menu opens.
  IpadDifference = 107;
  tap(picture("Tp_setting.png"));
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->getPositionX(), -107);
}

// The badge needs full progress and an unclaimed reward: 100 unclaimed lights it, 99.99 does not,
// and 100 already claimed does not.
struct BadgeCase {
  const char* name;
  float progress;
  bool claimed;
  bool badge;
};

class AchievementBadgeTest : public PlayMenuTest, public testing::WithParamInterface<BadgeCase> {};

TEST_P(AchievementBadgeTest, ShowsFromTheFirstFrameWhenARewardWaits) {
  // Saved before the menu exists, because the badge has to be right as soon as the menu opens.
  setAchievement(5, GetParam().progress, GetParam().claimed);
  build();
  // No time is advanced after this tap; a badge that waited for the first three-second check would
  // fail here.
  tap(picture("Tp_setting.png"));
  EXPECT_EQ(menuProbe().achievementsBadge()->isVisible(), GetParam().badge);
}

INSTANTIATE_TEST_SUITE_P(Badges, AchievementBadgeTest,
                         testing::Values(BadgeCase{"Complete", 100, false, true},
                                         BadgeCase{"JustShort", 99.99f, false, false},
                                         BadgeCase{"Claimed", 100, true, false}),
                         testing_support::rowName);

TEST_F(PlayMenuTest, TheBadgesAreCheckedAgainEveryThreeSeconds) {
  build();
  tap(picture("Tp_setting.png"));
  ASSERT_FALSE(menuProbe().achievementsBadge()->isVisible());
  // Completed while the menu is open, so the check made at opening has already missed it. The
  // badge must still be dark at 2.95 s and lit at 3.05 s.
  setAchievement(9, 100, false);
  advance(2.95);
  EXPECT_FALSE(menuProbe().achievementsBadge()->isVisible());
  advance(0.1);
  EXPECT_TRUE(menuProbe().achievementsBadge()->isVisible());
}

// After a claim in the achievements popup, the next menu has no badge.
TEST_F(PlayMenuTest, AClaimClearsTheBadgeAtTheNextOpening) {
  setAchievement(5, 100, false);
  build();
  choose(Entry::Achievements);
  ASSERT_NE(achievements(), nullptr);
  // Calls the claim handler directly with an Ended touch for achievement 5, in place of a tap on
  // its button.
  achievements()->PurchaseButtonPressed(AchievementPopupProbe(*achievements()).claimButton(5),
                                        engine::Widget::TouchEventType::Ended);
  advance(0.5);
  tap(AchievementPopupProbe(*achievements()).closeButton());
  advance(0.5);
  // The popup has to be gone before the settings button is tapped again for a new menu.
  ASSERT_EQ(achievements(), nullptr);
  tap(picture("Tp_setting.png"));
  EXPECT_FALSE(menuProbe().achievementsBadge()->isVisible());
}

// The two flags choose which daily-bonus steps run before the menu opens; badge is the visibility
// expected then.
struct DayCase {
  const char* name;
  bool countedToday;
  bool collectedToday;
  bool badge;
};

class DailyBadgeTest : public PlayMenuTest, public testing::WithParamInterface<DayCase> {};

// Today's box lights the badge, also before the bonus has counted the new day.
TEST_P(DailyBadgeTest, ShowsWhileTodaysBoxWaits) {
  if (GetParam().countedToday) {
    // The day is counted before anything is collected; on this fresh install the call returns 1.
    ASSERT_EQ(StartDailyBonusDay(), 1);
  }
  if (GetParam().collectedToday) {
    ASSERT_TRUE(CollectDailyBonus(0, CurrencyKind::Diamonds, 30));
  }
  build();
  tap(picture("Tp_setting.png"));
  EXPECT_EQ(menuProbe().dailyRewardsBadge()->isVisible(), GetParam().badge);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyBadgeTest,
                         testing::Values(DayCase{"NotCountedYet", false, false, true},
                                         DayCase{"TodaysBoxWaiting", true, false, true},
                                         DayCase{"TodaysBoxCollected", true, true, false}),
                         testing_support::rowName);

// Collected in the daily bonus opened from the menu: the next menu has no badge.
TEST_F(PlayMenuTest, CollectingTodaysBoxClearsTheDailyBadge) {
  build();
  choose(Entry::DailyRewards);
  ASSERT_NE(childOfPlayarea<DailyBonusPopup>(), nullptr);
  // Collects through the state function, not through the popup's buttons, and then takes the popup
  // down by hand. The test does not start the day itself, as DailyBadgeTest does.
  ASSERT_TRUE(CollectDailyBonus(0, CurrencyKind::Diamonds, 30));
  childOfPlayarea<DailyBonusPopup>()->removeFromParent();
  stepFrames(1);
  tap(picture("Tp_setting.png"));
  EXPECT_FALSE(menuProbe().dailyRewardsBadge()->isVisible());
}

}  // namespace
}  // namespace menu_test
