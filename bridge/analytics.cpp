// Screen-view names and the two analytics calls.
#include "bridge/analytics.h"

#include <array>
#include <atomic>
#include <cstdint>

#include "bridge/build_settings.h"
#include "bridge/demo_class.h"
#include "bridge/java_part.h"
#include "engine/log.h"

namespace bridge {
namespace {

// Sends analytics through the installed Java part, and only logs a line when the build has no
// tracking id. A screen's set-up passes its class name to reportScreenSetUp, which has the prefix
// looked up, joins the two into the view name and sends it. Both senders ask analyticsOff first,
// so without an id no analytics call is even recorded.
struct PrefixRow {
  std::string_view className;
  std::string_view prefix;
};

constexpr std::array<PrefixRow, 5> kPrefixRows{{{"AchievementPopup", "Lumenfrost"},
                                                {"CommentSection", "Lumenfrost"},
                                                {"FlyingReward", "Lumenfrost"},
                                                {"MainScreen", "Quintrelle"},
                                                {"LoadingScreen", "Quintrelle"}}};

constexpr std::string_view kDefaultPrefix = "Hollowmere";

// A build without a tracking id sends nothing to the analytics plug-in; it says so once.
bool analyticsOff() {
  if (!analyticsTrackingId().empty()) return false;
  // The settings' version plus one, once reported for them.
  static std::atomic<std::uint64_t> reportedFor{0};
  // Adding one keeps the mark above the initial 0: the first call for version 0 swaps 0 for 1 and
  // logs, the next finds 1 and stays quiet.
  const std::uint64_t mark = buildSettingsVersion() + 1;
  if (reportedFor.exchange(mark) != mark) {
    engine::logInfo("bridge", "this build has no analytics tracking id; analytics calls are skipped");
  }
  return true;
}

}  // namespace

void setAnalyticsTracker() {
  if (analyticsOff()) return;
  callJavaPart({"setTrackerWithTrackingId", {"<hidden>"}},
               [](JavaPart& part) { part.setTrackerWithTrackingId(analyticsTrackingId()); });
}

void sendScreenView(std::string_view screenName) {
  if (analyticsOff()) return;
  callJavaPart({"sendScreen", {std::string(screenName)}},
               [&](JavaPart& part) { part.sendScreen(screenName); });
}

std::string screenViewName(std::string_view className) {
  std::string_view prefix = kDefaultPrefix;
  for (const PrefixRow& row : kPrefixRows) {
    if (row.className == className) prefix = row.prefix;
  }
  std::string name(prefix);
  name += " : ";
  name += className;
  return name;
}

void reportScreenSetUp(std::string_view className) {
  // Without a tracking id only this step is skipped; the two promotion calls below still go out.
  sendScreenView(screenViewName(className));
  demoClass::QvoPromotion_ShowHomeScreenPopup(false);
  demoClass::QvoPromotion_HideMoreButton();
}

}  // namespace bridge
