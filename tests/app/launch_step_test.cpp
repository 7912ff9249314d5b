// The launch step: its order, what a first and a later launch write, and the daily reset.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/splash_screen.h"
#include "app_fixture.h"
#include "bridge/build_settings.h"
#include "build_settings/test_build_settings.h"
#include "engine/text.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/prestige_sale.h"
#include "state/timer_slots.h"
#include "support/row_name.h"
#include "ui/shared_animations.h"

namespace {

using app::LaunchStage;
using app_test::localSeconds;

// Drives the whole start-up against a temporary save and checks what the store, globals, engine
// and bridge hold during and after it. The launch observer snapshots state per stage, while
// relaunchAt stands for a new process: it reopens the same save, sets the clock and launches
// again. Tests therefore seed or change the store, flush where needed, relaunch and compare.
// Values such as an entry counter of 1 are chosen to differ from what a reset would give, so both
// a kept and a reset state can be seen.
class LaunchTest : public app_test::AppTest {};

// A Java part that keeps the tracker identifier it was handed.
struct RecordingTracker final : bridge::SilentJavaPart {
  // The view is copied into an owned string because the test reads it after the launch, when the
  // caller's characters may be gone.
  void setTrackerWithTrackingId(std::string_view id) override { trackingId = std::string(id); }
  std::string trackingId;
};

// What the store and globals look like at the end of each stage of a first launch.
struct StageView {
  LaunchStage stage;
  bool firstInstall;
  bool commentInbox;
  bool hintRunning;
  // True only for exactly one recorded call, so a tracker set twice reads as not set.
  bool trackerSet;
  bool textureKey;
  bool sheetsLoaded;
  bool animations;
  std::int32_t spineResetData;
  std::int32_t contestEntries;
};

// The snapshots are used twice: first their sequence is compared with the expected stage order,
// then neighbouring stages are compared to show which one made each change. A stage that is moved,
// added or removed needs the order list updated too.
TEST_F(LaunchTest, StagesRunInTheirOrderAndEachSeesOnlyWhatCameBefore) {
  std::vector<StageView> views;
  app::setLaunchObserver([&views](LaunchStage stage) {
    views.push_back({stage, store().getBool("FirstInstall"), store().getBool("IsCommentSectionAvailable"),
                     isHintPlayareaRunning, javaCallCount("setTrackerWithTrackingId") == 1,
                     engine::hasTextureDecryptionKey(),
                     engine::SpriteFrameCache::instance().isSheetLoaded("Parcelworks-5.plist"), FireEffect != nullptr,
                     store().getInteger("SpineResetData"), getContestEntryCounter()});
  });
  // Cleared before the launch so that a non-null pointer in a snapshot can only come from this
  // launch.
  FireEffect = nullptr;
  launch();

  const std::vector<LaunchStage> order{
      LaunchStage::DrawingView,    LaunchStage::SkeletonFlags, LaunchStage::ScreenFlags,  LaunchStage::AdDefaults,
      LaunchStage::AnalyticsTracker, LaunchStage::DailyReset,  LaunchStage::Dictionary,   LaunchStage::LeaderboardIds,
      LaunchStage::TextureKey,     LaunchStage::SpriteSheets,  LaunchStage::FrameRate,    LaunchStage::FirstInstall,
      LaunchStage::TutorialFlag,   LaunchStage::CommentInbox,  LaunchStage::SharedAnimations, LaunchStage::FirstScene};
  // A fatal check, because the loop below indexes views by the positions of order.
  ASSERT_EQ(views.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(app::launchStageName(views[i].stage), app::launchStageName(order[i])) << "position " << i;
  }
  // Finds a snapshot by stage rather than by position and returns a copy. A missing stage is
  // reported as a failure of its own, since the all-false view returned in its place would satisfy
  // the EXPECT_FALSE checks.
  auto at = [&views](LaunchStage stage) {
    for (const StageView& view : views) {
      if (view.stage == stage) return view;
    }
    ADD_FAILURE() << "no view of " << app::launchStageName(stage);
    return StageView{};
  };
  // The skeleton flags are cleared first of all.
  EXPECT_EQ(at(LaunchStage::DrawingView).spineResetData, 0);
  EXPECT_EQ(at(LaunchStage::SkeletonFlags).spineResetData, 1000);
  EXPECT_FALSE(at(LaunchStage::AdDefaults).trackerSet);
  EXPECT_TRUE(at(LaunchStage::AnalyticsTracker).trackerSet);
  // The daily reset gives the entries before the first-install state exists.
  EXPECT_EQ(at(LaunchStage::DailyReset).contestEntries, 3);
  EXPECT_FALSE(at(LaunchStage::DailyReset).firstInstall);
  // This and the next lines check both sides of a change: the value is still unset at the end of
  // one stage and set at the end of a later one. Checking only the later side would also pass if
  // the work were done too early.
  EXPECT_FALSE(at(LaunchStage::LeaderboardIds).textureKey);
  EXPECT_TRUE(at(LaunchStage::TextureKey).textureKey);
  EXPECT_FALSE(at(LaunchStage::TextureKey).sheetsLoaded);
  EXPECT_TRUE(at(LaunchStage::SpriteSheets).sheetsLoaded);
  EXPECT_FALSE(at(LaunchStage::FrameRate).firstInstall);
  EXPECT_TRUE(at(LaunchStage::FirstInstall).firstInstall);
  // The tutorial flag is copied after the first install has switched it on.
  EXPECT_FALSE(at(LaunchStage::FirstInstall).hintRunning);
  EXPECT_TRUE(at(LaunchStage::TutorialFlag).hintRunning);
  EXPECT_FALSE(at(LaunchStage::TutorialFlag).commentInbox);
  EXPECT_TRUE(at(LaunchStage::CommentInbox).commentInbox);
  EXPECT_FALSE(at(LaunchStage::CommentInbox).animations);
  EXPECT_TRUE(at(LaunchStage::SharedAnimations).animations);
}

TEST_F(LaunchTest, FirstLaunchWritesTheInstallStateAndStartsTheDay) {
  // Switched on beforehand so that finding it off at the end proves the launch turned it off.
  director().setDisplayStats(true);
  launch();

  EXPECT_EQ(app::drawingViewName(), "AndroidSampleProject");
  EXPECT_TRUE(store().getBool("FirstInstall"));
  EXPECT_EQ(store().getDouble("GameTotalCoin"), 150);
  EXPECT_EQ(store().getDouble("GameTotalDiamond"), 20);
  EXPECT_EQ(store().getDouble("GameTotalCurrentPrestige"), 420);
  EXPECT_TRUE(store().getBool("isPlayareaWalkThroughHintRunning"));
  EXPECT_TRUE(isHintPlayareaRunning);
  EXPECT_FALSE(isIdelEarnCoinAvailable);

  EXPECT_TRUE(store().getBool("IsCommentSectionAvailable"));
  EXPECT_TRUE(store().getBool("isTimerShow_22"));
  // The timer was started during this launch and less than a whole second of virtual time has
  // passed, so it reads 0.
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(22), 0);

