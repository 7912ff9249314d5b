// The play screen's build, its popup protocol and the per-frame welcome-back trigger.
#include "playarea_fixture.h"

#include <array>

#include "engine/text.h"
#include "support/row_name.h"
#include "ui/screen_parts.h"

namespace playarea_test {
namespace {

// Indexed by thumb number: entry k is the popup that thumb k opens. BottomThumbTest takes both its
// expected class names and its row names from here, so the order has to follow the thumbs. Entry
// 3, the shop, is the reason the diamond tests call expectSelected(3).
constexpr std::array<PlayareaPopup, 6> kPanelScreens{PlayareaPopup::FactoriesInfo,  PlayareaPopup::M3Popup,
                                                     PlayareaPopup::MilestonePopup, PlayareaPopup::BDP_Shop,
                                                     PlayareaPopup::ContestEntry,   PlayareaPopup::Profile};

class ShellTest : public PlayareaTest {
 protected:
  // This override replaces the fixture's own SetUp, so the base has to be called explicitly, and
  // it runs before the save is put into its fresh state.
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstall();
  }

  // Builds with every popup the play screen can open registered as a stand-in.
  Playarea* buildWithAllPopups() {
    // The range includes both ends and relies on the enum values running without gaps from 0 to
    // WelcomeBack. A popup added after WelcomeBack would stay unregistered here and a tap on it
    // would open nothing.
    for (int kind = 0; kind <= static_cast<int>(PlayareaPopup::WelcomeBack); ++kind) {
      registerFake(static_cast<PlayareaPopup>(kind));
    }
    return buildPlayarea();
  }

  // No range check: k has to lie in 0 to kBottomThumbCount - 1, and a negative k would turn into a
  // huge index through the cast.
  engine::Sprite& thumb(int k) const { return *probe().bottom().thumbs[static_cast<std::size_t>(k)]; }

  // Lets the 0.1 s / 0.3 s tap locks run out.
  static void waitTapLock() { advance(0.5); }

  // Idle is read from three things together: opacity 255, the plain picture and a parked marker.
  // Picture names count from 1 while thumbs count from 0, so thumb 0 shows BP_Thumb_1.png.
  void expectIdle() const {
    for (int k = 0; k < Playarea::kBottomThumbCount; ++k) {
      EXPECT_EQ(thumb(k).getOpacity(), 255) << "thumb " << k;
      EXPECT_EQ(thumb(k).pictureName(), engine::strprintf("BP_Thumb_%d.png", k + 1)) << "thumb " << k;
    }
    EXPECT_EQ(probe().bottom().selectionMarker->getPosition(), screen_parts::kParked);
  }

  // A selected thumb differs from the others by a single step of opacity, 254 against 255. Going
  // through all the thumbs also proves that an earlier selection was undone, since two thumbs at
  // 254 would fail.
  void expectSelected(int k) const {
    for (int other = 0; other < Playarea::kBottomThumbCount; ++other) {
      EXPECT_EQ(thumb(other).getOpacity(), other == k ? 254 : 255) << "thumb " << other;
    }
    EXPECT_EQ(thumb(k).pictureName(), engine::strprintf("BP_ThumbSelected_%d.png", k + 1));
    EXPECT_EQ(probe().bottom().selectionMarker->getPosition(), thumb(k).getPosition());
  }
};

TEST_F(ShellTest, BuildsOnAFreshInstall) {
  constexpr std::array kMinuteBoosters{BoosterKind::SpeedUp, BoosterKind::Discount, BoosterKind::Doubling,
                                       BoosterKind::TimeTravel};
  // Switched on before the build, so that finding them off afterwards shows the build cleared
  // them.
  for (const BoosterKind k : kMinuteBoosters) setTemporaryBooster(k, true);
  Playarea* screen = buildPlayarea();
  // Stops the test here on a failed build, because the lines below dereference the pointer.
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->className(), "Playarea");
  EXPECT_EQ(whichFactory, 0);
  EXPECT_TRUE(engine::store().getBool("TrollyMovement"));
  for (const BoosterKind k : kMinuteBoosters) {
    EXPECT_FALSE(getTemporaryBooster(k)) << "booster " << boosterIndex(k);
  }
  EXPECT_EQ(engine::audio().currentMusic(), "playarea music.mp3");
  EXPECT_EQ(PlayareaProbe(*screen).itemNames()[9], "Bullet Train");
  EXPECT_FALSE(PlayareaProbe(*screen).hasOpenPopup());
  expectIdle();
  EXPECT_EQ(screen->getScaleX(), 1.0f);
}

