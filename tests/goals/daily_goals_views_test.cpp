// Each of the inbox, its reward, the daily bonus and the daily mission reports its screen view once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bridge/java_part.h"
#include "daily_goals_fixture.h"
#include "engine/store.h"
#include "goals/comment_section.h"
#include "goals/comment_section_collect.h"
#include "goals/daily_bonus_popup.h"
#include "goals/daily_mission_popup.h"
#include "state/contest_comments.h"
#include "support/row_name.h"

namespace daily_goals_test {
namespace {

struct ViewRow {
  const char* name;
  // The exact argument expected in the sendScreen call, prefix included; CommentSection's prefix
  // differs from the other three.
  const char* view;
  // Returns the base node type so that four unrelated popup classes fit one table.
  std::function<engine::Ref<engine::Node>()> make;
};

class ScreenViews : public DailyGoalsTest, public testing::WithParamInterface<ViewRow> {};

TEST_P(ScreenViews, EachOpeningReportsItsScreen) {
  // Leaves a reward waiting, so that the collect popup is created with one in the save.
  RecordCommentReward(CurrencyKind::Coins, 100);
  // Santa's hints send views of their own.
  engine::store().setBool("isFirstTimeDailyMission", true);
  engine::store().setBool("isFirstTimeCommentSectionHint", true);
  // Drops the calls made during set-up; it has to come before make(), or they could be counted
  // too.
  bridge::clearJavaCalls();
  // The popup is never added to a screen and its reference ends with this statement, so both
  // reports must be sent while it is created.
  ASSERT_NE(GetParam().make(), nullptr);
  const bridge::JavaCall view{"sendScreen", {GetParam().view}};
  // Compares method and arguments together. Exactly one match rules out a missing report as well
  // as a doubled one.
  EXPECT_EQ(std::count(bridge::javaCalls().begin(), bridge::javaCalls().end(), view), 1);
  EXPECT_EQ(std::count(bridge::javaCalls().begin(), bridge::javaCalls().end(), bridge::JavaCall{"mainScreenFalse", {}}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    DailyGoals, ScreenViews,
    testing::Values(ViewRow{"CommentSection", "Lumenfrost : CommentSection", [] { return engine::Ref<engine::Node>(CommentSection::create()); }},
                    ViewRow{"CommentSectionCollect", "Hollowmere : CommentSectionCollect",
                            [] { return engine::Ref<engine::Node>(CommentSectionCollect::create()); }},
                    ViewRow{"DailyBonusPopup", "Hollowmere : DailyBonusPopup", [] { return engine::Ref<engine::Node>(DailyBonusPopup::create()); }},
                    ViewRow{"DailyMissionPopup", "Hollowmere : DailyMissionPopup",
                            [] { return engine::Ref<engine::Node>(DailyMissionPopup::create()); }}),
    testing_support::rowName);

}  // namespace
}  // namespace daily_goals_test