  EXPECT_EQ(store().getInteger("CurrentDay"), 15);
  // The date is packed as year x 10000 + month x 100 + day: 20250000 + 600 + 15.
  EXPECT_EQ(store().getInteger("CurrentDate"), 20250615);
  EXPECT_EQ(getContestEntryCounter(), 3);
  for (int i = 1; i <= 30; ++i) {
    const std::string key = engine::strprintf("Item%d", i);
    // An absent flag also reads as false, so the key's presence is checked separately to prove
    // that it was written.
    EXPECT_TRUE(store().hasKey(key)) << key;
    EXPECT_FALSE(store().getBool(key)) << key;
  }

  EXPECT_EQ(store().getFloat("AdScaleRatio"), 1.0f);
  EXPECT_EQ(store().getFloat("Scale_Ratio"), 1.0f);
  EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom"));
  EXPECT_EQ(store().getInteger("SpineIndex"), 1);
  EXPECT_TRUE(store().hasKey("IsAppOpenFirsTime_Spine"));
  EXPECT_FALSE(store().getBool("IsAppOpenFirsTime_Spine"));
  EXPECT_EQ(store().getInteger("SpineResetData"), 1000);

  EXPECT_EQ(LeaderboardId, std::vector<std::string>(7));
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(engine::strprintf("Parcelworks-%d.plist", i))) << i;
  }
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_EQ(director().getAnimationInterval(), 1.0 / 60.0);
  EXPECT_EQ(director().getWinSize().width, 640);
  EXPECT_EQ(director().getWinSize().height, 1136);
  EXPECT_NE(runningScreen<SplashScreen>(), nullptr);
}

