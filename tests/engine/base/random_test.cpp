/*
 * Checks the engine's two random sources: a 48-bit one that must draw the same numbers as the C
 * library's lrand48, and a 32-bit one that must follow PCG32. seedRand48 seeds the first alone,
 * while seedRandom seeds both. The generators are shared by the whole process, so each test seeds
 * before it draws.
 */
#include "engine/random.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rand48Case {
  const char* name;
  long seed;
};

class Rand48Test : public testing::TestWithParam<Rand48Case> {};

TEST_P(Rand48Test, MatchesTheCLibrary) {
  ::srand48(GetParam().seed);
  engine::seedRand48(GetParam().seed);
  for (int i = 0; i < 1000; ++i) {
    // Stops at the first difference, because the draws after it would very likely differ as well
    // and flood the output.
    ASSERT_EQ(engine::rand48(), ::lrand48()) << "draw " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Rand48Test,
                         testing::Values(Rand48Case{"Zero", 0}, Rand48Case{"One", 1}, Rand48Case{"Small", 42},
                                         Rand48Case{"MinusOne", -1}, Rand48Case{"Int32Max", 0x7FFFFFFFL},
                                         // srand48 ignores the bits above the low 32.
                                         Rand48Case{"HighBitsSet", 0x123456789ABL}),
                         testing_support::rowName);

TEST(Rand48Test, FirstDrawForSeedZeroWorkedByHand) {
  // x0 = 0x330E; x1 = 0x5DEECE66D * 0x330E + 0xB = 0x2BBB62DC5101 (mod 2^48); x1 >> 17 = 0x15DDB16E.
  engine::seedRand48(0);
  EXPECT_EQ(engine::rand48(), 0x15DDB16EL);
}

TEST(Random32Test, SeedFortyTwoGivesThePublishedPcg32Sequence) {
  engine::seedRandom(42);
  const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                               0x83d2f293, 0xbfa4784b, 0xcbed606e};
  // The order counts: a generator that drops its first output or runs on another stream already
  // fails at the first value.
  for (std::uint32_t value : expected) EXPECT_EQ(engine::random32(), value);
}

TEST(Random32Test, CoversTheFullRange) {
  engine::seedRandom(7);
  // The limits start the wrong way round, so the first draw replaces both.
  std::uint32_t lowest = 0xFFFFFFFFu;
  std::uint32_t highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const std::uint32_t value = engine::random32();
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // 10000 uniform draws miss the outer 1/1000 of the range on either side with odds of about e^-10.
  EXPECT_LT(lowest, 0x00418937u);
  // 2^32 / 1000 is 4294967, or 0x00418937, and this bound is 0xFFFFFFFF less that number. The seed
  // is fixed, so the outcome is the same on each run.
  EXPECT_GT(highest, 0xFFBE76C8u);
}

TEST(SeedRandomTest, EqualSeedsGiveEqualSequencesFromBothSources) {
  // Draws from both sources in turn, so one comparison covers both.
  auto draw = [](std::uint64_t seed) {
    engine::seedRandom(seed);
    std::vector<long> values;
    for (int i = 0; i < 100; ++i) {
      values.push_back(static_cast<long>(engine::random32()));
      values.push_back(engine::rand48());
    }
    return values;
  };
  EXPECT_EQ(draw(12345), draw(12345));
  EXPECT_NE(draw(12345), draw(12346));

  // seedRandom seeds the 48-bit source as srand48 would with the same seed.
  engine::seedRandom(99);
  ::srand48(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(engine::rand48(), ::lrand48());
}

}  // namespace
