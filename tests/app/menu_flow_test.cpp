// From the splash through the main menu to the play screen, on the virtual clock: 60 frames a second,
// and what is made or enters the stage during a frame first counts in the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/splash_screen.h"
#include "app_fixture.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "playscreen/playarea.h"
#include "support/row_name.h"
#include "ui/loading_screen_probe.h"

namespace {

constexpr const char* kTapSound = "ui common tap.mp3";
constexpr engine::Vec2 kPlayButtonCentre{525, 173};  // the stand's (44, -40), the stand hanging from (525, 413)
constexpr engine::Vec2 kStandPoint{525, 300};
constexpr engine::Vec2 kTitleCentre{318, 922};
// Clear of the title even while it turns (half its diagonal is 291 points).
constexpr engine::Vec2 kBackground{80, 500};

int timesPlayed(const std::string& file) {
  const auto& played = engine::audio().playedEffects();
  return static_cast<int>(std::count(played.begin(), played.end(), file));
}

// Screen views of the menu flow; the table writer's view belongs to the first install, not to the flow.
std::vector<std::string> screenViews() {
  std::vector<std::string> views;
  for (const bridge::JavaCall& call : bridge::javaCalls()) {
    if (call.method == "sendScreen" && !call.args.empty() && call.args.front() != "Hollowmere : SetCommonValue") {
      views.push_back(call.args.front());
    }
  }
  return views;
}

template <typename T>
int childrenOfType(const engine::Node& node) {
  const auto& children = node.getChildren();
  return static_cast<int>(std::count_if(children.begin(), children.end(),
                                        [](const engine::Ref<engine::Node>& child) { return dynamic_cast<T*>(child.get()) != nullptr; }));
}

class MenuFlowTest : public app_test::AppTest {
 protected:
  // Launches and runs until the main menu has just gone on stage.
  MainScreen& openMenu() {
    launch();
    stepFrames(25);
    MainScreen* menu = runningScreen<MainScreen>();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  static void tap(engine::Vec2 point) { engine::TouchDriver::tap(point); }
};

TEST_F(MenuFlowTest, SplashShowsForPointFourSecondsWithoutItsLabelOrAScreenView) {
  launch();
  SplashScreen* splash = runningScreen<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  const engine::Label* label = nullptr;
  for (const auto& child : splash->getChildren()) {
    if (auto* l = dynamic_cast<engine::Label*>(child.get()); l != nullptr && l->getString() == "Loading...") label = l;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getOpacity(), 0);
  // The splash hides the more-apps button once; the first install's table writer did so before it.
  EXPECT_EQ(javaCallCount("hideMore"), 2);
  EXPECT_TRUE(screenViews().empty());

  // It went on stage in the launch frame; its 0.4 s (24 frames) count from the next one, and the
  // menu it asks for takes over at the start of the frame after that.
  stepFrames(24);
  EXPECT_NE(runningScreen<SplashScreen>(), nullptr);
  stepFrames(1);
  ASSERT_NE(runningScreen<MainScreen>(), nullptr);
  EXPECT_EQ(screenViews(), std::vector<std::string>{"Quintrelle : MainScreen"});
}

TEST_F(MenuFlowTest, MenuMusicAndPromotionStartAfterOneSecond) {
  openMenu();
  EXPECT_FALSE(engine::audio().isMusicPlaying());
  stepFrames(59);
  EXPECT_FALSE(engine::audio().isMusicPlaying());
  stepFrames(1);
  EXPECT_EQ(engine::audio().currentMusic(), "main screen music.mp3");
  EXPECT_EQ(javaCallCount("showMore"), 1);
  EXPECT_EQ(javaCallCount("mainScreenTrue"), 1);
  EXPECT_EQ(javaCallCount("adshow"), 1);
}

struct PlayCase {
  const char* name;
  engine::Vec2 point;
};

class PlayTapTest : public MenuFlowTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTapTest, OverlayAfterOneSecondPlayScreenTwoAndAHalfSecondsLater) {
  MainScreen& menu = openMenu();
  stepFrames(90);
  tap(GetParam().point);
  EXPECT_EQ(timesPlayed(kTapSound), 1);
  EXPECT_EQ(childrenOfType<engine::ParticleSystem>(menu), 1);
  EXPECT_FALSE(menu.touchListener()->isEnabled());
  EXPECT_FALSE(menu.keyListener()->isEnabled());
  // The table writer of the first install, the splash, the menu's set-up and the Play action each hide
  // the more-apps button.
  EXPECT_EQ(javaCallCount("hideMore"), 4);

