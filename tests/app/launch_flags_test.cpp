// The launch step's flag stages: the old skeleton flags, the tablet flags, and the entry hook.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app_fixture.h"
#include "engine/text.h"
#include "support/row_name.h"
#include "ui/loading_screen_probe.h"

namespace {

class EntryHookTest : public app_test::AppTest {};

TEST_F(EntryHookTest, EachCallReplacesTheDelegateAndAsksForTheSameSurface) {
  startParcelworks();
  AppDelegate* first = appDelegate();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::Application::instance(), first);
  startParcelworks();
  ASSERT_NE(appDelegate(), nullptr);
  EXPECT_EQ(engine::Application::instance(), appDelegate());
  EXPECT_EQ(logCount("app: entry hook"), 2);

  const engine::SurfaceAttributes surface = appDelegate()->surfaceAttributes();
  EXPECT_EQ(surface.red, 8);
  EXPECT_EQ(surface.green, 8);
  EXPECT_EQ(surface.blue, 8);
  EXPECT_EQ(surface.alpha, 8);
  EXPECT_EQ(surface.depth, 24);
  EXPECT_EQ(surface.stencil, 8);
}

// ---- Old skeleton flags ----

struct SkeletonCase {
  const char* name;
  bool stored;         // whether "SpineResetData" is written at all
  std::int32_t value;  // its value
  int lastCleared;     // highest index whose flag is cleared; below 1000: none
  bool warns;
};

class SkeletonFlagsTest : public app_test::AppTest, public testing::WithParamInterface<SkeletonCase> {
 protected:
  static std::string flagOf(int index) { return "SpineDataFlag_Skel" + std::to_string(index); }
};

TEST_P(SkeletonFlagsTest, ClearsTheFlagsUpToTheStoredIndexWithinTheCap) {
  const SkeletonCase& c = GetParam();
  // Names under the indices 998 .. 2001, each with its flag set.
  for (int i = 998; i <= 2001; ++i) {
    store().setString(std::to_string(i), "Skel" + std::to_string(i));
    store().setBool(flagOf(i), true);
  }
  if (c.stored) store().setInteger("SpineResetData", c.value);
  store().flush();

  app::ClearSkeletonFlags();

  for (int i : {998, 999, 1000, 1001, 1002, 1003, 1999, 2000, 2001}) {
    const bool cleared = i >= 1000 && i <= c.lastCleared;
    EXPECT_EQ(store().getBool(flagOf(i)), !cleared) << "index " << i;
  }
  EXPECT_FALSE(store().hasKey("SpineDataFlag_"));
  EXPECT_EQ(store().getInteger("SpineResetData"), 1000);
  EXPECT_EQ(store().getInteger("SpineIndex"), 1);
  EXPECT_FALSE(store().getBool("IsAppOpenFirsTime_Spine"));
  EXPECT_EQ(logCount("app: skeleton reset index"), c.warns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SkeletonFlagsTest,
    testing::Values(SkeletonCase{"Unset", false, 0, 0, false}, SkeletonCase{"Below1000", true, 999, 0, false},
                    SkeletonCase{"Negative", true, -5, 0, false},
                    SkeletonCase{"At1000", true, 1000, 1000, false},
                    SkeletonCase{"At1002", true, 1002, 1002, false},
                    SkeletonCase{"AtTheCap", true, 1999, 1999, false},
                    SkeletonCase{"JustPastTheCap", true, 2000, 1999, true},
                    SkeletonCase{"Corrupt", true, INT32_MAX, 1999, true}),
    testing_support::rowName);

// An index whose name was never stored clears the flag under the bare prefix, as the loader named it.
TEST_F(SkeletonFlagsTest, AMissingNameClearsTheBarePrefix) {
  store().setInteger("SpineResetData", 1000);
  store().setBool("SpineDataFlag_", true);
  app::ClearSkeletonFlags();
  EXPECT_TRUE(store().hasKey("SpineDataFlag_"));
  EXPECT_FALSE(store().getBool("SpineDataFlag_"));
}

// A corrupt index costs one log line and a bounded amount of work; the launch goes on to the splash.
TEST_F(SkeletonFlagsTest, ACorruptIndexDoesNotStopTheLaunch) {
  store().setInteger("SpineResetData", INT32_MAX);
  store().flush();
  launch();
  EXPECT_EQ(logCount("app: skeleton reset index"), 1);
  EXPECT_EQ(store().getInteger("SpineResetData"), 1000);
  EXPECT_TRUE(store().getBool("FirstInstall"));
}

// ---- Tablet flags ----

struct WindowCase {
  const char* name;
  float width;
  float height;
  bool tablet;
};

class ScreenFlagsTest : public app_test::AppTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(ScreenFlagsTest, TabletWindowsShiftTheLayoutAndNarrowTheMenu) {
  const WindowCase& c = GetParam();
  freshProcess({c.width, c.height});
  launch();
  EXPECT_EQ(isIpad, c.tablet);
  EXPECT_EQ(IpadDifference, c.tablet ? 107 : 0);
  // The design size stays 640 x 1136 whatever the window.
  EXPECT_EQ(director().getWinSize().width, 640);
  EXPECT_EQ(director().getWinSize().height, 1136);

  stepFrames(25);
  MainScreen* menu = runningScreen<MainScreen>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getScaleX(), c.tablet ? 0.75f : 1.0f);
  EXPECT_EQ(menu->getScaleY(), 1.0f);

  // The Play button is hit where the narrowed menu shows it: the menu narrows about its centre, so its
  // x 525 is 320 + 205 x 0.75 = 473.75 on a tablet.
  stepFrames(90);
  engine::TouchDriver::tap({c.tablet ? 473.75f : 525.0f, 173});
  EXPECT_FALSE(menu->touchListener()->isEnabled());
  stepFrames(60);
  const LoadingScreen* overlay = nullptr;
  for (const auto& child : menu->getChildren()) {
    if (auto* found = dynamic_cast<const LoadingScreen*>(child.get())) overlay = found;
  }
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(LoadingScreenProbe(*overlay).background()->getScaleX(), c.tablet ? 1.6f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFlagsTest,
                         testing::Values(WindowCase{"Phone640x1136", 640, 1136, false},
                                         WindowCase{"Tablet768x1024", 768, 1024, true},
                                         WindowCase{"Tablet1536x2048", 1536, 2048, true},
                                         WindowCase{"Landscape2048x1536", 2048, 1536, false},
                                         WindowCase{"Phone1080x1920", 1080, 1920, false}),
                         testing_support::rowName);

}  // namespace
