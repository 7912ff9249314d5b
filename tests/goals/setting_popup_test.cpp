// The settings panel and the rate-us popup: the sound switches, the web pages, sign-in and the
// leaderboard, the road to rate-us, and the rate-us popup's timings.
#include <gtest/gtest.h>

#include <optional>

#include "bridge/entry_points.h"
#include "bridge/web_pages.h"
#include "engine/audio.h"
#include "menu_fixture.h"
#include "rateus_popup_probe.h"
#include "setting_popup_probe.h"
#include "state/globals.h"
#include "support/row_name.h"

namespace menu_test {
namespace {

// Reaches the settings panel and the rate-us popup through the play-screen menu, taps their
// controls and checks the recorded Java calls, opened addresses, volumes and node states. open()
// and openRateus() bring a screen up and clear the Java calls at a chosen moment, so later
// comparisons see just the calls of interest. Sign-in, the switches and the leaderboard ids are
// globals: a test sets them before opening when the panel must be built from them, or after
// opening to show that they are read at the tap. Delays are checked from both sides, just before
// and just after they run out.
class SettingsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    freshInstallPastWalkThrough();
    // A global that outlives a test, so it is reset here and again in TearDown(); a signed-in test
    // must not change the next one.
    isSignIn = false;
    // As the launch step leaves it.
    LeaderboardId.assign(7, "");
  }
  void TearDown() override {
    isSignIn = false;
    MenuTest::TearDown();
  }
  // Goes the player's way, through the menu's Setting entry. The result is null if the panel did
  // not open.
  SettingPopup* open() {
    build();
    choose(SettingPopupPlayarea::Entry::Setting);
    // Drops the calls made by building and opening, so a test can compare the whole list with what
    // its own taps cause.
    bridge::clearJavaCalls();
    return settings();
  }
  // Makes an owned string, so it can be compared with the recorded addresses.
  static std::string address(bridge::WebPage page) { return std::string(bridge::webPageAddress(page)); }
};

TEST_F(SettingsTest, LetsTouchesThroughAndReportsItsView) {
  build();
  bridge::clearJavaCalls();
  choose(SettingPopupPlayarea::Entry::Setting);
  ASSERT_NE(settings(), nullptr);
  // The settings panel lets touches pass, while the rate-us popup swallows them.
  EXPECT_FALSE(settings()->touchListener()->isSwallowTouches());
  // The screen report is third from the end, so two more Java calls follow it. With fewer than
  // three calls the unsigned subtraction wraps and at() throws.
  EXPECT_EQ(bridge::javaCalls().at(bridge::javaCalls().size() - 3),
            (bridge::JavaCall{"sendScreen", {"Hollowmere : SettingPopup"}}));
  const SettingPopupProbe probe(*settings());
  EXPECT_EQ(probe.signInLabel()->getString(), "SIGN IN");
  EXPECT_TRUE(probe.privacyLink()->isUnderlined());
  EXPECT_TRUE(probe.termsLink()->isUnderlined());
}

// The switch to tap, the one that must not change with it, and the near-silent volume expected
// when it is off.
struct SwitchCase {
  const char* name;
  SettingPopup::Switch which;
  SettingPopup::Switch other;
  float offVolume;
};

class SwitchTest : public SettingsTest, public testing::WithParamInterface<SwitchCase> {};

