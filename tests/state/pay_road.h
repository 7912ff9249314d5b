// Road x step tables for payments: each payment is one store unit that names its write steps. A table runs
// each road once in-process (it passes exactly its steps, in one commit) and once per step in a child
// killed there (killed_child.h), and the save must hold all of the payment or none of it.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/store.h"
#include "state/killed_child.h"
#include "state/write_steps.h"

namespace state_test {

// Store commits made while work runs.
inline std::uint64_t commitsDuring(const std::function<void()>& work) {
  const std::uint64_t before = engine::store().commitCount();
  work();
  return engine::store().commitCount() - before;
}

// The write steps reached while work runs, in order; the hook in place before is put back.
inline std::vector<std::string> stepsDuring(const std::function<void()>& work) {
  static std::vector<std::string>* seen = nullptr;
  std::vector<std::string> steps;
  seen = &steps;
  const WriteStepHook previous = setWriteStepHook([](const char* step) { seen->emplace_back(step); });
  work();
  setWriteStepHook(previous);
  seen = nullptr;
  return steps;
}

// The check of the saved state after a road was paid (true) or not at all (false). It may take the
// fixture too, for a payment known only from what prepare read (a balance before, an amount drawn).
template <typename Fixture>
class SavedCheck {
 public:
  template <std::invocable<bool> Check>
  SavedCheck(Check check) : check_([check](Fixture&, bool paid) { check(paid); }) {}
  template <std::invocable<Fixture&, bool> Check>
  SavedCheck(Check check) : check_(std::move(check)) {}

  void operator()(Fixture& fixture, bool paid) const { check_(fixture, paid); }

 private:
  std::function<void(Fixture&, bool)> check_;
};

// One pay road: how the fixture sets it up (returning what pays; empty after a fatal failure), the steps
// it names in order, and the check of the saved state.
template <typename Fixture>
struct PayRoad {
  const char* name;
  std::function<std::function<void()>(Fixture&)> prepare;
  std::vector<std::string> steps;
  SavedCheck<Fixture> expectSaved;
  // False when what pays also saves what is not the payment (a screen opening): its commits are not counted.
  bool countsCommits = true;
};

// A row of road x step: the step the process dies at; null dies right after what pays.
template <typename Fixture>
struct PayRoadStep {
  const PayRoad<Fixture>* road;
  const char* step;
};

template <typename Fixture>
void PrintTo(const PayRoad<Fixture>& road, std::ostream* os) {
  *os << road.name;
}
template <typename Fixture>
void PrintTo(const PayRoadStep<Fixture>& row, std::ostream* os) {
  *os << row.road->name << " killed at " << (row.step != nullptr ? row.step : "the end");
}

// Every step of every road, then the road's end.
template <typename Fixture, std::size_t N>
std::vector<PayRoadStep<Fixture>> stepsOf(const PayRoad<Fixture> (&roads)[N]) {
  std::vector<PayRoadStep<Fixture>> rows;
  for (const PayRoad<Fixture>& road : roads) {
    for (const std::string& step : road.steps) rows.push_back({&road, step.c_str()});
    rows.push_back({&road, nullptr});
  }
  return rows;
}

// Test names: a road goes by its name (testing_support::rowName); a row by the road's with the step's
// ("Mentor_mentor_charged", "Mentor_RightAfter").
template <typename Fixture>
std::string roadStepName(const testing::TestParamInfo<PayRoadStep<Fixture>>& info) {
  std::string name = std::string(info.param.road->name) + "_" + (info.param.step != nullptr ? info.param.step : "RightAfter");
  for (char& c : name) {
    if (c == ':' || c == '-') c = '_';
  }
  return name;
}

// In-process: the road passes exactly its steps, in order, and pays in a single commit.
template <typename Fixture>
void expectOneCommitThroughItsSteps(std::type_identity_t<Fixture>& fixture, const PayRoad<Fixture>& road) {
  const std::function<void()> pay = road.prepare(fixture);
  ASSERT_TRUE(pay);
  engine::store().flush();
  std::vector<std::string> steps;
  const std::uint64_t commits = commitsDuring([&] { steps = stepsDuring(pay); });
  if (road.countsCommits) {
    EXPECT_EQ(commits, 1u);
  }
  EXPECT_EQ(steps, road.steps);
  road.expectSaved(fixture, true);
}

// A child killed at the row's step (or right after the road) leaves all of the payment or none.
template <typename Fixture>
void expectKilledWholeOrNone(std::type_identity_t<Fixture>& fixture, const PayRoadStep<Fixture>& row) {
  const std::function<void()> pay = row.road->prepare(fixture);
  ASSERT_TRUE(pay);
  engine::store().flush();
  // A copy: closing the store for the child clears its path.
  const std::string path = engine::store().path();
  ASSERT_TRUE(runKilledChild(path, row.step, pay));
  row.road->expectSaved(fixture, row.step == nullptr);
}

}  // namespace state_test
