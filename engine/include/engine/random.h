// The seedable random sources that stand in for the C library's: a 32-bit source and the 48-bit generator.
#pragma once

#include <cstdint>

namespace engine {

// Reseeds both sources; the same seed gives the same sequences on every machine.
void seedRandom(std::uint64_t seed);

// A uniformly distributed 32-bit value (0..4294967295).
std::uint32_t random32();

// The 48-bit linear congruential generator (a = 0x5DEECE66D, c = 11), as lrand48: 0..2^31-1.
long rand48();
// Seeds the 48-bit generator alone, as srand48 would.
void seedRand48(long seed);

}  // namespace engine
