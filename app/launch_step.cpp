// The launch step's stages and the table that fixes their order.
#include "app/launch_step.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "app/popup_registration.h"
#include "app/splash_screen.h"
#include "bridge/analytics.h"
#include "bridge/build_settings.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/calendar_days.h"
#include "state/contest_comments.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/prestige_sale.h"
#include "state/starting_table.h"
#include "state/store_helpers.h"
#include "state/timer_slots.h"
#include "ui/set_common_value.h"
#include "ui/shared_animations.h"

namespace app {
namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
constexpr int kLeaderboardCount = 7;
constexpr int kSpriteSheetCount = 6;
constexpr int kDailyItemCount = 30;
constexpr int kCommentInboxSlot = 22;
constexpr int kTabletDifference = 107;

LaunchObserver& launchObserver() {
  static LaunchObserver observer;
  return observer;
}

std::string& drawingView() {
  static std::string name;
  return name;
}

// Loaded once and kept for the life of the process; nothing reads it yet.
engine::PlistDict& languageDictionary() {
  static engine::PlistDict dictionary;
  return dictionary;
}

void writeAdDefaults() {
  state_detail::writeFloat(state_keys::kAdScaleRatio, 1.0f);
  state_detail::writeFloat(state_keys::kScaleRatio, 1.0f);
  state_detail::writeBool(state_keys::kAdGravityBottom, true);
}

void loadDictionary() { languageDictionary() = engine::loadPlistDictionary("MultiLanguage.plist"); }

void addLeaderboardIds() { LeaderboardId.insert(LeaderboardId.end(), kLeaderboardCount, std::string()); }

// The key is a build setting; it goes to the engine only, never to the log. A build without one reads
// the textures as they are.
void handTextureKey() {
  if (!bridge::hasTextureKey()) return;
  const std::array<std::uint32_t, 4> parts = bridge::textureKeyParts();
  for (int i = 0; i < 4; ++i) engine::setTextureDecryptionKeyPart(i, parts[static_cast<std::size_t>(i)]);
}

void loadSpriteSheets() {
  for (int i = 0; i < kSpriteSheetCount; ++i) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(engine::strprintf("Parcelworks-%d.plist", i));
  }
}

void setFrameRateAndDesignSize() {
  engine::Director& director = engine::Director::instance();
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60.0);
  director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
}

void writeFirstInstallWhenDue() {
  if (engine::store().getBool(state_keys::kFirstInstall)) return;
  WriteFirstInstallState();
  // The table is already written (the install is one durable unit); the writer layer is still made, as
  // at every start of a cycle, so it reports its screen view. Its guard keeps it from writing again.
  SetCommonValue::create();
}

void copyTutorialFlag() { isHintPlayareaRunning = engine::store().getBool(state_keys::kWalkThroughHintRunning); }

// The inbox timer starts once per installation.
void startCommentInbox() {
  if (isCommentSectionAvailable()) return;
  SaveTimeForBooster(kCommentInboxSlot);
  setCommentSectionAvailable();
}

void runFirstScene() { engine::Director::instance().runWithScene(SplashScreen::createScene()); }

struct Stage {
  LaunchStage stage;
  std::string_view name;
  void (*run)();
};

// The launch step's order lives here and nowhere else.
constexpr std::array<Stage, 16> kStages{{
    {LaunchStage::DrawingView, "DrawingView", &EnsureDrawingView},
    {LaunchStage::SkeletonFlags, "SkeletonFlags", &ClearSkeletonFlags},
    {LaunchStage::ScreenFlags, "ScreenFlags", &SetScreenFlags},
    {LaunchStage::AdDefaults, "AdDefaults", &writeAdDefaults},
    {LaunchStage::AnalyticsTracker, "AnalyticsTracker", &bridge::setAnalyticsTracker},
    {LaunchStage::DailyReset, "DailyReset", &RunDailyReset},
    {LaunchStage::Dictionary, "Dictionary", &loadDictionary},
    {LaunchStage::LeaderboardIds, "LeaderboardIds", &addLeaderboardIds},
    {LaunchStage::TextureKey, "TextureKey", &handTextureKey},
    {LaunchStage::SpriteSheets, "SpriteSheets", &loadSpriteSheets},
    {LaunchStage::FrameRate, "FrameRate", &setFrameRateAndDesignSize},
    {LaunchStage::FirstInstall, "FirstInstall", &writeFirstInstallWhenDue},
    {LaunchStage::TutorialFlag, "TutorialFlag", &copyTutorialFlag},
    {LaunchStage::CommentInbox, "CommentInbox", &startCommentInbox},
    {LaunchStage::SharedAnimations, "SharedAnimations", &BuildSharedAnimations},
    {LaunchStage::FirstScene, "FirstScene", &runFirstScene},
}};

}  // namespace

