// The popups the play screen opens, by kind. Each game folder registers the makers of its popups from one
// function the launch step calls (registerFactoryPopups(), ...); a kind nobody registered makes nothing
// (one log line per kind), so the play screen skips it cleanly. The play screen never includes a popup's
// header: popups depend on the play screen, not the reverse. Its own tutorial overlay is the exception:
// it lives in the play screen's library and is built in. Popups that other popups open (the not-enough
// popup, the approval popup, ...) are no kinds here: their opener makes them itself.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/node.h"

// Node tag of an open popup: a popup counts as open exactly while its host has a child with this
// tag. The host is the play screen, or a popup that opens its own over itself (the milestone list, the
// offline-earnings confirm layer, the not-enough popup).
inline constexpr int TAGPopup = 2121;

enum class PlayareaPopup {
  // The six bottom-panel screens, in thumb order 0..5.
  FactoriesInfo,
  M3Popup,
  MilestonePopup,
  BDP_Shop,
  ContestEntry,
  Profile,
  // Top panel.
  SettingPopupPlayarea,
  CommentSection,
  CurrencyExchangePopup,
  // Floor list buttons.
  ATMPopup,
  DailyMissionPopup,
  LiftCapacityPopup,
  StorageCapacityPopup,
  // Booster row, 3X button and flying object.
  TempBoosterVideo,
  SpinWheelPopup,
  MultiplyProfitePopup,
  TimeTravel,
  FlyingReward,
  // Per-frame step.
  WelcomeBack,
  // Tutorial overlay.
  PlayareaHint,
  // Not a popup: the number of kinds, which sizes the registry's tables.
  Count,
};

inline constexpr std::size_t kPlayareaPopupCount = static_cast<std::size_t>(PlayareaPopup::Count);

// Class name of the kind, as it appears in log lines ("BDP_Shop").
std::string_view playareaPopupName(PlayareaPopup kind);

struct PlayareaPopupMaker {
  // Builds the popup (its static factory); may return null when its set-up fails.
  std::function<engine::Ref<engine::Node>()> create;
  // Optional: the call the opener makes once the popup is on the play screen, with the opener's
  // argument (BDP_Shop: the tab to show; TempBoosterVideo: the booster; TimeTravel: the minutes;
  // FlyingReward: the reward kind).
  std::function<void(engine::Node& popup, int argument)> configure;
};

// A maker whose create step is T::create() and which has no configure step.
template <typename T>
PlayareaPopupMaker playareaPopupMakerOf() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return T::create(); };
  return maker;
}

// Installs the maker of kind, replacing an earlier one. Main thread only.
void registerPlayareaPopup(PlayareaPopup kind, PlayareaPopupMaker maker);
// Forgets every maker, the built-in ones too (tests), and which missing kinds were already logged.
void clearPlayareaPopups();
// Installs the makers of the play screen's own library (the tutorial overlay, PlayareaHint), which the
// registry starts with. Main thread only.
void registerBuiltInPlayareaPopups();
bool isPlayareaPopupAvailable(PlayareaPopup kind);

// A new popup of kind, or null: unregistered kinds log "playscreen: <Popup> is not available yet" once.
engine::Ref<engine::Node> makePlayareaPopup(PlayareaPopup kind);
// Runs the kind's configure step on popup, if it has one.
void configurePlayareaPopup(PlayareaPopup kind, engine::Node& popup, int argument);
