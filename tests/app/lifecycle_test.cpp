// Going to the background and coming back: the engine pauses, the away timer is stamped, the sound
// goes quiet, and on return only the volumes the switches allow come back.
#include <gtest/gtest.h>

#include <string>

#include "app/splash_screen.h"
#include "app_fixture.h"
#include "state/timer_slots.h"
#include "support/row_name.h"

namespace {

struct SwitchCase {
  const char* name;
  int music;
  int effects;
  float musicVolume;
  float effectsVolume;
};

class LifecycleTest : public app_test::AppTest, public testing::WithParamInterface<SwitchCase> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
  }
};

TEST_P(LifecycleTest, BackgroundSilencesAndForegroundRestoresWhatTheSwitchesAllow) {
  const SwitchCase& c = GetParam();
  music = c.music;
  effects = c.effects;
  engine::Audio& audio = engine::audio();

  appDelegate()->applicationDidEnterBackground();
  EXPECT_TRUE(director().isPaused());
  EXPECT_TRUE(audio.areEffectsPaused());
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  EXPECT_EQ(audio.effectsVolume(), 0.0f);
  EXPECT_FALSE(isIdelEarnCoinAvailable);

  appDelegate()->applicationWillEnterForeground();
  EXPECT_FALSE(director().isPaused());
  EXPECT_FALSE(audio.areEffectsPaused());
  EXPECT_TRUE(isIdelEarnCoinAvailable);
  EXPECT_EQ(audio.musicVolume(), c.musicVolume);
  EXPECT_EQ(audio.effectsVolume(), c.effectsVolume);
}

INSTANTIATE_TEST_SUITE_P(Switches, LifecycleTest,
                         testing::Values(SwitchCase{"BothOn", 1, 1, 1.0f, 1.0f},
                                         SwitchCase{"MusicOff", 0, 1, 0.0f, 1.0f},
                                         SwitchCase{"EffectsOff", 1, 0, 1.0f, 0.0f},
                                         SwitchCase{"BothOff", 0, 0, 0.0f, 0.0f}),
                         testing_support::rowName);

class AwayTimerTest : public app_test::AppTest {};

// The away timer is stamped only on leaving, so on return it reads the time spent away; while away no
// schedule or action advances.
TEST_F(AwayTimerTest, ReadsTheTimeSpentAwayAndNothingRunsMeanwhile) {
  launch();
  EXPECT_FALSE(store().getBool("isTimerShow_1002"));
  const std::uint64_t frames = director().frameCount();
  appDelegate()->applicationDidEnterBackground();
  EXPECT_TRUE(store().getBool("isTimerShow_1002"));
  clock_->advanceSeconds(3600);
  // Frames still pass while paused (input is delivered) but the splash's switch does not come.
  stepFrames(60);
  EXPECT_NE(runningScreen<SplashScreen>(), nullptr);
  appDelegate()->applicationWillEnterForeground();
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(1002), 3601);
  EXPECT_EQ(director().frameCount(), frames + 60);
}

}  // namespace
