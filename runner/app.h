// One headless run: options, script, engine set-up, the game's launch, the script's lines, the extra
// seconds, and a clean engine afterwards (so tests can run it again in the same process).
#pragma once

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

// args are the arguments after the program name; in is read for --script -. print and tree write to
// out, failures to err as "SCRIPT:LINE: message".
int runParcelworks(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace runner