TEST_F(ShellTest, TabletWindowScalesTheScreenAndShiftsTheMenu) {
  // Both globals are set before the build, which takes the 0.75 scale from them. The menu is then
  // expected at minus IpadDifference: 107 gives x = -107.
  isIpad = true;
  IpadDifference = 107;
  buildWithAllPopups();
  EXPECT_EQ(playarea_->getScaleX(), 0.75f);
  tapNode(*probe().top().settingsButton);
  const std::vector<engine::Node*> menu = childrenTagged(TAGPopup);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0]->className(), "SettingPopupPlayarea");
  EXPECT_EQ(menu[0]->getPositionX(), -107.0f);
}

TEST_F(ShellTest, TheLastTouchIsKeptInTheScreensOwnCoordinates) {
  isIpad = true;
  IpadDifference = 107;
  buildPlayarea();
  // The screen is scaled 0.75 horizontally about the window's centre (x 320): x' = 320 + (x - 320) / 0.75.
  const auto expectLastTouch = [this](engine::Vec2 expected) {
    // A small tolerance, because the expected values come out of a float division by the scale.
    EXPECT_NEAR(playarea_->lastTouchLocation().x, expected.x, 1e-3);
    EXPECT_NEAR(playarea_->lastTouchLocation().y, expected.y, 1e-3);
  };
  // This touch goes through the driver and is read after a frame, while the two below call the
  // screen's handlers directly. For x = 20: 320 + (20 - 320) / 0.75 = 320 - 400 = -80. The y stays
  // 120, as the scaling is horizontal.
  engine::TouchDriver::tap({20, 120});
  director().stepFrame();
  expectLastTouch({-80, 120});
  engine::Touch touch;
  // 320 + (470 - 320) / 0.75 = 320 + 200 = 520.
  touch.location = {470, 10};
  playarea_->onTouchesMoved(touch);
  expectLastTouch({520, 10});
  // 320 + (170 - 320) / 0.75 = 320 - 200 = 120.
  touch.location = {170, 500};
  playarea_->onTouchesEnded(touch);
  expectLastTouch({120, 500});
}

class BottomThumbTest : public ShellTest, public testing::WithParamInterface<int> {};

TEST_P(BottomThumbTest, OpensItsScreenUnderThePanels) {
  const int k = GetParam();
  buildWithAllPopups();
  tapNode(thumb(k));
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  // An assertion rather than an expectation, since open[0] is read right after it.
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), playareaPopupName(kPanelScreens[static_cast<std::size_t>(k)]));
  EXPECT_EQ(open[0]->getLocalZOrder(), Playarea::kBottomPanelScreenDepth);
  // The panel has to stay above the screen it opened, so that the thumbs remain in view and
  // another one can be tapped to switch screens.
  EXPECT_LT(open[0]->getLocalZOrder(), probe().bottom().layer->getLocalZOrder());
  expectSelected(k);
  // The shop opens on its booster tab; the slide-in ends at (0, 54) at scale 0.9.
  const auto& configured = static_cast<FakePopup*>(open[0])->configuredWith;
  // All six thumbs expect the value 0, not just the shop. Opening the shop through the diamond
  // controls gives 1 instead, as TopPanelTest checks.
  EXPECT_EQ(configured, std::vector<int>{0});
  // Runs past the slide-in; read earlier, the position and scale would be values from the middle
  // of the movement.
  advance(0.4);
  EXPECT_EQ(open[0]->getPosition(), (engine::Vec2{0, 54}));
  EXPECT_EQ(open[0]->getScale(), 0.9f);
}

