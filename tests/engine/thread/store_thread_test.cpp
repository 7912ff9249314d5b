// The Java part's thread writes reward flags into the store while the main thread plays; both read,
// write and flush the same keys. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRounds = 1500;

TEST(StoreThreadTest, TwoThreadsReadWriteAndFlushTheSameKeys) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  const std::string path = dir.file("save.db");
  engine::Store store;
  ASSERT_TRUE(store.open(path));
  store.setDouble("mismatch", 2.5);

  int mainSawCounterGoBack = 0;
  int javaSawCounterGoBack = 0;
  auto play = [&](const char* name, const char* counter, const char* other, int& sawGoBack) {
    int lastOther = 0;
    for (int i = 1; i <= kRounds; ++i) {
      store.setInteger(counter, i);
      store.setString("shared", std::string(name) + std::to_string(i));
      store.setBool("ATMDoubleRewards", i % 2 == 0);
      const int seen = store.getInteger(other);
      if (seen < lastOther) ++sawGoBack;
      lastOther = seen;
      (void)store.getString("shared");
      (void)store.getBool("ATMDoubleRewards");
      (void)store.getInteger("mismatch");
      if (i % 50 == 0) {
        engine::StoreUnit unit(store);
        store.setInteger(counter, i);
        store.flush();
      } else if (i % 3 == 0) {
        store.flush();
      }
    }
  };
  std::thread java([&] { play("java", "java.counter", "main.counter", javaSawCounterGoBack); });
  play("main", "main.counter", "java.counter", mainSawCounterGoBack);
  java.join();
  store.flush();
  store.close();

  EXPECT_EQ(mainSawCounterGoBack, 0);
  EXPECT_EQ(javaSawCounterGoBack, 0);
  // Both threads read the mismatched key many times; it is still logged exactly once.
  EXPECT_EQ(log.lines().size(), 1u);

  engine::Store reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getInteger("main.counter"), kRounds);
  EXPECT_EQ(reopened.getInteger("java.counter"), kRounds);
  const std::string shared = reopened.getString("shared");
  EXPECT_TRUE(shared == "main" + std::to_string(kRounds) || shared == "java" + std::to_string(kRounds))
      << shared;
  // Both threads last wrote round kRounds, which is even.
  EXPECT_TRUE(reopened.getBool("ATMDoubleRewards"));
}

}  // namespace
