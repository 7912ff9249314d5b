// Screen-view names and the two analytics calls.
#include "bridge/analytics.h"

#include <array>

#include "bridge/build_settings.h"
#include "bridge/demo_class.h"
#include "bridge/java_part.h"

namespace bridge {
namespace {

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

}  // namespace

void setAnalyticsTracker() {
  callJavaPart({"setTrackerWithTrackingId", {"<hidden>"}},
               [](JavaPart& part) { part.setTrackerWithTrackingId(analyticsTrackingId()); });
}

void sendScreenView(std::string_view screenName) {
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
  sendScreenView(screenViewName(className));
  demoClass::QvoPromotion_ShowHomeScreenPopup(false);
  demoClass::QvoPromotion_HideMoreButton();
}

}  // namespace bridge