// Range leaves out its upper end, so the rows are 0 to 5, one for each entry of kPanelScreens. The
// popup's name serves as the row name, which makes a failing thumb easy to spot.
INSTANTIATE_TEST_SUITE_P(Thumbs, BottomThumbTest, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& row) {
                           return std::string(playareaPopupName(kPanelScreens[static_cast<std::size_t>(row.param)]));
                         });

TEST_F(ShellTest, AnotherThumbReplacesTheOpenScreen) {
  buildWithAllPopups();
  tapNode(thumb(1));
  // Without this wait the second tap would fall inside the tap lock and be ignored, leaving the
  // first screen open.
  waitTapLock();
  tapNode(thumb(4));
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "ContestEntry");
  expectSelected(4);
}

TEST_F(ShellTest, TheSelectedThumbAndTheTapLockIgnoreTaps) {
  buildWithAllPopups();
  tapNode(thumb(2));
  // Within the 0.1 s lock another thumb does nothing.
  tapNode(thumb(3));
  // A count of created popups also catches a screen that was opened and removed again, which a
  // look at the children would miss.
  EXPECT_EQ(made(PlayareaPopup::BDP_Shop), 0);
  waitTapLock();
  // The lock has run out by now, so a tap that does nothing can be explained by the thumb being
  // selected already. The count staying at 1 shows the screen was not rebuilt.
  tapNode(thumb(2));
  EXPECT_EQ(made(PlayareaPopup::MilestonePopup), 1);
  expectSelected(2);
}

TEST_F(ShellTest, AScreenThatIsNotAvailableLeavesThePanelIdle) {
  // Built without registering any popup, so the tap has nothing to create. The panel must not be
  // left showing a selection for a screen that did not open.
  buildPlayarea();
  tapNode(thumb(0));
  EXPECT_FALSE(probe().hasOpenPopup());
  expectIdle();
  // The second tap has to get past the lock and reach the opening step again; otherwise a log
  // count of 1 would not prove that the message is given once per popup.
  waitTapLock();
  tapNode(thumb(0));
  EXPECT_EQ(logCount("playscreen: FactoriesInfo is not available yet"), 1);
}

TEST_F(ShellTest, AThumbRemovesEveryOpenPopup) {
  buildWithAllPopups();
  // The capacity popups are added over whatever is open, so two tagged children can exist.
  probe().AddPopup(PlayareaPopup::ATMPopup, Playarea::kPopupDepth, TAGPopup);
  probe().AddPopup(PlayareaPopup::LiftCapacityPopup, Playarea::kPopupDepth, TAGPopup);
  tapNode(thumb(5));
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  // Two tagged popups were open before the tap. Removing just the first one found would leave two
  // children here: the other popup and Profile.
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "Profile");
}

// The button is a pointer to member because the rows are created before any screen exists. The
// test applies it to the panel of the screen it has just built.
struct TopButtonCase {
  const char* name;
  engine::Ref<engine::Sprite> PlayareaProbe::TopPanel::*button;
  PlayareaPopup opens;
  int depth;
};

class TopPanelTest : public ShellTest, public testing::WithParamInterface<TopButtonCase> {};

TEST_P(TopPanelTest, OpensItsPopup) {
  const TopButtonCase& c = GetParam();
  buildWithAllPopups();
  tapNode(*(probe().top().*c.button));
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), playareaPopupName(c.opens));
  EXPECT_EQ(open[0]->getLocalZOrder(), c.depth);
  // The shop belongs to the bottom panel, so opening it from the top must also move the selection
  // there. The other top popups leave the bottom panel idle.
  if (c.opens == PlayareaPopup::BDP_Shop) {
    // The diamond tab, with the shop thumb selected as if it had been tapped.
    EXPECT_EQ(static_cast<FakePopup*>(open[0])->configuredWith, std::vector<int>{1});
    expectSelected(3);
  } else {
    expectIdle();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TopPanelTest,
    testing::Values(
        TopButtonCase{"Settings", &PlayareaProbe::TopPanel::settingsButton,
                      PlayareaPopup::SettingPopupPlayarea, 1001},
        TopButtonCase{"Comment", &PlayareaProbe::TopPanel::commentButton, PlayareaPopup::CommentSection, 100},
        TopButtonCase{"CouponPanel", &PlayareaProbe::TopPanel::couponPanel,
                      PlayareaPopup::CurrencyExchangePopup, 100},
        TopButtonCase{"CouponPlus", &PlayareaProbe::TopPanel::couponPlus,
                      PlayareaPopup::CurrencyExchangePopup, 100},
        TopButtonCase{"DiamondPanel", &PlayareaProbe::TopPanel::diamondPanel, PlayareaPopup::BDP_Shop, 19},
        TopButtonCase{"DiamondPlus", &PlayareaProbe::TopPanel::diamondPlus, PlayareaPopup::BDP_Shop, 19}),
    testing_support::rowName);

