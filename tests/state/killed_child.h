// Fault injection for saves: work runs in a child process on the same save file and the child is killed
// with SIGKILL at a named write step (state/write_steps.h), as a phone may kill the game at any moment.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/store.h"
#include "state/write_steps.h"

namespace state_test {

inline const char*& killStep() {
  static const char* step = nullptr;
  return step;
}

inline void killAtNamedStep(const char* step) {
  if (killStep() != nullptr && std::strcmp(step, killStep()) == 0) ::raise(SIGKILL);
}

// Closes the store, runs work in a child on savePath, killed at the step killAt (null: right after work,
// before anything else could flush), then opens the save again as the next launch would. True when the
// child died by SIGKILL.
inline bool runKilledChild(const std::string& savePath, const char* killAt,
                           const std::function<void()>& work) {
  engine::store().close();
  const pid_t child = ::fork();
  if (child == 0) {
    if (!engine::store().open(savePath)) ::_exit(3);
    killStep() = killAt;
    setWriteStepHook(killAtNamedStep);
    work();
    ::raise(SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  const bool waited = ::waitpid(child, &status, 0) == child;
  EXPECT_TRUE(engine::store().open(savePath));
  return waited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace state_test
