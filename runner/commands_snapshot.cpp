// The script line `snapshot FILE.png`: draws the running scene into a PNG in design resolution.
#include "engine/snapshot.h"
#include "runner/command_table.h"

namespace runner {
namespace {

ParsedLine parseSnapshot(const Arguments& args) {
  return ParsedLine::ok([path = std::string(args[0])](Session&) {
    // writeSnapshot logs the reason (no scene, unwritable path); the run stops on it.
    return engine::writeSnapshot(path) ? StepResult::success() : StepResult::failure("snapshot: cannot write " + path);
  });
}

const CommandRegistrar kSnapshot({"snapshot", "snapshot FILE.png", 1, 1, parseSnapshot});

}  // namespace
}  // namespace runner