// Everything the first launch wrote is durable: a process that ends right after it keeps it.
TEST_F(LaunchTest, FirstLaunchIsDurable) {
  launch();
  // Reopens the same save file without the test flushing anything, so what is read below must have
  // been flushed by the launch itself.
  freshProcess();
  EXPECT_TRUE(store().getBool("FirstInstall"));
  EXPECT_EQ(store().getDouble("GameTotalCoin"), 150);
  EXPECT_EQ(store().getInteger("CurrentDate"), 20250615);
  EXPECT_TRUE(store().getBool("IsCommentSectionAvailable"));
  EXPECT_EQ(store().getInteger("SpineResetData"), 1000);
  EXPECT_TRUE(store().hasKey("Item30"));
}

TEST_F(LaunchTest, SecondLaunchOnTheSameDayKeepsProgressEntriesAndTimers) {
  launch();
  setContestEntryCounter(1);
  store().setDouble("GameTotalCoin", 999);
  store().setBool("Item7", true);
  // The stored flag is changed, not the global, so the check after the relaunch shows that the
  // global is copied from the save.
  store().setBool("isPlayareaWalkThroughHintRunning", false);
  store().flush();

  relaunchAt("2025-06-15T23:59:59");
  EXPECT_EQ(store().getDouble("GameTotalCoin"), 999);
  EXPECT_EQ(getContestEntryCounter(), 1);
  EXPECT_TRUE(store().getBool("Item7"));
  EXPECT_FALSE(isHintPlayareaRunning);
  // The inbox timer still counts from the first launch.
  EXPECT_EQ(getSavedTimeINTotalSecForBooster(22), 11 * 3600 + 59 * 60 + 59);
  EXPECT_EQ(LeaderboardId.size(), 7u);
}

// A build given no settings launches all the same: no tracker, no key, and the sheets (not encrypted) load.
TEST_F(LaunchTest, WithoutBuildSettingsTheGameLaunchesWithoutTrackerOrKey) {
  // Must be constructed before launch() so that the launch step sees these settings, and stays in
  // force until the test ends.
  const testing_support::ScopedBuildSettings noSettings({"", "", ""});
  launch();
  EXPECT_EQ(javaCallCount("setTrackerWithTrackingId"), 0);
  // The first install's table writer normally sends a screen view during launch, so zero here
  // shows that views are held back as well.
  EXPECT_EQ(javaCallCount("sendScreen"), 0);
  EXPECT_FALSE(engine::hasTextureDecryptionKey());
  EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded("Parcelworks-5.plist"));
}