std::string_view launchStageName(LaunchStage stage) {
  for (const Stage& entry : kStages) {
    if (entry.stage == stage) return entry.name;
  }
  return "unknown";
}

void setLaunchObserver(LaunchObserver observer) { launchObserver() = std::move(observer); }

void RunLaunchStep() {
  // Before anything reads the save: a sale killed between its bookings and its reset is finished.
  FinishInterruptedPrestigeSale();
  // Before any stage: the first scene may already lead to a popup.
  RegisterGamePopups();
  for (const Stage& entry : kStages) {
    entry.run();
    if (launchObserver()) launchObserver()(entry.stage);
  }
}

void EnsureDrawingView() {
  if (drawingView().empty()) drawingView() = "AndroidSampleProject";
}

const std::string& drawingViewName() { return drawingView(); }

void forgetDrawingView() { drawingView().clear(); }

void ClearSkeletonFlags() {
  engine::Store& store = engine::store();
  const std::int32_t stored = store.getInteger(state_keys::kSkeletonResetIndex);
  // The stored value is the last index; a corrupt one must not turn the launch into billions of writes.
  std::int32_t last = stored;
  if (last > kLastSkeletonFlagIndex) {
    engine::logWarning("app", engine::strprintf("skeleton reset index %d is beyond %d; clearing flags up to %d only",
                                                stored, kLastSkeletonFlagIndex, kLastSkeletonFlagIndex));
    last = kLastSkeletonFlagIndex;
  }
  for (std::int32_t i = kFirstSkeletonFlagIndex; i <= last; ++i) {
    const std::string name = store.getString(state_keys::skeletonName(i));
    state_detail::writeBool(state_keys::skeletonFlag(name), false);
  }
  state_detail::writeInteger(state_keys::kSkeletonIndex, 1);
  state_detail::writeBool(state_keys::kSkeletonFirstOpen, false);
  state_detail::writeInteger(state_keys::kSkeletonResetIndex, kFirstSkeletonFlagIndex);
}

void SetScreenFlags() {
  const engine::Size window = engine::Director::instance().getFrameSize();
  const bool tablet = (window.width == 768 && window.height == 1024) || (window.width == 1536 && window.height == 2048);
  if (tablet) {
    IpadDifference = kTabletDifference;
    isIpad = true;
  }
}

void RunDailyReset() {
  engine::Store& store = engine::store();
  std::int32_t date = countedToday();
  bool newDay = true;
  const bool hasDate = store.hasKey(state_keys::kCurrentDate);
  if (hasDate) {
    const std::int32_t last = store.getInteger(state_keys::kCurrentDate);
    if (isPlausibleDate(last)) {
      // Days move forward only: a date before the last reset is that day again.
      newDay = date > last;
      date = std::max(date, last);
    } else {
      state_detail::warnOncePerKey(state_keys::kCurrentDate,
                                   engine::strprintf("CurrentDate holds %d, no date; the day "
                                                     "starts anew",
                                                     last));
    }
  } else {
    // A save from before the full date was kept has only the day of the month: the best it can tell.
    newDay = store.getInteger(state_keys::kCurrentDay) != date % 100;
  }
  if (!newDay) {
    // A kept date is already today's here; a save without one starts keeping it.
    if (!hasDate) state_detail::writeInteger(state_keys::kCurrentDate, date);
    noteDateSeen(date);
    return;
  }
  // A new day ends a running entry cool-down too, or the countdown would stand over three entries.
  RefillContestEntries();
  store.setInteger(state_keys::kCurrentDay, date % 100);
  store.setInteger(state_keys::kCurrentDate, date);
  noteDateSeen(date);
  store.flush();
  for (int i = 1; i <= kDailyItemCount; ++i) state_detail::writeBool(state_keys::dailyItem(i), false);
}

}  // namespace app
