// Numbered saved-state keys: each "%d" of a key's format takes the next number, printed as printf would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "state/keys.h"
#include "support/row_name.h"

namespace {

// Checks how numbers are put into saved-state keys, first by the plain formatter and then by the
// lookup that keeps finished keys in a table per family. A wrong character in a key would make
// saved values unreachable, so both are compared with the full text. The table is only a shortcut:
// its answers must read the same as a freshly built key, also for indexes it has no place for.
struct KeyCase {
  const char* name;
  const char* format;
  int count;  // 1 or 2 numbers
  int first;
  // Ignored when count is 1.
  int second;
  const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class FormatKeyTest : public testing::TestWithParam<KeyCase> {};

// The number of arguments is fixed by the braces at the call, so count picks the call with one or
// two numbers.
TEST_P(FormatKeyTest, PrintsEachNumberInPlace) {
  const KeyCase& c = GetParam();
  const std::string key = c.count == 1 ? state_keys::formatKey(c.format, {c.first})
                                       : state_keys::formatKey(c.format, {c.first, c.second});
  EXPECT_EQ(key, c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatKeyTest,
    testing::Values(KeyCase{"TrailingNumber", "setLockShuttorPrize%d", 1, 0, 0, "setLockShuttorPrize0"},
                    KeyCase{"TwoNumbersInside", "factory%dManager%dPrize", 2, 2, 11, "factory2Manager11Prize"},
                    KeyCase{"NumberInside", "factoryNumber%dUnlocked", 1, 9, 0, "factoryNumber9Unlocked"},
                    KeyCase{"Negative", "RewardFor%d", 1, -3, 0, "RewardFor-3"},
                    KeyCase{"Largest", "RewardFor%d", 1, 2147483647, 0, "RewardFor2147483647"},
                    KeyCase{"Smallest", "RewardFor%d", 1, -2147483647 - 1, 0, "RewardFor-2147483648"},
                    KeyCase{"OtherPercentKept", "a%sb%d", 1, 5, 0, "a%sb5"},
                    KeyCase{"MissingNumberKeepsTheFormat", "a%db%d", 1, 1, 0, "a1b%d"}),
    testing_support::rowName);

// Kept keys: inside the table and on both sides of its edges they read as the family's own key.
struct KeptCase {
  const char* name;
  int first;
  int second;  // -100: the one-index family
  const char* key;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptKeyTest : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptKeyTest, ReadsAsTheFamilysKey) {
  const KeptCase& c = GetParam();
  // Asked twice: the second answer comes from the kept table when the index is inside it.
  for (int round = 0; round < 2; ++round) {
    // -100 is a marker and can never be tested as a second index; -1 stays free for the case just
    // before the table.
    if (c.second == -100) {
      const state_keys::Key key = state_keys::keptKey<state_keys::floorUpgradePrice, 10>(c.first);
      EXPECT_EQ(std::string_view(key), c.key);
    } else {
      // The sizes 5 and 11 allow indexes 0 to 4 and 0 to 10. Anything outside must still give the
      // right text.
      const state_keys::Key key = state_keys::keptKey<state_keys::mentorPrice, 5, 11>(c.first, c.second);
      EXPECT_EQ(std::string_view(key), c.key);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, KeptKeyTest,
    testing::Values(KeptCase{"First", 0, -100, "setHowManyCoinToUpgrade_Store0"},
                    KeptCase{"Last", 9, -100, "setHowManyCoinToUpgrade_Store9"},
                    KeptCase{"PastTheLast", 10, -100, "setHowManyCoinToUpgrade_Store10"},
                    KeptCase{"BeforeTheFirst", -1, -100, "setHowManyCoinToUpgrade_Store-1"},
                    KeptCase{"PairFirst", 0, 0, "Factory0Mentor0Prize"},
                    KeptCase{"PairLast", 4, 10, "Factory4Mentor10Prize"},
                    KeptCase{"PairOuterPastTheLast", 5, 0, "Factory5Mentor0Prize"},
                    KeptCase{"PairInnerPastTheLast", 0, 11, "Factory0Mentor11Prize"},
                    KeptCase{"PairInnerBeforeTheFirst", 1, -1, "Factory1Mentor-1Prize"}),
    testing_support::rowName);

}  // namespace