// Off is near silence, not 0; on is full volume. Nothing is saved: a new start has both on.
TEST_P(SwitchTest, TurnsOffAndOnAgain) {
  const SwitchCase& c = GetParam();
  // Reads the volume afresh at each call, from the music or the effects channel as the row says.
  const auto volume = [&] {
    return c.which == SettingPopup::Switch::Music ? engine::audio().musicVolume()
                                                  : engine::audio().effectsVolume();
  };
  // The global flag behind the switch: 0 when off, 1 when on.
  const auto allowed = [&] { return c.which == SettingPopup::Switch::Music ? music : effects; };
  SettingPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const SettingPopupProbe probe(*popup);
  EXPECT_EQ(probe.switchTrack(c.which)->pictureName(), "SSP_SmallOvelON.png");
  tap(probe.switchTrack(c.which));
  // The float comparison is relative, so a volume of exactly 0 would fail against 1e-8 or 1e-6.
  EXPECT_FLOAT_EQ(volume(), c.offVolume);
  EXPECT_EQ(allowed(), 0);
  EXPECT_EQ(probe.switchTrack(c.which)->pictureName(), "SSP_SmallOvelOFF.png");
  EXPECT_EQ(probe.switchKnob(c.which)->getPosition(), engine::Vec2(35, 26));
  // The knob names the state a tap would bring: "ON" while the switch is off, "OFF" while it is
  // on. The On and Off labels show the present state.
  EXPECT_EQ(probe.switchKnobLabel(c.which)->getString(), "ON");
  EXPECT_FALSE(probe.switchOnLabel(c.which)->isVisible());
  EXPECT_TRUE(probe.switchOffLabel(c.which)->isVisible());
  // The other switch is untouched.
  EXPECT_EQ(probe.switchTrack(c.other)->pictureName(), "SSP_SmallOvelON.png");
  // A second tap while the tap effect runs is ignored.
  tap(probe.switchTrack(c.which));
  // Still 0: had the second tap been taken, the flag would be back at 1.
  EXPECT_EQ(allowed(), 0);
  // Lets the tap effect end, so the next tap is accepted and turns the switch on again.
  advance(0.45);
  tap(probe.switchTrack(c.which));
  EXPECT_FLOAT_EQ(volume(), 1);
  EXPECT_EQ(allowed(), 1);
  EXPECT_EQ(probe.switchKnob(c.which)->getPosition(), engine::Vec2(116, 26));
  EXPECT_EQ(probe.switchKnobLabel(c.which)->getString(), "OFF");
  EXPECT_TRUE(probe.switchOnLabel(c.which)->isVisible());
  // The tapped switch's flag is 1 by now, so a saved value would read 1 here; 0 shows that it was
  // not written to the store.
  EXPECT_EQ(engine::store().getInteger("music"), 0);
  EXPECT_EQ(engine::store().getInteger("effects"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    testing::Values(SwitchCase{"Music", SettingPopup::Switch::Music, SettingPopup::Switch::Sound, 1e-8f},
                    SwitchCase{"Sound", SettingPopup::Switch::Sound, SettingPopup::Switch::Music, 1e-6f}),
    testing_support::rowName);

TEST_F(SettingsTest, ASwitchOffAtOpeningIsBuiltOff) {
  // Set before open(), because this test is about the look the panel gives the switch when it is
  // built.
  music = 0;
  SettingPopup* popup = open();
  const SettingPopupProbe probe(*popup);
  EXPECT_EQ(probe.switchTrack(SettingPopup::Switch::Music)->pictureName(), "SSP_SmallOvelOFF.png");
  // A switch built off has its knob at y 27; one turned off by a tap has it at y 26.
  EXPECT_EQ(probe.switchKnob(SettingPopup::Switch::Music)->getPosition(), engine::Vec2(35, 27));
  EXPECT_EQ(probe.switchTrack(SettingPopup::Switch::Sound)->pictureName(), "SSP_SmallOvelON.png");
}

// A control, the page it must open and the wait between tap and page; a delay of 0 means the page
// opens with the tap itself.
struct PageCase {
  const char* name;
  // 0 more apps, 1 privacy policy, 2 terms of service.
  int control;
  bridge::WebPage page;
  double delaySeconds;
};

class PageTest : public SettingsTest, public testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, OpensItsPageAfterItsDelayAndStays) {
  SettingPopup* popup = open();
  const SettingPopupProbe probe(*popup);
  // The casts give the branches one common type, since the button is a Sprite and the links are
  // Labels.
  engine::Node* control =
      GetParam().control == 0   ? static_cast<engine::Node*>(probe.bigButton(SettingPopup::BigButton::MoreApps))
      : GetParam().control == 1 ? static_cast<engine::Node*>(probe.privacyLink())
                                : static_cast<engine::Node*>(probe.termsLink());
  tap(control);
  // For a delay of 0.4 s nothing may open by 0.35 s, and the page must be open by 0.45 s. With no
  // delay this block is skipped and the address must be there straight after the tap.
  if (GetParam().delaySeconds > 0) {
    EXPECT_TRUE(urls().empty());
    advance(GetParam().delaySeconds - 0.05);
    EXPECT_TRUE(urls().empty());
    advance(0.1);
  }
  EXPECT_EQ(urls(), std::vector<std::string>{address(GetParam().page)});
  EXPECT_TRUE(address(GetParam().page).starts_with("https://"));
  advance(1);
  // Opening a page must leave the same panel object in place a second later.
  EXPECT_EQ(settings(), popup);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTest,
                         testing::Values(PageCase{"MoreApps", 0, bridge::WebPage::MakerStorePage, 0},
                                         PageCase{"PrivacyPolicy", 1, bridge::WebPage::PrivacyPolicy, 0.4},
                                         PageCase{"TermsOfService", 2, bridge::WebPage::TermsOfUse, 0.4}),
                         testing_support::rowName);

TEST_F(SettingsTest, SignInWhenSignedOut) {
  SettingPopup* popup = open();
  const SettingPopupProbe probe(*popup);
  tap(probe.bigButton(SettingPopup::BigButton::SignIn));
  // Compares the whole list, so any further Java call made by the tap would fail the test too.
  EXPECT_EQ(bridge::javaCalls(), (std::vector<bridge::JavaCall>{{"signin", {}}}));
}

// Start-up fills the leaderboard list with empty ids: the game service is not called with one.
TEST_F(SettingsTest, SignedInWithAnEmptyLeaderboardIdSkipsTheGameService) {
  // Set before open(), since the button's label is chosen when the panel is built.
  isSignIn = true;
  SettingPopup* popup = open();
  const SettingPopupProbe probe(*popup);
  // The list does have entries, so the skip has to depend on the first id and not on the size of
  // the list.
  ASSERT_FALSE(LeaderboardId.empty());
  ASSERT_EQ(LeaderboardId.front(), "");
  EXPECT_EQ(probe.signInLabel()->getString(), "SIGN OUT");
  tap(probe.bigButton(SettingPopup::BigButton::SignIn));
  EXPECT_EQ(javaCallCount("submitScore"), 0);
  EXPECT_EQ(javaCallCount("showLeaderboard"), 0);
  EXPECT_EQ(javaCallCount("signin"), 0);
  EXPECT_EQ(logCount("goals: no leaderboard id; score and leaderboard skipped"), 1);
}

TEST_F(SettingsTest, SignedInSubmitsZeroAndShowsTheFirstLeaderboard) {
  isSignIn = true;
  SettingPopup* popup = open();
  const SettingPopupProbe probe(*popup);
  // Changed after the panel is open, so the id must be read at the tap and not kept from the
  // opening.
  LeaderboardId.front() = "CgkI-board";
  tap(probe.bigButton(SettingPopup::BigButton::SignIn));
  // The order counts: the score 0 is submitted first, then the board with the same id is shown.
  EXPECT_EQ(bridge::javaCalls(), (std::vector<bridge::JavaCall>{{"submitScore", {"CgkI-board", "0"}},
                                                                {"showLeaderboard", {"CgkI-board"}}}));
  // The label keeps what it said at opening.
  bridge::SignOutSuccessfully();
  // One frame runs before the flag is checked; after it the player is signed out, yet the open
  // panel still says "SIGN OUT".
  stepFrames(1);
  ASSERT_FALSE(isSignIn);
  EXPECT_EQ(probe.signInLabel()->getString(), "SIGN OUT");
}

TEST_F(SettingsTest, RateUsReplacesTheSettingsWithTheRateUsPopup) {
  SettingPopup* popup = open();
  const SettingPopupProbe probe(*popup);
  tap(probe.bigButton(SettingPopup::BigButton::RateUs));
  advance(0.35);
  // At 0.35 s the settings are still up and rate-us has not come; by 0.45 s they have changed
  // places.
  EXPECT_EQ(settings(), popup);
  EXPECT_EQ(rateus(), nullptr);
  advance(0.1);
  EXPECT_EQ(settings(), nullptr);
  ASSERT_NE(rateus(), nullptr);
  EXPECT_EQ(rateus()->getTag(), TAGPopup);
  EXPECT_EQ(rateus()->getLocalZOrder(), 1001);
}

TEST_F(SettingsTest, TheCloseButtonRemovesThePopupAfterItsWait) {
  SettingPopup* popup = open();
  const SettingPopupProbe probe(*popup);
  tap(probe.closeButton());
  // The wait is checked from both sides: still there at 0.35 s, gone by 0.45 s.
  advance(0.35);
  EXPECT_EQ(settings(), popup);
  advance(0.1);
  EXPECT_EQ(settings(), nullptr);
}

class RateusTest : public SettingsTest {
 protected:
  // Takes the menu's own Rate Us entry, not the button in the settings panel.
  RateusPopup* openRateus() {
    build();
    SettingPopupPlayarea* open = openMenu();
    tap(SettingPopupPlayareaProbe(*open).entryIcon(SettingPopupPlayarea::Entry::RateUs));
    // Cleared between the tap and the 0.25 s wait: the menu's calls are dropped, but the report
    // the popup sends when it appears is kept.
    bridge::clearJavaCalls();
    advance(0.25);
    return rateus();
  }
};

// Taps are ignored for the first 1.6 s; "Rate Us" opens the store page 1 s after the tap, stays open,
// and takes no tap until the page has opened.
TEST_F(RateusTest, RateUsOpensTheStorePageASecondLater) {
  RateusPopup* popup = openRateus();
  ASSERT_NE(popup, nullptr);
  const RateusPopupProbe probe(*popup);
  EXPECT_EQ(javaCallCount("sendScreen"), 1);
  EXPECT_EQ(bridge::javaCalls().front(), (bridge::JavaCall{"sendScreen", {"Hollowmere : RateusPopup"}}));
  EXPECT_TRUE(popup->touchListener()->isSwallowTouches());
  // The popup appeared about 0.05 s before openRateus() returned, so this tap comes at about 1.3
  // s, inside the 1.6 s. If it counted, the page would open at 2.3 s; at 2.5 s there is still
  // none.
  advance(1.25);
  tap(probe.rateButton());
  advance(1.2);
  EXPECT_TRUE(urls().empty());
  advance(0.2);
  // Taken at about 2.7 s, so the page is due at 3.7 s: nothing at 3.65 s, one address at 3.75 s.
  tap(probe.rateButton());
  advance(0.95);
  EXPECT_TRUE(urls().empty());
  // Tapped while the page is still pending. If it counted, a second address would be recorded at
  // about 4.65 s, yet at 4.8 s there is still one.
  tap(probe.rateButton());
  advance(0.1);
  const std::string store(bridge::webPageAddress(bridge::WebPage::AppStorePage));
  EXPECT_EQ(urls(), std::vector<std::string>{store});
  advance(1.05);
  EXPECT_EQ(urls(), std::vector<std::string>{store});
  // With the page opened the button works again, and a second wait of a second records the address
  // once more.
  tap(probe.rateButton());
  advance(1.05);
  EXPECT_EQ(urls(), (std::vector<std::string>{store, store}));
  EXPECT_EQ(rateus(), popup);
  for (int i = 0; i < RateusPopup::kStarCount; ++i) EXPECT_EQ(probe.filledStar(i)->pictureName(), "RateUsPopup_FillStar.png");
}

// The parameter names the way out, "NotNow" or "Close", and also serves as the test's name.
class RateusCloseTest : public RateusTest, public testing::WithParamInterface<const char*> {};

TEST_P(RateusCloseTest, ClosesATenthOfASecondAfterTheTap) {
  RateusPopup* popup = openRateus();
  const RateusPopupProbe probe(*popup);
  // Together with the 0.05 s left over from openRateus() this is about 1.65 s, just past the time
  // in which taps are ignored.
  advance(1.6);
  // The string_view compares the text; two const char pointers would be compared by address.
  tap(std::string_view(GetParam()) == "NotNow" ? probe.notNowButton() : probe.closeButton());
  EXPECT_EQ(rateus(), popup);
  advance(0.1);
  EXPECT_EQ(rateus(), nullptr);
  EXPECT_TRUE(urls().empty());
}

// The rows are plain strings, so the name is the row itself; GoogleTest allows only letters,
// digits and underscores in it.
INSTANTIATE_TEST_SUITE_P(Ways, RateusCloseTest, testing::Values("NotNow", "Close"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// The way to a screen and the className() of the popup that must still be open after the Back key.
struct BackCase {
  const char* name;
  // None for the menu itself, else the menu entry that opens the screen.
  std::optional<SettingPopupPlayarea::Entry> entry;
  const char* screen;
};

class BackKeyTest : public SettingsTest, public testing::WithParamInterface<BackCase> {};

// The Back key, once its listener is on (1 s after opening), leaves every one of these screens open.
TEST_P(BackKeyTest, TheBackKeyDoesNothing) {
  build();
  if (GetParam().entry) {
    choose(*GetParam().entry);
  } else {
    openMenu();
  }
  // Waits past the 1 s after which the listener is on; an earlier press would pass without testing
  // anything.
  advance(1.1);
  engine::TouchDriver::pressBack();
  // Leaves time for a delayed close to show, as the settings panel's close button takes about 0.4
  // s.
  advance(0.5);
  const std::vector<engine::Node*> popups = childrenTagged(TAGPopup);
  // One popup of the same class means that the key neither closed the screen nor opened another
  // over it.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->className(), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         testing::Values(BackCase{"Menu", std::nullopt, "SettingPopupPlayarea"},
                                         BackCase{"Achievements", SettingPopupPlayarea::Entry::Achievements, "AchievementPopup"},
                                         BackCase{"Settings", SettingPopupPlayarea::Entry::Setting, "SettingPopup"},
                                         BackCase{"RateUs", SettingPopupPlayarea::Entry::RateUs, "RateusPopup"}),
                         testing_support::rowName);

}  // namespace
}  // namespace menu_test
