// The native entry points' effects. They arrive on the Java part's thread: the store is safe to write
// from there, so its writes happen at once; everything else touches main-thread state and is queued
// for the next frame.
#include "bridge/entry_points.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>

#include "bridge/build_settings.h"
#include "bridge/java_part.h"
#include "bridge/rewarded_video.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/platform_ui.h"
#include "engine/resources.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/keys.h"

bool isSignIn = false;

namespace bridge {
namespace {

struct MainThreadState {
  double scaleInPixels = 0;
  bool scaleWithAnimation = false;
};

MainThreadState& mainState() {
  static MainThreadState state;
  return state;
}

void onMainThread(std::function<void()> fn) { engine::Director::instance().runOnMainThread(std::move(fn)); }

void writeFlag(std::string_view key, bool value) {
  engine::Store& s = engine::store();
  s.setBool(key, value);
  s.flush();
}

// Boxes waiting for the main thread. The Java part may call far faster than frames run; a player sees
// a handful of boxes at most, so the rest are dropped, with one log line until the queue drains.
std::atomic<int> queuedMessageBoxes{0};
std::atomic<bool> messageBoxDropReported{false};

void showMessageBoxNextFrame(std::string text) {
  if (queuedMessageBoxes.fetch_add(1) >= kMaxQueuedMessageBoxes) {
    queuedMessageBoxes.fetch_sub(1);
    if (!messageBoxDropReported.exchange(true)) {
      engine::logWarning(
          "bridge", engine::strprintf("%d message boxes already wait for the next frame; more are dropped",
                                      kMaxQueuedMessageBoxes));
    }
    return;
  }
  // The place in the queue is given back when the hand-over is run or thrown away unrun (a reset).
  const auto place = std::shared_ptr<void>(nullptr, [](void*) {
    if (queuedMessageBoxes.fetch_sub(1) == 1) messageBoxDropReported = false;
  });
  onMainThread([text = std::move(text), place] { engine::showMessageBox(text, text); });
}

// Null when the path may be mounted, else why not.
const char* mountPathProblem(std::string_view directory) {
  if (directory.empty() || directory.front() != '/') return "not an absolute path";
  if (directory.find("..") != std::string_view::npos) return "contains \"..\"";
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::path(directory), ec)) return "no such folder";
  return nullptr;
}

}  // namespace

void SignInSuccessfully() {
  onMainThread([] { isSignIn = true; });
}

void SignOutSuccessfully() {
  onMainThread([] { isSignIn = false; });
}

void getReward() { grantPendingReward(); }

void videoFailCallback() { failPendingVideo(); }

void isAdLoadFirstTimeAtLevelFromService(bool flag) { writeFlag(state_keys::kAdLoadFirstTimeAtLevel, flag); }

void isRewardedVideoAdDisplayFromService(bool flag) { writeFlag(state_keys::kRewardedVideoDisplay, flag); }

void isAdColonyAdAvailable() {
  writeFlag(state_keys::kAdColonyAdAvailable, true);
  showMessageBoxNextFrame("AdColony ad Available");
}

void AdColonyVideoShown() {
  writeFlag(state_keys::kAdColonyAdAvailable, false);
  showMessageBoxNextFrame("AdColony Video Compelte");
}

void getMountFilePath(std::string_view directory) {
  if (const char* problem = mountPathProblem(directory)) {
    engine::logWarning("bridge", engine::strprintf("mount path %s refused (%s); search paths kept",
                                                   engine::quotedForLog(directory).c_str(), problem));
    return;
  }
  writeFlag(state_keys::kObbLoaded, true);
  onMainThread([folder = std::string(directory) + "/Qvo"] { engine::setSearchPaths({folder}); });
}

void ScaleMyView(std::string_view number) {
  double n = 0;
  const char* const first = number.data();
  const char* const last = first + number.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  if (number.empty() || ec != std::errc() || end != last || !std::isfinite(n)) {
    engine::logWarning("bridge", engine::strprintf("view scale %s is not a finite number; ignored",
                                                   engine::quotedForLog(number).c_str()));
    return;
  }
  // The scale is n + 1; a zero, negative or absurd one would collapse or blow up every view.
  if (n + 1 < kMinViewScale || n + 1 > kMaxViewScale) {
    engine::logWarning("bridge", engine::strprintf("view scale %s gives %g, outside %g to %g; ignored",
                                                   engine::quotedForLog(number).c_str(), n + 1, kMinViewScale,
                                                   kMaxViewScale));
    return;
  }
  onMainThread([n] {
    MainThreadState& state = mainState();
    state.scaleInPixels = n + 1;
    state.scaleWithAnimation = true;
    if (engine::Director::instance().getRunningScene() == nullptr) {
      callJavaPart({"taskbarRemoveCallback", {}}, [](JavaPart& part) { part.taskbarRemoveCallback(); });
    }
  });
}

std::string GetAccessModifier() { return std::string(accessCode()); }

double scaleInPixels() { return mainState().scaleInPixels; }

bool isScaleWithAnimation() { return mainState().scaleWithAnimation; }

void resetEntryPointState() {
  isSignIn = false;
  mainState() = MainThreadState{};
  clearPendingVideo();
}

}  // namespace bridge