  // The sequence starts on the frame after the tap: 60 frames to the overlay.
  stepFrames(59);
  EXPECT_EQ(childrenOfType<LoadingScreen>(menu), 0);
  stepFrames(1);
  ASSERT_EQ(childrenOfType<LoadingScreen>(menu), 1);
  const auto& children = menu.getChildren();
  const auto overlay = std::find_if(children.begin(), children.end(), [](const engine::Ref<engine::Node>& c) {
    return dynamic_cast<LoadingScreen*>(c.get()) != nullptr;
  });
  EXPECT_EQ((*overlay)->getLocalZOrder(), 300);

  // 150 frames later the play screen is asked for; it takes over at the next frame, fading 0.6 s.
  stepFrames(150);
  EXPECT_NE(runningScreen<MainScreen>(), nullptr);
  stepFrames(1);
  EXPECT_NE(runningScreen<Playarea>(), nullptr);
  EXPECT_TRUE(director().isInTransition());
  stepFrames(36);
  EXPECT_FALSE(director().isInTransition());
  const std::vector<std::string> views = screenViews();
  ASSERT_GE(views.size(), 2u);
  EXPECT_EQ(views[0], "Quintrelle : MainScreen");
  EXPECT_EQ(views[1], "Quintrelle : LoadingScreen");
}

INSTANTIATE_TEST_SUITE_P(Targets, PlayTapTest,
                         testing::Values(PlayCase{"PlayButton", kPlayButtonCentre}, PlayCase{"Stand", kStandPoint}),
                         testing_support::rowName);

TEST_F(MenuFlowTest, TappingPlayTwiceActsOnce) {
  MainScreen& menu = openMenu();
  stepFrames(90);
  tap(kPlayButtonCentre);
  stepFrames(29);
  // Each tap runs one frame: this one is 30 frames after the first.
  tap(kPlayButtonCentre);
  EXPECT_EQ(timesPlayed(kTapSound), 1);
  EXPECT_EQ(childrenOfType<engine::ParticleSystem>(menu), 1);
  // Still on the first tap's timing: 210 frames after it, not after the second.
  stepFrames(180);
  EXPECT_EQ(childrenOfType<LoadingScreen>(menu), 1);
  EXPECT_NE(runningScreen<MainScreen>(), nullptr);
  stepFrames(1);
  EXPECT_NE(runningScreen<Playarea>(), nullptr);
}

// A tap before the music's second has passed stops it from ever starting.
TEST_F(MenuFlowTest, PlayWithinTheFirstSecondCancelsTheMenuMusic) {
  openMenu();
  stepFrames(20);
  tap(kPlayButtonCentre);
  stepFrames(120);
  EXPECT_FALSE(engine::audio().isMusicPlaying());
  EXPECT_EQ(javaCallCount("mainScreenTrue"), 0);
}

TEST_F(MenuFlowTest, ATapElsewhereDoesNothing) {
  MainScreen& menu = openMenu();
  stepFrames(90);
  tap(kBackground);
  stepFrames(300);
  EXPECT_EQ(timesPlayed(kTapSound), 0);
  EXPECT_EQ(childrenOfType<LoadingScreen>(menu), 0);
  EXPECT_NE(runningScreen<MainScreen>(), nullptr);
}

TEST_F(MenuFlowTest, TitleWiggleLocksItselfUntilItsPauseIsOver) {
  MainScreen& menu = openMenu();
  engine::Sprite* title = menu.title();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getTag(), MainScreen::kTitleTag);
  // The title grows from scale 0 between 1 s and 1.8 s; at 2 s it can be hit.
  stepFrames(120);
  tap(kTitleCentre);
  EXPECT_EQ(title->getTag(), MainScreen::kTitleBusyTag);
  EXPECT_EQ(timesPlayed(kTapSound), 1);

