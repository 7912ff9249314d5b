// The registry of popup makers the play screen opens by kind.
#include "playscreen/playarea_popups.h"

#include <array>
#include <string>

#include "engine/log.h"
#include "playscreen/playarea_hint.h"

namespace {

// Keeps one maker per popup kind in a table indexed by the enum value, so the opener needs only
// the kind. makePlayareaPopup creates the popup, and configurePlayareaPopup passes it the opener's
// argument in a separate, later call. Public functions check the kind before indexing, and a kind
// without a maker yields null instead of failing.
constexpr std::size_t kKindCount = kPlayareaPopupCount;

struct KindName {
  PlayareaPopup kind;
  std::string_view name;
};

// One row per kind, in the enum's order; the assertions below make a missing or misplaced row a
// compile error.
constexpr std::array<KindName, kKindCount> kNames{{
    {PlayareaPopup::FactoriesInfo, "FactoriesInfo"},
    {PlayareaPopup::M3Popup, "M3Popup"},
    {PlayareaPopup::MilestonePopup, "MilestonePopup"},
    {PlayareaPopup::BDP_Shop, "BDP_Shop"},
    {PlayareaPopup::ContestEntry, "ContestEntry"},
    {PlayareaPopup::Profile, "Profile"},
    {PlayareaPopup::SettingPopupPlayarea, "SettingPopupPlayarea"},
    {PlayareaPopup::CommentSection, "CommentSection"},
    {PlayareaPopup::CurrencyExchangePopup, "CurrencyExchangePopup"},
    {PlayareaPopup::ATMPopup, "ATMPopup"},
    {PlayareaPopup::DailyMissionPopup, "DailyMissionPopup"},
    {PlayareaPopup::LiftCapacityPopup, "LiftCapacityPopup"},
    {PlayareaPopup::StorageCapacityPopup, "StorageCapacityPopup"},
    {PlayareaPopup::TempBoosterVideo, "TempBoosterVideo"},
    {PlayareaPopup::SpinWheelPopup, "SpinWheelPopup"},
    {PlayareaPopup::MultiplyProfitePopup, "MultiplyProfitePopup"},
    {PlayareaPopup::TimeTravel, "TimeTravel"},
    {PlayareaPopup::FlyingReward, "FlyingReward"},
    {PlayareaPopup::WelcomeBack, "WelcomeBack"},
    {PlayareaPopup::PlayareaHint, "PlayareaHint"},
}};

// A forgotten row leaves the array's last entry zeroed, with kind 0 and an empty name, so one of
// the two tests catches it.
consteval bool namesFollowKinds() {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i].kind != static_cast<PlayareaPopup>(i) || kNames[i].name.empty()) return false;
  }
  return true;
}
static_assert(namesFollowKinds(), "every popup kind needs its row in kNames, in the enum's order");

struct Registry {
  std::array<PlayareaPopupMaker, kKindCount> makers;
  // Remembers per kind that its absence was logged, so repeated attempts to open it do not flood
  // the log.
  std::array<bool, kKindCount> reportedMissing{};
};

std::size_t indexOf(PlayareaPopup kind) { return static_cast<std::size_t>(kind); }

// Count is no kind; asking for it is the caller's mistake.
bool isKind(PlayareaPopup kind) {
  if (indexOf(kind) < kKindCount) return true;
  engine::logWarning("playscreen", "popup kind out of range");
  return false;
}

void installBuiltIns(Registry& r) { r.makers[indexOf(PlayareaPopup::PlayareaHint)] = PlayareaHint::popupMaker(); }

// Built on first use, so makers can be registered at any point of start-up and the built-in one is
// already in place.
Registry& registry() {
  static Registry r = [] {
    Registry built;
    installBuiltIns(built);
    return built;
  }();
  return r;
}

}  // namespace

// Gives "unknown" for a bad kind without logging, unlike the functions that go through isKind.
std::string_view playareaPopupName(PlayareaPopup kind) {
  const std::size_t i = indexOf(kind);
  return i < kKindCount ? kNames[i].name : std::string_view("unknown");
}

void registerPlayareaPopup(PlayareaPopup kind, PlayareaPopupMaker maker) {
  if (!isKind(kind)) return;
  registry().makers[indexOf(kind)] = std::move(maker);
}

// Assigning an empty Registry skips installBuiltIns, so the tutorial overlay stays unavailable
// until registerBuiltInPlayareaPopups is called.
void clearPlayareaPopups() { registry() = Registry{}; }

void registerBuiltInPlayareaPopups() { installBuiltIns(registry()); }

bool isPlayareaPopupAvailable(PlayareaPopup kind) {
  return isKind(kind) && static_cast<bool>(registry().makers[indexOf(kind)].create);
}

// Null can mean a bad kind, no maker, or a create step that itself returned null, so callers must
// test the result.
engine::Ref<engine::Node> makePlayareaPopup(PlayareaPopup kind) {
  if (!isKind(kind)) return nullptr;
  Registry& r = registry();
  const std::size_t i = indexOf(kind);
  if (!r.makers[i].create) {
    if (!r.reportedMissing[i]) {
      r.reportedMissing[i] = true;
      engine::logInfo("playscreen", std::string(kNames[i].name) + " is not available yet");
    }
    return nullptr;
  }
  return r.makers[i].create();
}

void configurePlayareaPopup(PlayareaPopup kind, engine::Node& popup, int argument) {
  if (!isKind(kind)) return;
  const PlayareaPopupMaker& maker = registry().makers[indexOf(kind)];
  // A maker without a configure step is normal, and the argument is then ignored.
  if (maker.configure) maker.configure(popup, argument);
}
