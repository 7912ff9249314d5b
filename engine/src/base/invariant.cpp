/*
 * Prints a failed condition with its reason and source position to stderr, flushes it, then aborts
 * the process.
 */
#include "engine/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void invariantBroken(const char* condition, const char* why, std::source_location where) {
  std::fprintf(stderr, "invariant broken at %s:%u: %s (%s)\n", where.file_name(),
               static_cast<unsigned>(where.line()), why, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
