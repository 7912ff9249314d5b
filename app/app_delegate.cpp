// The delegate's lifecycle steps and its one static owner.
#include "app/app_delegate.h"

#include <memory>

#include "app/launch_step.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "state/globals.h"
#include "state/timer_slots.h"

namespace {

constexpr int kAwayTimerSlot = 1002;

// Built on the first call rather than as a global, so the entry hook, which runs while the library
// is loading, does not depend on the order of static initialisation.
std::unique_ptr<AppDelegate>& delegateOwner() {
  static std::unique_ptr<AppDelegate> owner;
  return owner;
}

}  // namespace

engine::SurfaceAttributes AppDelegate::surfaceAttributes() const {
  return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
  app::RunLaunchStep();
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::instance().pause();
  SaveTimeForBooster(kAwayTimerSlot);
  engine::Audio& audio = engine::audio();
  audio.pauseAllEffects();
  audio.setEffectsVolume(0);
  audio.setMusicVolume(0);
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::instance().resume();
  isIdelEarnCoinAvailable = true;
  engine::Audio& audio = engine::audio();
  audio.resumeAllEffects();
  // A switch that is not 1 leaves its volume at the 0 set on entering the background, so music
  // turned off in the game stays silent.
  if (music == 1) audio.setMusicVolume(1.0f);
  if (effects == 1) audio.setEffectsVolume(1.0f);
}

// The pointer is borrowed: the next startParcelworks call destroys the delegate behind it, so it
// must not be kept across that call.
AppDelegate* appDelegate() { return delegateOwner().get(); }

void startParcelworks() {
  engine::logInfo("app", "entry hook: creating the application delegate");
  // The old delegate goes first, so there is never more than one.
  delegateOwner().reset();
  delegateOwner() = std::make_unique<AppDelegate>();
}
