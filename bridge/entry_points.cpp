// The native entry points' effects. They arrive on the Java part's thread: the store is safe to write
// from there, so its writes happen at once; everything else touches main-thread state and is queued
// for the next frame.
#include "bridge/entry_points.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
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

void showMessageBoxNextFrame(std::string text) {
  onMainThread([text = std::move(text)] { engine::showMessageBox(text, text); });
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

void isAdLoadFirstTimeAtLevelFromService(bool flag) {
  writeFlag("isAdLoadFirstTimeAtLevelFromService", flag);
}

void isRewardedVideoAdDisplayFromService(bool flag) { writeFlag("IsRewardedVideoDisplayFromService", flag); }

void isAdColonyAdAvailable() {
  writeFlag("isAdColonyAdAvailable", true);
  showMessageBoxNextFrame("AdColony ad Available");
}

void AdColonyVideoShown() {
  writeFlag("isAdColonyAdAvailable", false);
  showMessageBoxNextFrame("AdColony Video Compelte");
}

void getMountFilePath(std::string_view directory) {
  const std::string text(directory);
  if (const char* problem = mountPathProblem(directory)) {
    engine::logWarning("bridge", engine::strprintf("mount path \"%s\" refused (%s); search paths kept",
                                                   text.c_str(), problem));
    return;
  }
  writeFlag("isObbLoaded", true);
  onMainThread([folder = text + "/Qvo"] { engine::setSearchPaths({folder}); });
}

void ScaleMyView(std::string_view number) {
  double n = 0;
  const char* const first = number.data();
  const char* const last = first + number.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  if (number.empty() || ec != std::errc() || end != last || !std::isfinite(n)) {
    const std::string text(number);
    engine::logWarning("bridge",
                       engine::strprintf("view scale \"%s\" is not a finite number; ignored", text.c_str()));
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
