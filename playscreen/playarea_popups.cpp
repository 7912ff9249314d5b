// The registry of popup makers the play screen opens by kind.
#include "playscreen/playarea_popups.h"

#include <array>
#include <string>

#include "engine/log.h"
#include "playscreen/playarea_hint.h"

namespace {

constexpr std::size_t kKindCount = static_cast<std::size_t>(PlayareaPopup::PlayareaHint) + 1;

constexpr std::array<std::string_view, kKindCount> kNames{
    "FactoriesInfo",        "M3Popup",           "MilestonePopup",    "BDP_Shop",
    "ContestEntry",         "Profile",           "SettingPopupPlayarea", "CommentSection",
    "CurrencyExchangePopup", "ATMPopup",         "DailyMissionPopup", "LiftCapacityPopup",
    "StorageCapacityPopup", "TempBoosterVideo",  "SpinWheelPopup",    "MultiplyProfitePopup",
    "TimeTravel",           "FlyingReward",      "WelcomeBack",       "PlayareaHint",
};

struct Registry {
  std::array<PlayareaPopupMaker, kKindCount> makers;
  std::array<bool, kKindCount> reportedMissing{};
};

std::size_t indexOf(PlayareaPopup kind) { return static_cast<std::size_t>(kind); }

void installBuiltIns(Registry& r) { r.makers[indexOf(PlayareaPopup::PlayareaHint)] = PlayareaHint::popupMaker(); }

Registry& registry() {
  static Registry r = [] {
    Registry built;
    installBuiltIns(built);
    return built;
  }();
  return r;
}

}  // namespace

std::string_view playareaPopupName(PlayareaPopup kind) { return kNames[indexOf(kind)]; }

void registerPlayareaPopup(PlayareaPopup kind, PlayareaPopupMaker maker) {
  registry().makers[indexOf(kind)] = std::move(maker);
}

void clearPlayareaPopups() { registry() = Registry{}; }

void registerBuiltInPlayareaPopups() { installBuiltIns(registry()); }

bool isPlayareaPopupAvailable(PlayareaPopup kind) { return static_cast<bool>(registry().makers[indexOf(kind)].create); }

engine::Ref<engine::Node> makePlayareaPopup(PlayareaPopup kind) {
  Registry& r = registry();
  const std::size_t i = indexOf(kind);
  if (!r.makers[i].create) {
    if (!r.reportedMissing[i]) {
      r.reportedMissing[i] = true;
      engine::logInfo("playscreen", std::string(kNames[i]) + " is not available yet");
    }
    return nullptr;
  }
  return r.makers[i].create();
}

void configurePlayareaPopup(PlayareaPopup kind, engine::Node& popup, int argument) {
  const PlayareaPopupMaker& maker = registry().makers[indexOf(kind)];
  if (maker.configure) maker.configure(popup, argument);
}
