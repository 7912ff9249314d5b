// A game killed in the middle of paying a daily reward: the reward and its mark are one saved change, so
// the next launch finds both or neither.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "daily_goals_fixture.h"
#include "engine/store.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/daily_bonus.h"
#include "state/killed_child.h"
#include "state/missions.h"
#include "support/row_name.h"

namespace daily_goals_test {
namespace {

// What the saved state shows after the child: the reward's balance change and its mark.
struct Seen {
  double paid = 0;
  bool marked = false;
};

struct CrashRow {
  const char* name;
  // Named write step to die at; null dies right after the work.
  const char* killAt;
  std::function<void()> prepare;
  std::function<void()> work;
  std::function<Seen(double coinsBefore, double diamondsBefore)> seen;
  Seen expected;
};

class KilledMidReward : public DailyGoalsTest, public testing::WithParamInterface<CrashRow> {};

TEST_P(KilledMidReward, LeavesBothOrNeither) {
  GetParam().prepare();
  engine::store().flush();
  const double coins = getTotalCoin();
  const double diamonds = getTotalDiamond();
  const std::string path = engine::store().path();
  ASSERT_TRUE(state_test::runKilledChild(path, GetParam().killAt, GetParam().work));
  const Seen seen = GetParam().seen(coins, diamonds);
  EXPECT_DOUBLE_EQ(seen.paid, GetParam().expected.paid);
  EXPECT_EQ(seen.marked, GetParam().expected.marked);
}

void openToday() { StartDailyBonusDay(); }
Seen dailyBonusSeen(double, double diamonds) { return {getTotalDiamond() - diamonds, isDailyBonusCollected(0)}; }
void missionPrepare() {
  setMissionCurrent(3);
  CreateMission();
}
Seen missionSeen(double coins, double) { return {getTotalCoin() - coins, getMissionCurrent() == 4}; }
Seen collectSeen(double, double diamonds) { return {getTotalDiamond() - diamonds, !isCommentRewardWaiting()}; }
void twentyRight() {
  ResetCommentRightAns();
  setCommentRightANS(20);
}
// The count back at 0 counts as "marked"; the reward waiting as "paid" (1).
Seen recordSeen(double, double) { return {isCommentRewardWaiting() ? 1.0 : 0.0, getCommentRightANS() == 0}; }

INSTANTIATE_TEST_SUITE_P(
    DailyGoals, KilledMidReward,
    testing::Values(
        CrashRow{"DailyBonusBetweenMarkAndCredit", "daily-bonus:marked", openToday,
                 [] { CollectDailyBonus(0, CurrencyKind::Diamonds, 30); }, dailyBonusSeen, {0, false}},
        CrashRow{"DailyBonusAfterTheClaim", nullptr, openToday, [] { CollectDailyBonus(0, CurrencyKind::Diamonds, 30); }, dailyBonusSeen,
                 {30, true}},
        CrashRow{"MissionBetweenPrizeAndNextMission", "mission:paid", missionPrepare, [] { ClaimMission(500); },
                 missionSeen, {0, false}},
        CrashRow{"MissionAfterTheClaim", nullptr, missionPrepare, [] { ClaimMission(500); }, missionSeen, {500, true}},
        CrashRow{"CommentRewardBetweenCreditAndClear", "comment-reward:paid", [] { RecordCommentReward(CurrencyKind::Diamonds, 17); },
                 [] { CollectCommentReward(); }, collectSeen, {0, false}},
        CrashRow{"CommentRewardAfterHurray", nullptr, [] { RecordCommentReward(CurrencyKind::Diamonds, 17); }, [] { CollectCommentReward(); },
                 collectSeen, {17, true}},
        CrashRow{"CommentRewardBetweenCountAndReward", "comment-reward:count-reset", twentyRight,
                 [] { RecordCommentReward(CurrencyKind::Coins, 120); }, recordSeen, {0, false}},
        CrashRow{"CommentRewardRecorded", nullptr, twentyRight, [] { RecordCommentReward(CurrencyKind::Coins, 120); }, recordSeen, {1, true}}),
    testing_support::rowName);

}  // namespace
}  // namespace daily_goals_test
