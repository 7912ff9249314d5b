// The game's random sources. The 32-bit source is PCG32 (XSH RR), fixed-width integer arithmetic only, so
// a seed gives the same sequence on every machine; the 48-bit one reproduces lrand48 bit for bit.
#include "engine/random.h"

namespace engine {
namespace {

constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;
// Stream 54: any odd increment works; this one makes seed 42 match the generator's published demo output.
constexpr std::uint64_t kPcgStream = 54;

constexpr std::uint64_t kRand48Multiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kRand48Increment = 0xB;
constexpr std::uint64_t kRand48Mask = (1ULL << 48) - 1;
// lrand48's state before any srand48 call.
constexpr std::uint64_t kRand48Unseeded = 0x1234ABCD330EULL;

struct Pcg32 {
  std::uint64_t state = 0;
  std::uint64_t increment = 0;

  std::uint32_t next() {
    const std::uint64_t old = state;
    state = old * kPcgMultiplier + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }

  void seed(std::uint64_t initState, std::uint64_t stream) {
    state = 0;
    increment = (stream << 1u) | 1u;
    next();
    state += initState;
    next();
  }
};

Pcg32& pcg() {
  static Pcg32 generator = [] {
    Pcg32 g;
    g.seed(0, kPcgStream);
    return g;
  }();
  return generator;
}

std::uint64_t& rand48State() {
  static std::uint64_t state = kRand48Unseeded;
  return state;
}

}  // namespace

void seedRandom(std::uint64_t seed) {
  pcg().seed(seed, kPcgStream);
  // srand48 keeps the low 32 bits of its seed; the same truncation keeps both sources reproducible.
  seedRand48(static_cast<long>(seed & 0xFFFFFFFFULL));
}

std::uint32_t random32() { return pcg().next(); }

long rand48() {
  std::uint64_t& x = rand48State();
  x = (kRand48Multiplier * x + kRand48Increment) & kRand48Mask;
  return static_cast<long>(x >> 17u);
}

void seedRand48(long seed) {
  const std::uint64_t low32 = static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL;
  rand48State() = (low32 << 16u) | 0x330EULL;
}

}  // namespace engine
