// Numbered saved-state keys: each "%d" of a key's format takes the next number, printed as printf would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "state/keys.h"

namespace {

struct KeyCase {
  const char* name;
  const char* format;
  int count;  // 1 or 2 numbers
  int first;
  int second;
  const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class FormatKeyTest : public testing::TestWithParam<KeyCase> {};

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
    [](const testing::TestParamInfo<KeyCase>& row) { return row.param.name; });

}  // namespace
