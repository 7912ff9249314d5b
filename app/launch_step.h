// The launch step the application delegate runs once per process: its stages in their fixed order,
// and the stages that decide something on their own (skeleton flags, screen flags, daily reset).
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

// The stages of the launch step, in the order they run.
enum class LaunchStage {
  DrawingView,
  SkeletonFlags,
  ScreenFlags,
  AdDefaults,
  AnalyticsTracker,
  DailyReset,
  Dictionary,
  LeaderboardIds,
  TextureKey,
  SpriteSheets,
  FrameRate,
  FirstInstall,
  TutorialFlag,
  CommentInbox,
  SharedAnimations,
  FirstScene,
};

// A readable name of the stage ("DailyReset"), for test failures.
std::string_view launchStageName(LaunchStage stage);

// Called after each stage has run; tests look at the store and the globals there. Empty: none.
using LaunchObserver = std::function<void(LaunchStage finished)>;
void setLaunchObserver(LaunchObserver observer);

// Runs every stage in order, ending with the splash screen as the first scene. Never fails: missing
// keys read as empty (a fresh install), missing sheets and pictures are logged by the engine.
void RunLaunchStep();

// Creates the drawing view "AndroidSampleProject" when there is none yet. Headless, the view is only
// its name; the window itself is the director's frame size.
void EnsureDrawingView();
// The drawing view's name; empty before one was created.
const std::string& drawingViewName();
// Forgets the drawing view (tests: a fresh process).
void forgetDrawingView();

// Clears the flags of the old skeleton loader for the indices 1000 up to Integer "SpineResetData",
// at most up to kLastSkeletonFlagIndex (a larger stored value is logged once), then leaves the loader's
// keys at their start values.
inline constexpr int kFirstSkeletonFlagIndex = 1000;
inline constexpr int kLastSkeletonFlagIndex = 1999;
void ClearSkeletonFlags();

// isIpad and IpadDifference from the window size (768 x 1024 and 1536 x 2048 are tablets).
void SetScreenFlags();

// Once per calendar day: three contest entries and the thirty daily item flags cleared. The day is
// recognised by its full date (Integer "CurrentDate", year * 10000 + month * 100 + day), which moves
// forward only: a date before the last reset or the latest date seen (countedToday) is that day again.
// A save without it falls back to the day of the month in Integer "CurrentDay", kept up to date as well.
void RunDailyReset();

}  // namespace app
