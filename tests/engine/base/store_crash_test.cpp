// A child process writes to the save and dies at some moment; what the parent finds on reopening must be
// exactly what the child had flushed, and the file must stay healthy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/store_test_support.h"
#include "engine/store.h"
#include "engine/text.h"
#include "support/log_capture.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using store_testing::Child;
using Report = std::function<void(std::uint32_t)>;

constexpr int kCounters = 200;

class StoreCrashTest : public testing::Test {
 protected:
  void expectHealthyFileNothingMoved() {
    EXPECT_EQ(store_testing::rawQuery(path_, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
  }

  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
  const std::string path_ = dir_.file("save.db");
};

enum class Death { Exit, Kill };

struct DeathCase {
  const char* name;
  Death death;
};

class StoreUnflushedTest : public StoreCrashTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(StoreUnflushedTest, OnlyFlushedWritesSurviveTheProcess) {
  const Death death = GetParam().death;
  Child child([&](const Report& report) {
    engine::Store store;
    if (!store.open(path_)) return;
    store.setInteger("flushed", 1);
    store.setString("label", "kept");
    store.flush();
    store.setInteger("flushed", 3);
    store.setInteger("unflushed", 2);
    report(1);
    if (death == Death::Exit) ::_exit(0);
    for (;;) ::pause();
  });
  ASSERT_TRUE(child.started());
  std::uint32_t reported = 0;
  ASSERT_TRUE(child.read(reported));
  if (death == Death::Exit) {
    EXPECT_EQ(child.wait(), 0);
  } else {
    child.kill();
  }

  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  EXPECT_EQ(store.getInteger("flushed"), 1);
  EXPECT_EQ(store.getString("label"), "kept");
  EXPECT_FALSE(store.hasKey("unflushed"));
  store.close();
  expectHealthyFileNothingMoved();
  EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Deaths, StoreUnflushedTest,
                         testing::Values(DeathCase{"ExitWithoutFlush", Death::Exit},
                                         DeathCase{"KilledWithoutFlush", Death::Kill}),
                         testing_support::rowName);

struct UnitCase {
  const char* name;
  bool commitBeforeDeath;
};

class StoreUnitDeathTest : public StoreCrashTest, public testing::WithParamInterface<UnitCase> {};

TEST_P(StoreUnitDeathTest, AUnitSurvivesWholeOrNotAtAll) {
  const bool commit = GetParam().commitBeforeDeath;
  Child child([&](const Report& report) {
    engine::Store store;
    if (!store.open(path_)) return;
    store.setInteger("before", 1);
    store.flush();
    store.beginUnit();
    store.setDouble("GameTotalCoin", 100.0);
    store.beginUnit();
    store.setDouble("GameTotalDiamond", 5.0);
    store.flush();
    store.commitUnit();
    store.setInteger("HowManyTimesContractSigned", 1);
    store.flush();
    if (commit) store.commitUnit();
    report(1);
    for (;;) ::pause();
  });
  ASSERT_TRUE(child.started());
  std::uint32_t reported = 0;
  ASSERT_TRUE(child.read(reported));
  child.kill();

  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  EXPECT_EQ(store.getInteger("before"), 1);
  EXPECT_EQ(store.hasKey("GameTotalCoin"), commit);
  EXPECT_EQ(store.hasKey("GameTotalDiamond"), commit);
  EXPECT_EQ(store.hasKey("HowManyTimesContractSigned"), commit);
  store.close();
  expectHealthyFileNothingMoved();
}

INSTANTIATE_TEST_SUITE_P(Units, StoreUnitDeathTest,
                         testing::Values(UnitCase{"KilledInsideTheUnit", false},
                                         UnitCase{"KilledAfterTheCommit", true}),
                         testing_support::rowName);

struct RoundsCase {
  const char* name;
  // Each round is one unit with a flush after every write, which the unit must hold back.
  bool roundIsUnit;
};

class StoreKilledMidRoundTest : public StoreCrashTest, public testing::WithParamInterface<RoundsCase> {};

// The child continues from what it finds in the file and writes rounds: every counter set to the round
// number, then a flush. It reports 2r just before it flushes round r and 2r + 1 once it has. The parent
// kills it right after a "flushing" report, so the kill lands inside a flush, at a moment that varies.
// The file must hold one whole round, no older than the last one reported flushed.
TEST_P(StoreKilledMidRoundTest, EveryKeyComesFromTheSameRecentRound) {
  const bool roundIsUnit = GetParam().roundIsUnit;
  std::int32_t lastSeen = 0;
  for (const std::int32_t roundsBeforeKill : {1, 2, 3, 5, 8, 13, 30, 60, 120}) {
    SCOPED_TRACE(engine::strprintf("killed in the flush of round %d", lastSeen + roundsBeforeKill));
    Child child([&](const Report& report) {
      engine::Store store;
      if (!store.open(path_)) return;
      for (std::int32_t round = store.getInteger("round") + 1; round < 1000000; ++round) {
        if (roundIsUnit) store.beginUnit();
        for (int k = 0; k < kCounters; ++k) {
          store.setInteger(engine::strprintf("counter%d", k), round);
          if (roundIsUnit) store.flush();
        }
        store.setString("label", engine::strprintf("round %d", round));
        store.setInteger("round", round);
        report(2 * static_cast<std::uint32_t>(round));
        if (roundIsUnit) {
          store.commitUnit();
        } else {
          store.flush();
        }
        report(2 * static_cast<std::uint32_t>(round) + 1);
      }
    });
    ASSERT_TRUE(child.started());
    const auto killAt = 2 * static_cast<std::uint32_t>(lastSeen + roundsBeforeKill);
    std::uint32_t reported = 0;
    std::uint32_t lastReported = 0;
    while (lastReported != killAt && child.read(reported)) lastReported = reported;
    child.kill();
    // Whatever it reported before it died.
    while (child.read(reported)) lastReported = reported;
    ASSERT_GE(lastReported, killAt);
    const auto lastFlushed = static_cast<std::int32_t>((lastReported - 1) / 2);
    const auto lastStarted = static_cast<std::int32_t>(lastReported / 2);

    engine::Store store;
    ASSERT_TRUE(store.open(path_));
    const std::int32_t round = store.getInteger("round");
    EXPECT_GE(round, lastFlushed);
    EXPECT_LE(round, lastStarted);
    for (int k = 0; k < kCounters; ++k) {
      ASSERT_EQ(store.getInteger(engine::strprintf("counter%d", k)), round) << "counter" << k;
    }
    // Killed within the very first flush, the file may still be empty.
    EXPECT_EQ(store.getString("label"), round == 0 ? "" : engine::strprintf("round %d", round));
    store.close();
    expectHealthyFileNothingMoved();
    lastSeen = round;
  }
  EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Rounds, StoreKilledMidRoundTest,
                         testing::Values(RoundsCase{"FlushPerRound", false},
                                         RoundsCase{"UnitPerRound", true}),
                         testing_support::rowName);

}  // namespace