TEST_F(ShellTest, TopPanelButtonsWaitWhileAnyPopupIsOpen) {
  buildWithAllPopups();
  tapNode(thumb(1));
  waitTapLock();
  // The buy-amount button opens no popup, so its silence is checked through getBuyMaxReachNo()
  // staying 0 instead of a count of created popups.
  for (engine::Sprite* button : {probe().top().settingsButton.get(), probe().top().commentButton.get(),
                                 probe().top().couponPanel.get(), probe().top().diamondPanel.get(),
                                 probe().top().buyAmountButton.get()}) {
    tapNode(*button);
    // Waiting after each tap keeps a lock started by one button from being the reason the next one
    // does nothing; the open popup has to be what stops them.
    waitTapLock();
  }
  EXPECT_EQ(made(PlayareaPopup::SettingPopupPlayarea), 0);
  EXPECT_EQ(made(PlayareaPopup::CommentSection), 0);
  EXPECT_EQ(made(PlayareaPopup::CurrencyExchangePopup), 0);
  EXPECT_EQ(made(PlayareaPopup::BDP_Shop), 0);
  EXPECT_EQ(getBuyMaxReachNo(), 0);
  expectSelected(1);
}

TEST_F(ShellTest, TheFloorListIsOffWhileABottomPanelScreenIsOpen) {
  buildWithAllPopups();
  engine::ScrollView& floors = *probe().floorList();
  EXPECT_TRUE(floors.isEnabled());
  tapNode(thumb(1));
  EXPECT_FALSE(floors.isEnabled());
  EXPECT_FALSE(floors.isTouchEnabled());
  // The screen closes itself after calling back.
  engine::Node* screen = childrenTagged(TAGPopup).front();
  // The callback has to come while the screen is still attached: FindFrom works through the
  // parents and returns null for a detached node, as PopupsFindThePlayScreenAboveThem shows.
  Playarea::FindFrom(screen)->PopupCloseCallBack();
  screen->removeFromParent();
  EXPECT_TRUE(floors.isEnabled());
  EXPECT_TRUE(floors.isTouchEnabled());
  expectIdle();
}

TEST_F(ShellTest, TheShopOpenedFromTheNotEnoughPopupKeepsTheFloorsOff) {
  // The argument is added to the stored count rather than replacing it (setIncome below relies on
  // this too), so on a fresh install this opens one floor.
  setHowManyUnlockFactoryShuttor(1);
  buildWithAllPopups();
  // The button has to be active beforehand. With a greyed one, the tap at the end would buy
  // nothing for a reason unrelated to the floor list.
  ASSERT_EQ(probe().floorUpgrades()[0].purchaseButton->getOpacity(), 255);
  // The not-enough popup's store button: close callback, then the diamond shop, then it removes itself.
  auto notEnough = engine::Layer::create();
  playarea_->addChild(notEnough, 1010, TAGPopup);
  // Looked up before anything closes and kept, so the later calls do not depend on the popup still
  // being attached.
  Playarea* screen = Playarea::FindFrom(notEnough.get());
  ASSERT_EQ(screen, playarea_);
  screen->PopupCloseCallBack();
  // Runs after the close callback, which turns the floors back on, so opening the shop has to turn
  // them off again. The popup is still in the tree at this point.
  screen->OpenDiamondShop();
  notEnough->removeFromParent();
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "BDP_Shop");
  EXPECT_EQ(open[0]->getLocalZOrder(), 19);
  expectSelected(3);
  // The shop lets touches through, so the floors below must not take them.
  EXPECT_FALSE(probe().floorList()->isEnabled());
  const int levels = getHowManyTimeUpgrade_Floor(0);
  tapNode(*probe().floorUpgrades()[0].purchaseButton);
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), levels);
}

