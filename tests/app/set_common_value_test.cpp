/*
 * Checks when the common-value table gets written, reading the evidence from the store and from
 * the record of Java calls. A first launch writes it and sets a guard flag, while a relaunch or a
 * plain create leaves it alone; ResetAllData writes it again. Each test launches first, so the
 * table exists before a value is altered and read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "bridge/java_part.h"
#include "state/currency.h"
#include "ui/set_common_value.h"

namespace app_test {
namespace {

int tableWriterViews() {
  int views = 0;
  for (const bridge::JavaCall& call : bridge::javaCalls()) {
    // The empty check must come first, since front() on an empty list is undefined.
    if (call.method == "sendScreen" && !call.args.empty() && call.args.front() == "Hollowmere : SetCommonValue") {
      ++views;
    }
  }
  return views;
}

class SetCommonValueTest : public AppTest {};

TEST_F(SetCommonValueTest, FirstLaunchMakesTheTableWriterOnceAndLaterLaunchesDoNot) {
  launch();
  EXPECT_EQ(tableWriterViews(), 1);
  EXPECT_TRUE(store().getBool("isFistTimeSetAllValue"));

  // Without this, the first launch's call would be counted again below.
  bridge::clearJavaCalls();
  relaunchAt("2025-06-15T13:00:00");
  EXPECT_EQ(tableWriterViews(), 0);
}

TEST_F(SetCommonValueTest, CreatingItWhileTheGuardIsSetWritesNothing) {
  launch();
  // A value of the table that a second write would put back.
  store().setFloat("setMultiplyValue0", 9.5f);
  store().flush();

  ASSERT_NE(SetCommonValue::create(), nullptr);
  EXPECT_FLOAT_EQ(store().getFloat("setMultiplyValue0"), 9.5f);
}

TEST_F(SetCommonValueTest, ResetRewritesTheTableAndMovesTheRunsPrestige) {
  launch();
  store().setFloat("setMultiplyValue0", 9.5f);
  store().setDouble("GameTotalReceivePrestige", 30);
  store().setDouble("GameTotalCoin", 5000);
  store().flush();
  const double heldBefore = store().getDouble("GameTotalCurrentPrestige");

  auto writer = SetCommonValue::create();
  ASSERT_NE(writer, nullptr);
  writer->ResetAllData();

  EXPECT_FLOAT_EQ(store().getFloat("setMultiplyValue0"), 1.07f);
  EXPECT_DOUBLE_EQ(store().getDouble("GameTotalCoin"), 100);
  // The received 30 is added to the held amount, then zeroed.
  EXPECT_DOUBLE_EQ(store().getDouble("GameTotalCurrentPrestige"), heldBefore + 30);
  EXPECT_DOUBLE_EQ(store().getDouble("GameTotalReceivePrestige"), 0);
}

}  // namespace
}  // namespace app_test