TEST_F(LaunchTest, TheTrackerAndTextureKeyArriveButAreNeverLoggedOrRecorded) {
  auto part = std::make_shared<RecordingTracker>();
  // Installed after SetUp, whose freshProcess removes any Java part. launch() alone keeps it,
  // whereas relaunchAt would drop it again. The test holds its own shared pointer to read the
  // identifier afterwards.
  bridge::setJavaPart(part);
  launch();

  EXPECT_EQ(part->trackingId, bridge::analyticsTrackingId());
  const std::array<std::uint32_t, 4> key = bridge::textureKeyParts();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(engine::textureDecryptionKeyPart(i), key[static_cast<std::size_t>(i)]);

  std::vector<std::string> secrets{std::string(bridge::analyticsTrackingId())};
  // Each key part is searched for in the forms a log line could print: 255 would give "000000ff",
  // "000000FF" and "255".
  for (std::uint32_t part32 : key) {
    secrets.push_back(engine::strprintf("%08x", part32));
    secrets.push_back(engine::strprintf("%08X", part32));
    secrets.push_back(engine::strprintf("%u", part32));
  }
  for (const std::string& line : logLines()) {
    for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  for (const bridge::JavaCall& call : bridge::javaCalls()) {
    for (const std::string& arg : call.args) {
      for (const std::string& secret : secrets) EXPECT_EQ(arg.find(secret), std::string::npos) << call.method;
    }
  }
}

// ---- Daily reset ----

struct DayCase {
  const char* name;
  const char* first;
  const char* second;
  bool resets;
};

class DailyResetTest : public app_test::AppTest, public testing::WithParamInterface<DayCase> {};

TEST_P(DailyResetTest, ResetsOnlyOnAnotherCalendarDate) {
  const DayCase& c = GetParam();
  relaunchAt(c.first);
  setContestEntryCounter(1);
  store().setBool("Item7", true);
  // An entry cool-down that was running: the new day's entries end it.
  store().setBool("isTimerShow_36109", true);
  store().flush();

  relaunchAt(c.second);
  // Days move forward only: the day kept is the later of the two.
  const engine::LocalTime second =
      engine::toLocalTime(std::max(localSeconds(c.first), localSeconds(c.second)));
  EXPECT_EQ(getContestEntryCounter(), c.resets ? 3 : 1);
  EXPECT_EQ(isContestEntryCooldownRunning(), !c.resets);
  EXPECT_EQ(store().getBool("Item7"), !c.resets);
  EXPECT_EQ(store().getInteger("CurrentDay"), second.monthDay);
  EXPECT_EQ(store().getInteger("CurrentDate"), second.year * 10000 + (second.month + 1) * 100 + second.monthDay);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DailyResetTest,
    testing::Values(DayCase{"LaterTheSameDay", "2025-06-15T00:00:00", "2025-06-15T23:59:59", false},
                    DayCase{"JustAfterMidnight", "2025-06-15T23:59:59", "2025-06-16T00:00:01", true},
                    DayCase{"SameDayNextMonth", "2025-06-15T12:00:00", "2025-07-15T12:00:00", true},
                    DayCase{"SameDayNextYear", "2025-06-15T12:00:00", "2026-06-15T12:00:00", true},
                    DayCase{"NewYear", "2025-12-31T22:00:00", "2026-01-01T01:00:00", true},
                    DayCase{"ClockMovedBackADay", "2025-06-15T12:00:00", "2025-06-14T12:00:00", false},
                    // 23:30 in Berlin is still the 15th although it is 21:30 UTC.
                    DayCase{"LocalMidnightNotUtc", "2025-06-15T01:30:00", "2025-06-15T23:30:00", false}),
    testing_support::rowName);

struct LegacyDayCase {
  const char* name;
  std::int32_t storedDay;
  bool resets;
};

class LegacyDailyResetTest : public app_test::AppTest, public testing::WithParamInterface<LegacyDayCase> {};

// Saves from before the full date was kept have only "CurrentDay"; the day of the month is all they
// can tell, and from then on the full date is known.
TEST_P(LegacyDailyResetTest, FallsBackToTheDayOfTheMonthOnce) {
  // Marks the save as already installed, so the launch treats it as an old save and not as a first
  // launch. "CurrentDate" is left unwritten to force the fallback.
  store().setBool("FirstInstall", true);
  store().setInteger("CurrentDay", GetParam().storedDay);
  setContestEntryCounter(1);
  store().flush();

  relaunchAt("2025-06-15T12:00:00");
  EXPECT_EQ(getContestEntryCounter(), GetParam().resets ? 3 : 1);
  EXPECT_EQ(store().getInteger("CurrentDate"), 20250615);

  // A month later the full date tells the days apart.
  setContestEntryCounter(1);
  // The day of the month is 15 again, so only the stored full date can show that this is another
  // day.
  relaunchAt("2025-07-15T12:00:00");
  EXPECT_EQ(getContestEntryCounter(), 3);
}

INSTANTIATE_TEST_SUITE_P(Saves, LegacyDailyResetTest,
                         testing::Values(LegacyDayCase{"SameDayOfMonth", 15, false},
                                         LegacyDayCase{"OtherDayOfMonth", 14, true}),
                         testing_support::rowName);

}  // namespace

namespace {

// A sale whose process died between its bookings and its reset is finished before the first stage
// reads the save, and a second launch finds nothing more to do.
TEST_F(LaunchTest, FinishesAnInterruptedPrestigeSaleBeforeAnyStage) {
  launch();
  // With the 420 from the first install, these 300 make the 720 expected once the sale is
  // finished.
  INCTotalReceivePrestige(300);
  BookPrestigeContract();
  // Starts at -1, a value no check expects, so an observer that never ran cannot pass for a
  // received prestige of 0.
  double receivedAtFirstStage = -1;
  // The observer stays installed through both relaunches, because freshProcess does not remove it,
  // and it overwrites the captured variable each time.
  app::setLaunchObserver([&](app::LaunchStage stage) {
    if (stage == app::LaunchStage::DrawingView) receivedAtFirstStage = getTotalReceivePrestige();
  });
  relaunchAt("2025-06-15T13:00:00");
  EXPECT_EQ(receivedAtFirstStage, 0);
  EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::None);
  EXPECT_EQ(getTotalCurrentPrestige(), 720);
  EXPECT_EQ(getTotalCoin(), 100);
  EXPECT_EQ(getContractSignNumber(), 1);

  // Prestige earned after the sale was finished. If the next launch completed the sale again, the
  // 50 would be gone by the first stage and the contract number would rise to 2.
  INCTotalReceivePrestige(50);
  relaunchAt("2025-06-15T14:00:00");
  EXPECT_EQ(receivedAtFirstStage, 50);
  EXPECT_EQ(getContractSignNumber(), 1);
}

}  // namespace
