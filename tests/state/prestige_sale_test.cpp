// Selling the factory for prestige: the bookings, the reset and the stage that lets a launch finish a
// sale whose process was killed between them (SIGKILL of a child at a named write step).
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <string>

#include "engine/store.h"
#include "killed_child.h"
#include "state/catalogue.h"
#include "state_fixture.h"
#include "support/row_name.h"

namespace {

enum class Road { Free, Paid };

class PrestigeSaleTest : public state_test::StateTest {
 protected:
  // A run with 300 prestige received against the 420 held: F = 300 / 840 + 1.
  void prepareRun() {
    WriteFirstInstallState();
    INCTotalCoin(5000);
    setHowManyTimeUpgrade_Floor(0, 12);
    INCTotalReceivePrestige(300);
  }

  // The child sells (the paid road first takes 100 diamonds with its stage) and is killed at killAt,
  // or right after the bookings when killAt is null: the reset 6 s later never comes.
  bool sellInChild(Road road, const char* killAt) {
    return state_test::runKilledChild(savePath(), killAt, [road, killAt] {
      if (road == Road::Paid) {
        const engine::StoreUnit unit(engine::store());
        DECTotalDiamond(100);
        setPrestigeSalePaid();
      }
      if (killAt != nullptr && std::strcmp(killAt, "paid") == 0) ::raise(SIGKILL);
      BookPrestigeContract();
      if (killAt == nullptr) ::raise(SIGKILL);
      FinishPrestigeReset();
    });
  }

  static void expectSoldOnce(double diamonds) {
    EXPECT_EQ(getContractSignNumber(), 1);
    EXPECT_FLOAT_EQ(getProfit(), static_cast<float>(300.0 / 840.0 + 1));
    EXPECT_EQ(engine::store().getInteger("AchivmentAddRisePrestigeForTime"), 1);
    EXPECT_EQ(getTotalReceivePrestige(), 0);
    EXPECT_EQ(getTotalCurrentPrestige(), 720);
    EXPECT_EQ(getTotalCoin(), 100);
    EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 0);
    // As stored: a balance taken below zero reads as 0, but the payment must still be there.
    EXPECT_EQ(engine::store().getDouble("GameTotalDiamond"), diamonds);
    EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::None);
  }

  static void expectNotSold() {
    EXPECT_EQ(getContractSignNumber(), 0);
    EXPECT_EQ(getProfit(), 0);
    EXPECT_EQ(getTotalReceivePrestige(), 300);
    EXPECT_EQ(getTotalCurrentPrestige(), 420);
    EXPECT_EQ(getTotalCoin(), 5150);
    EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 12);
  }
};

TEST_F(PrestigeSaleTest, BookingLeavesTheRunForTheResetThenTheResetMovesThePrestige) {
  prepareRun();
  EXPECT_DOUBLE_EQ(BookPrestigeContract(), 300.0 / 840.0 + 1);
  EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::Booked);
  EXPECT_EQ(getTotalReceivePrestige(), 300);
  EXPECT_EQ(getTotalCoin(), 5150);
  FinishPrestigeReset();
  reopen();
  expectSoldOnce(20);
  // After the reset nothing is received, so the next factor is 1.
  EXPECT_EQ(getIncreaseProfit(), 1);
}

TEST_F(PrestigeSaleTest, VideoBonusAddsAFifthOfTheReceivedPrestigeDurably) {
  prepareRun();
  AddRiseToFamePrestigeBonus();
  reopen();
  EXPECT_EQ(getTotalReceivePrestige(), 360);
  // 360 / 840 + 1: the bonus raises the factor the sale books.
  EXPECT_DOUBLE_EQ(BookPrestigeContract(), 360.0 / 840.0 + 1);
}

// Killed after the bookings, before the reset: the launch resets, and books nothing a second time.
TEST_F(PrestigeSaleTest, KilledBetweenBookingAndResetIsFinishedOnceAtLaunch) {
  prepareRun();
  ASSERT_TRUE(sellInChild(Road::Free, nullptr));
  EXPECT_EQ(getPrestigeSaleStage(), PrestigeSaleStage::Booked);
  EXPECT_EQ(getContractSignNumber(), 1);
  EXPECT_TRUE(FinishInterruptedPrestigeSale());
  reopen();
  expectSoldOnce(20);
  EXPECT_FALSE(FinishInterruptedPrestigeSale());
  EXPECT_EQ(getContractSignNumber(), 1);
}

struct KillRow {
  const char* name;
  Road road;
  const char* killAt;
  // What the launch then finds and leaves.
  bool finishedAtLaunch;
  bool sold;
};

class PrestigeSaleKillTest : public PrestigeSaleTest, public testing::WithParamInterface<KillRow> {};

TEST_P(PrestigeSaleKillTest, LaunchFinishesExactlyWhatWasDurable) {
  const KillRow& row = GetParam();
  prepareRun();
  ASSERT_TRUE(sellInChild(row.road, row.killAt));
  EXPECT_EQ(FinishInterruptedPrestigeSale(), row.finishedAtLaunch);
  reopen();
  const double diamonds = row.road == Road::Paid && row.sold ? -80 : 20;
  if (row.sold) {
    expectSoldOnce(diamonds);
  } else {
    expectNotSold();
    EXPECT_EQ(getTotalDiamond(), diamonds);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrestigeSaleKillTest,
    testing::Values(
        // The bookings are one unit: a kill anywhere inside them leaves no trace on the free road.
        KillRow{"FreeInsideBooking", Road::Free, "sale:contract", false, false},
        KillRow{"FreeAtEndOfBooking", Road::Free, "sale:booked", false, false},
        // A kill inside the reset keeps the booked stage; the launch runs the reset whole.
        KillRow{"FreeInsideReset", Road::Free, "table:staff", true, true},
        KillRow{"FreeAtEndOfReset", Road::Free, "sale:done", true, true},
        // Paid and killed in the wait before the sold-out screen: the sale the player paid for is made.
        KillRow{"PaidBeforeBooking", Road::Paid, "paid", true, true},
        KillRow{"PaidInsideBooking", Road::Paid, "sale:profit", true, true},
        KillRow{"PaidInsideReset", Road::Paid, "table:staff", true, true}),
    testing_support::rowName);

TEST_F(PrestigeSaleTest, AStageNoSaleWritesResetsNothing) {
  prepareRun();
  engine::store().setInteger("PrestigeSaleStage", 7);
  engine::store().flush();
  EXPECT_FALSE(FinishInterruptedPrestigeSale());
  expectNotSold();
  EXPECT_EQ(warnings().size(), 1u);
}

}  // namespace
