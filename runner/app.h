// One headless run: options, script, engine set-up, the game's launch, the script's lines, the extra
// seconds, and a clean engine afterwards (so tests can run it again in the same process).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace runner {

enum ExitStatus : int {
  kExitSuccess = 0,
  // A failed expect, a selector that matched nothing, or a game that refused to launch.
  kExitFailed = 1,
  // Bad options, an unreadable script or a bad script line; nothing ran.
  kExitBadInput = 2,
};

// Longest script the runner reads (about a thousand times the longest one shipped); longer input,
// an endless stream included, is refused as bad input.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

// std::cin, marked bad when standard input is a folder: reading one fails without a stream error, so
// it would read as an empty script. For the programs' main().
std::istream& standardInput();

// args are the arguments after the program name; in is read for --script -. print and tree write to
// out, failures to err as "SCRIPT:LINE: message".
int runParcelworks(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace runner
