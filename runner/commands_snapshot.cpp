// The script line `snapshot FILE.png`: draws the running scene into a PNG in design resolution.
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/snapshot.h"
#include "runner/builtin_commands.h"
#include "runner/command_table.h"

namespace runner {

bool writeSnapshotFile(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
    engine::logError("runner", "cannot make folder " + folder.string() + " for " + path + ": " + error.message());
    return false;
  }
  // writeSnapshot logs the reason (no scene, unwritable path).
  return engine::writeSnapshot(path);
}

namespace {

ParsedLine parseSnapshot(const Arguments& args) {
  return ParsedLine::ok([path = std::string(args[0])](Session&) {
    return writeSnapshotFile(path) ? StepResult::success() : StepResult::failure("snapshot: cannot write " + path);
  });
}

const CommandRegistrar kSnapshot({"snapshot", "snapshot FILE.png", 1, 1, parseSnapshot});

}  // namespace
}  // namespace runner
