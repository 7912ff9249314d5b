// Broken engine bookkeeping stops a debug build at once instead of being papered over. White-box: the
// test breaks the bookkeeping on purpose through the engine's private glue.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "core_internal.h"

namespace core_test {
namespace {

using InvariantDeathTest = StagedNodeTest;

TEST_F(InvariantDeathTest, AListedNodeThatMistakesItsWorkListPlaceStopsTheFrame) {
  node_->schedule([](float) {}, "tick");
  director().stepFrame();
  ++engine::NodeInternals::workListIndex(*node_);
  // A release build rebuilds the places as it compacts the list, so the frame still runs.
  EXPECT_DEBUG_DEATH(
      director().stepFrame(),
      "invariant broken at .*director.cpp:[0-9]+: a listed node does not know its place in the work list");
}

}  // namespace
}  // namespace core_test
