// Checks of the engine's own bookkeeping. A failed check is a bug of ours, never the caller's (misuse is
// logged and survived instead), so debug builds stop at once, naming the file and line; release builds
// compile the check away.
#pragma once

#include <source_location>

namespace engine {

// Writes "invariant broken at FILE:LINE: WHY (CONDITION)" to stderr and aborts. Bypasses the log sink,
// which may itself be what is broken.
[[noreturn]] void invariantBroken(const char* condition, const char* why,
                                  std::source_location where = std::source_location::current());

}  // namespace engine

#ifdef NDEBUG
#define PW_ASSERT(condition, why) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define PW_ASSERT(condition, why) ((condition) ? static_cast<void>(0) : ::engine::invariantBroken(#condition, why))
#endif
