// The Java part's thread hands work to the main thread while frames run; the platform records what it
// is asked for from either thread. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/platform_ui.h"
#include "support/log_capture.h"

namespace {

// Runs a second thread against the main thread's frame loop and against the platform records.
// Queued calls must come out whole, in order and on the main thread; records made from both
// threads must all be kept.
constexpr int kCalls = 2000;

TEST(MainThreadQueueTest, WorkQueuedDuringFramesRunsOnceInOrderOnTheMainThread) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  director.runWithScene(engine::Scene::create());
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> ran;
  int offThread = 0;
  std::atomic<bool> done{false};
  std::thread java([&] {
    for (int i = 0; i < kCalls; ++i) {
      director.runOnMainThread([&, i] {
        // The vector and the counter need no lock as long as the queue keeps its promise and runs
        // this on the main thread.
        ran.push_back(i);
        if (std::this_thread::get_id() != mainThread) ++offThread;
      });
    }
    done = true;
  });
  while (!done) director.stepFrame();
  java.join();
  // Calls queued after the loop's last frame began may still be waiting, so one more frame runs
  // them.
  director.stepFrame();

  EXPECT_EQ(offThread, 0);
  ASSERT_EQ(ran.size(), static_cast<std::size_t>(kCalls));
  for (int i = 0; i < kCalls; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
  director.reset();
}

TEST(PlatformUiThreadTest, RecordsFromBothThreadsWhileTheMainThreadReads) {
  testing_support::LogCapture log;
  engine::clearPlatformUiRecords();
  std::thread java([] {
    for (int i = 0; i < 500; ++i) engine::openUrl("https://example.com/" + std::to_string(i));
  });
  std::size_t seen = 0;
  for (int i = 0; i < 500; ++i) {
    engine::showMessageBox("Rate Us", std::to_string(i));
    // Reads the list while the other thread is adding to it; the largest size seen may be anything
    // from 0 to 500.
    seen = std::max(seen, engine::recordedUrls().size());
  }
  java.join();
  EXPECT_EQ(engine::recordedMessageBoxes().size(), 500u);
  EXPECT_EQ(engine::recordedUrls().size(), 500u);
  EXPECT_LE(seen, 500u);
  EXPECT_EQ(log.countContaining("open web address"), 500u);
  engine::clearPlatformUiRecords();
}

}  // namespace
