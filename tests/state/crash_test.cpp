// A process killed in the middle of the first-install write or of the prestige reset leaves the save as
// it was before: all of the write or none of it. The child is killed with SIGKILL at a named step.
#include <gtest/gtest.h>

#include <string>

#include "engine/store.h"
#include "killed_child.h"
#include "state/catalogue.h"
#include "state_fixture.h"

namespace {

std::string stepName(const testing::TestParamInfo<const char*>& row) {
  std::string name = row.param;
  for (char& c : name) {
    if (c == ':' || c == '-') c = '_';
  }
  return name;
}

enum class Work { Install, Reset };

class CrashTest : public state_test::StateTest {
 protected:
  // Runs the work in a child process on the same save file, killed at killAt (nullptr: runs to the end and
  // is killed right after, before anything else could flush). Returns true when the child died by SIGKILL.
  bool runChild(Work work, const char* killAt) {
    return state_test::runKilledChild(savePath(), killAt, [work] {
      if (work == Work::Install) {
        WriteFirstInstallState();
      } else {
        ResetAllData();
      }
    });
  }

  static void expectNoInstallation() {
    const engine::Store& store = engine::store();
    EXPECT_FALSE(store.getBool("FirstInstall"));
    for (const char* key : {"CurrentDayCount", "GameTotalCoin", "isFistTimeSetAllValue", "setMultiplyValue0",
                            "setLockShuttorPrize1", "setPerItemFloorRewardPrize9", "Factory4Product10Prize",
                            "Booster6Prize", "factory4BottomMachine", "setMissionCurrent_Category",
                            "isTimerShow_10020", "factoryNumber0Unlocked", "isAutoCollectHintRunning"}) {
      EXPECT_FALSE(store.hasKey(key)) << key << " survived a killed install";
    }
  }

  static void expectWholeInstallation() {
    EXPECT_TRUE(engine::store().getBool("FirstInstall"));
    EXPECT_EQ(getTotalCoin(), 150);
    EXPECT_EQ(getMachinePrize(4, 0), 500);
    EXPECT_EQ(getBottomMachine(4), 9);
    EXPECT_EQ(getBoosterPrize(6), 199);
    EXPECT_EQ(GetMissionTextDesc(), "Allot Manager To The 2nd Floor Of The Factory");
    EXPECT_TRUE(getFactoryStatus(0));
    EXPECT_TRUE(engine::store().getBool("isAutoCollectHintRunning"));
  }

  // A run in progress: some coins, a raised multiplier and 300 prestige received, all durable.
  void prepareRunBeforeReset() {
    WriteFirstInstallState();
    INCTotalCoin(5000);
    setHowManyTimeUpgrade_Floor(0, 12);
    INCTotalReceivePrestige(300);
    setProfit(2.5);
  }

  static void expectRunUntouched() {
    EXPECT_EQ(getTotalCoin(), 5150);
    EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 12);
    EXPECT_EQ(getTotalReceivePrestige(), 300);
    EXPECT_EQ(getTotalCurrentPrestige(), 420);
    EXPECT_EQ(getPerItemFloorRewardPrize(0), 2);
    EXPECT_TRUE(engine::store().getBool("isFistTimeSetAllValue"));
  }

  static void expectRunReset() {
    EXPECT_EQ(getTotalCoin(), 100);
    EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
    EXPECT_EQ(getTotalReceivePrestige(), 0);
    EXPECT_EQ(getTotalCurrentPrestige(), 720);
    EXPECT_EQ(getPerItemFloorRewardPrize(0), 5);
  }
};

class InstallCrashTest : public CrashTest, public testing::WithParamInterface<const char*> {};

TEST_P(InstallCrashTest, KilledInstallLeavesNoTrace) {
  ASSERT_TRUE(runChild(Work::Install, GetParam()));
  expectNoInstallation();
  // The next launch installs from scratch.
  WriteFirstInstallState();
  reopen();
  expectWholeInstallation();
}

INSTANTIATE_TEST_SUITE_P(Steps, InstallCrashTest,
                         testing::Values("install:day-count", "install:currencies", "table:guard", "table:locks",
                                         "table:rewards", "table:staff", "table:list-ends", "install:table",
                                         "install:mission", "install:atm-timer", "install:factory", "install:hints"),
                         stepName);

TEST_F(CrashTest, FinishedInstallIsWholeAfterAKill) {
  ASSERT_TRUE(runChild(Work::Install, nullptr));
  expectWholeInstallation();
}

class ResetCrashTest : public CrashTest, public testing::WithParamInterface<const char*> {};

TEST_P(ResetCrashTest, KilledResetLeavesTheRunAsItWas) {
  prepareRunBeforeReset();
  ASSERT_TRUE(runChild(Work::Reset, GetParam()));
  expectRunUntouched();
  // Reset again after the crash: the received prestige is moved exactly once.
  ResetAllData();
  reopen();
  expectRunReset();
}

INSTANTIATE_TEST_SUITE_P(Steps, ResetCrashTest,
                         testing::Values("reset:guard", "table:upgrades", "table:staff", "reset:table",
                                         "reset:held-prestige", "reset:received-prestige"),
                         stepName);

// Received prestige cleared by the reset is durable at once, so a kill right after cannot count it twice.
TEST_F(CrashTest, FinishedResetIsWholeAfterAKill) {
  prepareRunBeforeReset();
  ASSERT_TRUE(runChild(Work::Reset, nullptr));
  expectRunReset();
  ResetAllData();
  EXPECT_EQ(getTotalCurrentPrestige(), 720);
}

}  // namespace