  // 0.3 + 3 x 0.2 + 2 x 0.2 + 2.5 = 3.8 s (228 frames) until the tag changes to 1.
  stepFrames(100);
  tap(kTitleCentre);
  EXPECT_EQ(timesPlayed(kTapSound), 1);
  stepFrames(126);
  EXPECT_EQ(title->getTag(), MainScreen::kTitleBusyTag);
  stepFrames(1);
  EXPECT_EQ(title->getTag(), 1);

  tap(kTitleCentre);
  EXPECT_EQ(title->getTag(), MainScreen::kTitleBusyTag);
  EXPECT_EQ(timesPlayed(kTapSound), 2);
  EXPECT_EQ(childrenOfType<LoadingScreen>(menu), 0);
}

TEST_F(MenuFlowTest, BackKeyWorksOnlyAfterTheFirstSecond) {
  openMenu();
  stepFrames(30);
  engine::TouchDriver::pressBack();
  EXPECT_EQ(javaCallCount("getInstance"), 0);
  stepFrames(30);
  engine::TouchDriver::pressBack();
  EXPECT_EQ(javaCallCount("getInstance"), 1);
  EXPECT_NE(runningScreen<MainScreen>(), nullptr);
}

// ---- Loading overlay on its own ----

class LoadingOverlayTest : public app_test::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    scene_ = engine::Scene::create();
    below_ = engine::Node::create();
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch&) {
      ++touchesBelow_;
      return true;
    };
    below_->addTouchListener(listener);
    scene_->addChild(below_);
    overlay_ = LoadingScreen::create();
    ASSERT_NE(overlay_, nullptr);
    scene_->addChild(overlay_);
    director().runWithScene(scene_);
    director().stepFrame();
  }

  std::string visibleDots() const {
    std::string dots;
    for (int k = 1; k <= 3; ++k)
      dots += LoadingScreenProbe(*overlay_).dot(k)->isVisible() ? std::to_string(k) : "-";
    return dots;
  }

  engine::Ref<engine::Scene> scene_;
  engine::Ref<engine::Node> below_;
  engine::Ref<LoadingScreen> overlay_;
  int touchesBelow_ = 0;
};

TEST_F(LoadingOverlayTest, BarFillsInTwoPointSixSecondsAndStaysFull) {
  engine::ProgressTimer* bar = LoadingScreenProbe(*overlay_).progressBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercentage(), 0);
  stepFrames(78);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
  stepFrames(78);
  EXPECT_EQ(bar->getPercentage(), 100);
  stepFrames(120);
  EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(LoadingOverlayTest, DotsAppearOneByOneEveryHalfSecondAndVanishTogether) {
  const std::vector<std::pair<int, std::string>> timeline{
      {29, "---"}, {1, "1--"}, {30, "12-"}, {30, "123"}, {29, "123"}, {1, "---"}, {30, "1--"}, {90, "---"}};
  for (const auto& [frames, expected] : timeline) {
    stepFrames(frames);
    EXPECT_EQ(visibleDots(), expected) << "at frame " << director().frameCount();
  }
}

TEST_F(LoadingOverlayTest, SwallowsEveryTouchAndSendsItsScreenView) {
  engine::TouchDriver::tap({320, 568});
  engine::TouchDriver::tap({10, 10});
  EXPECT_EQ(touchesBelow_, 0);
  EXPECT_EQ(screenViews(), std::vector<std::string>{"Quintrelle : LoadingScreen"});
}

}  // namespace