TEST_F(ShellTest, PopupsFindThePlayScreenAboveThem) {
  buildPlayarea();
  auto popup = engine::Layer::create();
  auto stacked = engine::Layer::create();
  auto elsewhere = engine::Layer::create();
  // Three positions are covered: a direct child, a grandchild through another popup, and a layer
  // beside the play screen in the same scene, which must not find it.
  playarea_->addChild(popup, 100, TAGPopup);
  popup->addChild(stacked);
  scene_->addChild(elsewhere);
  EXPECT_EQ(Playarea::FindFrom(popup.get()), playarea_);
  EXPECT_EQ(Playarea::FindFrom(stacked.get()), playarea_);
  EXPECT_EQ(Playarea::FindFrom(elsewhere.get()), nullptr);
  EXPECT_EQ(Playarea::FindFrom(nullptr), nullptr);
  // The local reference keeps the popup alive after its removal, so the lookup below runs on a
  // valid node that has no parent.
  popup->removeFromParent();
  EXPECT_EQ(Playarea::FindFrom(popup.get()), nullptr);
}

struct AdCase {
  const char* name;
  double timerAgeSeconds;
  bool tutorial;
  bool shown;
};

class FullScreenAdTest : public ShellTest, public testing::WithParamInterface<AdCase> {};

TEST_P(FullScreenAdTest, SpacesInterstitialsByFiveMinutes) {
  const AdCase& c = GetParam();
  // The slot is stamped first and the clock moved afterwards, which gives the timer exactly the
  // age of the row.
  SaveTimeForBooster(Playarea::kInterstitialTimerSlot);
  clock_->advanceSeconds(c.timerAgeSeconds);
  isHintPlayareaRunning = c.tutorial;
  bridge::clearJavaCalls();
  // Called as a static function, so no screen is built for these rows.
  PlayareaProbe::FullScreenAdShow();
  EXPECT_EQ(javaCallCount("showInterstitialAd"), c.shown ? 1 : 0);
  // A shown ad restarts the spacing; otherwise the timer keeps its age.
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(Playarea::kInterstitialTimerSlot), c.shown ? 0 : c.timerAgeSeconds);
}

// The age has to exceed 300 seconds: 301 shows an ad and exactly 300 does not. The tutorial row
// uses 1000, so its age cannot be what holds the ad back.
INSTANTIATE_TEST_SUITE_P(Spacing, FullScreenAdTest,
                         testing::Values(AdCase{"After301Seconds", 301, false, true},
                                         AdCase{"After300Seconds", 300, false, false},
                                         AdCase{"DuringTheTutorial", 1000, true, false}),
                         testing_support::rowName);

TEST_F(ShellTest, ThumbTapsShowAnAdOnlyOncePerFiveMinutes) {
  buildWithAllPopups();
  clock_->advanceSeconds(301);
  // Drops the calls recorded so far, so the count covers the two taps. The first tap shows the ad
  // and restarts the timer; the second comes about half a second later and is far too early.
  bridge::clearJavaCalls();
  tapNode(thumb(0));
  waitTapLock();
  tapNode(thumb(1));
  EXPECT_EQ(javaCallCount("showInterstitialAd"), 1);
}

struct WelcomeCase {
  const char* name;
  double awaySeconds;
  double coinsPerSecond;
  bool awayTimerRunning;
  bool tutorial;
  bool opens;
};

class WelcomeBackTest : public ShellTest, public testing::WithParamInterface<WelcomeCase> {
 protected:
  // One open floor with a manager making coinsPerSecond (reward over a 2 s cycle).
  static void setIncome(double coinsPerSecond) {
    // The setter adds to the count, so passing 1 minus the present count ends at 1 from any start:
    // from 0 it adds 1, from 3 it adds -2.
    setHowManyUnlockFactoryShuttor(1 - getHowManyUnlockFactoryShuttor());
    setAutoCollectFactory(0, true);
    setDurationToMakeOneItem(0, 2);
    // The reward is paid once per 2 s cycle, so it is twice the rate: 6 coins per second becomes a
    // reward of 12.
    setPerItemFloorRewardPrize(0, coinsPerSecond * 2);
  }

