// Road x step tables for payments: each payment is one store unit that names its write steps. A table kills
// a child at each step (killed_child.h), checks that the road passes exactly those steps, and that the
// whole payment costs one commit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/store.h"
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

}  // namespace state_test
