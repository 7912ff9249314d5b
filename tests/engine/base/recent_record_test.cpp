/*
 * Checks that a bounded record holds its newest entries in the order they were pushed, and that
 * its size stays within twice the bound. Counting numbers are pushed, so the size and the oldest
 * entry describe the whole content. The engine's record of played effects is then held to the same
 * limits.
 */
#include "engine/recent_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "support/row_name.h"

namespace {

// With a bound of 4 the list grows to 8 entries. The ninth push drops 0 to 3 and leaves 4 to 8,
// which is five entries; the thirteenth does the same and leaves 8 to 12. Older entries thus go
// four at a time, not one per push.
struct BoundCase {
  const char* name;
  int pushes;
  // With keep 4: how many entries are held and the oldest one.
  std::size_t size;
  int oldest;
};

class RecentRecordTest : public testing::TestWithParam<BoundCase> {};

TEST_P(RecentRecordTest, KeepsTheNewestEntriesInOrderWithinTwiceTheBound) {
  engine::RecentRecord<int> record(4);
  for (int i = 0; i < GetParam().pushes; ++i) record.push(i);
  const std::vector<int>& held = record.entries();
  // The loop below runs over what is held, so without this check an empty record would pass.
  ASSERT_EQ(held.size(), GetParam().size);
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], GetParam().oldest + static_cast<int>(i));
}

INSTANTIATE_TEST_SUITE_P(Pushes, RecentRecordTest,
                         testing::Values(BoundCase{"None", 0, 0, 0}, BoundCase{"UnderTheBound", 3, 3, 0},
                                         BoundCase{"TwiceTheBound", 8, 8, 0},
                                         BoundCase{"OnePastTwiceTheBound", 9, 5, 4},
                                         BoundCase{"FullAgain", 12, 8, 4},
                                         BoundCase{"SecondDrop", 13, 5, 8}),
                         testing_support::rowName);

// A day of play taps thousands of effects; the record keeps the newest ones only.
TEST(RecentRecordTest, TheAudioRecordStaysBoundedAndEndsWithTheNewestEffect) {
  engine::Audio audio;
  // The last index, 99999, is odd, so the run ends with Tap and then Coin. The popup sound comes
  // after those two.
  for (int i = 0; i < 100000; ++i) audio.playEffect(i % 2 == 0 ? "Tap.mp3" : "Coin.mp3");
  audio.playEffect("popup in.mp3");
  const std::vector<std::string>& played = audio.playedEffects();
  EXPECT_GE(played.size(), engine::Audio::kKeptEffects);
  EXPECT_LE(played.size(), 2 * engine::Audio::kKeptEffects);
  EXPECT_EQ(played.back(), "popup in.mp3");
  EXPECT_EQ(played[played.size() - 2], "Coin.mp3");
  EXPECT_EQ(played[played.size() - 3], "Tap.mp3");
}

}  // namespace