  // What the application's background and foreground steps leave for the play screen.
  void returnAfter(double awaySeconds, bool timerRunning) {
    director().pause();
    SaveTimeForBooster(Playarea::kAwayTimerSlot);
    // Cleared after the stamp, so that nothing the save does to this flag can undo it.
    if (!timerRunning) engine::store().setBool("isTimerShow_1002", false);
    clock_->advanceSeconds(awaySeconds);
    director().resume();
    // The request is raised after the resume and taken up by the single frame below, as the screen
    // looks for it once per frame.
    isIdelEarnCoinAvailable = true;
    director().stepFrame();
  }
};

TEST_P(WelcomeBackTest, OpensOnlyWhenEveryConditionHolds) {
  const WelcomeCase& c = GetParam();
  buildWithAllPopups();
  setIncome(c.coinsPerSecond);
  isHintPlayareaRunning = c.tutorial;
  returnAfter(c.awaySeconds, c.awayTimerRunning);
  // The request is used up in every row, whether or not the popup opened.
  EXPECT_FALSE(isIdelEarnCoinAvailable);
  const std::vector<engine::Node*> open = childrenTagged(Playarea::kWelcomeBackTag);
  ASSERT_EQ(open.size(), c.opens ? 1u : 0u);
  if (c.opens) {
    EXPECT_EQ(open[0]->className(), "WelcomeBack");
    EXPECT_EQ(open[0]->getLocalZOrder(), 100);
  }
  // A request that failed is not kept for later.
  isHintPlayareaRunning = false;
  // Income, timer flag and tutorial state are now all favourable, so a request that had been kept
  // would open the popup within these frames.
  setIncome(100);
  engine::store().setBool("isTimerShow_1002", true);
  stepFrames(5);
  EXPECT_EQ(made(PlayareaPopup::WelcomeBack), c.opens ? 1 : 0);
}

// Each later row changes one condition of the first, so a failure points at that condition. Both
// limits have to be exceeded: 30 seconds away or 5 coins per second is not enough.
INSTANTIATE_TEST_SUITE_P(
    Conditions, WelcomeBackTest,
    testing::Values(WelcomeCase{"Away31Seconds", 31, 6, true, false, true},
                    WelcomeCase{"Away30Seconds", 30, 6, true, false, false},
                    WelcomeCase{"FiveCoinsPerSecond", 31, 5, true, false, false},
                    WelcomeCase{"AwayTimerNotRunning", 31, 6, false, false, false},
                    WelcomeCase{"DuringTheTutorial", 31, 6, true, true, false}),
    testing_support::rowName);

TEST_F(WelcomeBackTest, ASecondReturnReplacesTheFirstPopup) {
  buildWithAllPopups();
  setIncome(6);
  returnAfter(60, true);
  returnAfter(60, true);
  // Two popups were created but one is left, so the second return removes the earlier popup
  // instead of stacking another on it.
  EXPECT_EQ(made(PlayareaPopup::WelcomeBack), 2);
  EXPECT_EQ(childrenTagged(Playarea::kWelcomeBackTag).size(), 1u);
}

TEST_F(WelcomeBackTest, NoneOnAColdStart) {
  setIncome(6);
  SaveTimeForBooster(Playarea::kAwayTimerSlot);
  clock_->advanceSeconds(3600);
  // A request raised before the screen existed is not a return to it.
  isIdelEarnCoinAvailable = true;
  buildWithAllPopups();
  stepFrames(5);
  EXPECT_EQ(made(PlayareaPopup::WelcomeBack), 0);
  // The early request has to be dropped as well; left set, it would open the popup on some later
  // frame.
  EXPECT_FALSE(isIdelEarnCoinAvailable);
}

}  // namespace
}  // namespace playarea_test
