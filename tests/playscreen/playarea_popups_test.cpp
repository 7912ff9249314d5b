// The popup registry: every kind has its own class name, and misuse of a kind is refused.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "playscreen/playarea_popups.h"
#include "support/log_capture.h"

namespace {

// Compares the popup registry with a separate table of kinds and names, then tries the Count
// value, which marks the end of the kinds, as if it were a kind. The two tests share no state
// beyond the registry itself.
struct KindRow {
  PlayareaPopup kind;
  const char* name;
};

// Written out by hand, so a row of the registry that slipped by one shows here.
constexpr KindRow kRows[] = {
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
};

TEST(PlayareaPopupRegistry, EveryKindHasItsOwnName) {
  // Stops the test when a kind has been added or removed without its row here, since the loop
  // would not notice a missing row.
  ASSERT_EQ(std::size(kRows), kPlayareaPopupCount);
  std::set<std::string> seen;
  for (const KindRow& row : kRows) {
    EXPECT_EQ(playareaPopupName(row.kind), row.name);
    // insert() reports false in second when the name is already in the set, so two kinds sharing a
    // name fail here.
    EXPECT_TRUE(seen.insert(row.name).second) << row.name;
  }
}

TEST(PlayareaPopupRegistry, CountIsNoKind) {
  testing_support::LogCapture log;
  registerPlayareaPopup(PlayareaPopup::Count, PlayareaPopupMaker{[] { return engine::Ref<engine::Node>(); }, {}});
  // This check carries the refusal: the maker above returns an empty node, so the null result
  // below would look the same had it been registered.
  EXPECT_FALSE(isPlayareaPopupAvailable(PlayareaPopup::Count));
  EXPECT_EQ(makePlayareaPopup(PlayareaPopup::Count), nullptr);
  EXPECT_EQ(playareaPopupName(PlayareaPopup::Count), "unknown");
  EXPECT_GE(log.countContaining("popup kind out of range"), 1u);
}

}  // namespace
