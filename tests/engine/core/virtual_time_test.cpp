// Float durations in ticks: the shortest decimal of the float is the duration meant, whatever was
// converted before it.
#include "engine/virtual_time.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The definition, spelt out: print the float's shortest round-trip text, read it as a double.
std::int64_t viaText(float seconds) {
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, seconds);
  double decimal = 0;
  std::from_chars(text, printed.ptr, decimal);
  return engine::secondsToTicks(decimal);
}

struct TickCase {
  const char* name;
  float seconds;
  std::int64_t ticks;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class FloatTicksTest : public testing::TestWithParam<TickCase> {};

TEST_P(FloatTicksTest, CountsTheShortestDecimal) {
  const TickCase& c = GetParam();
  EXPECT_EQ(engine::floatSecondsToTicks(c.seconds), c.ticks);
  EXPECT_EQ(engine::floatSecondsToTicks(c.seconds), c.ticks) << "a second conversion of the same value";
}

// 60,000,000 ticks a second.
INSTANTIATE_TEST_SUITE_P(
    Durations, FloatTicksTest,
    testing::Values(TickCase{"ThreeTenths", 0.3f, 18'000'000},  // 0.30000001 s would be 18,000,001
                    TickCase{"OneFrame", 1.0f / 60.0f, 1'000'000},  // "0.016666668": 1,000,000.08
                    TickCase{"Tenth", 0.1f, 6'000'000}, TickCase{"TwoAndAHalf", 2.5f, 150'000'000},
                    TickCase{"TenthOfAMicrosecond", 1e-7f, 6},  // 6 ticks exactly, not 5.9999
                    TickCase{"BelowHalfATick", 8e-9f, 0}, TickCase{"HalfATickRoundsUp", 2.5e-8f, 2},
                    TickCase{"Zero", 0.0f, 0}, TickCase{"Negative", -1.0f, 0},
                    TickCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
                    TickCase{"Infinite", std::numeric_limits<float>::infinity(), engine::kMaxTicks},
                    TickCase{"Largest", std::numeric_limits<float>::max(), engine::kMaxTicks}),
    testing_support::rowName);

// Many values in turn share the remembered conversions' slots; each still gives its own ticks.
TEST(FloatTicks, InterleavedValuesAgreeWithTheTextRoundTrip) {
  std::vector<float> values;
  for (int i = 1; i <= 2000; ++i) values.push_back(static_cast<float>(i) * 0.0137f + 1.0f / static_cast<float>(i));
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const float v = values[(i * 7 + static_cast<std::size_t>(pass) * 13) % values.size()];
      ASSERT_EQ(engine::floatSecondsToTicks(v), viaText(v)) << v;
    }
  }
}

}  // namespace
