// The runner's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace runner {

// The longest --seconds: about 11.6 game days. Beyond it a run would take longer than anyone waits for
// (1e9 seconds took a day of real time).
inline constexpr double kMaxRunSeconds = 1.0e6;

struct Options {
  // Save file; empty keeps the store in memory (no data folder could be found).
  std::string savePath;
  // Virtual seconds to run after the script (or alone), 0..kMaxRunSeconds.
  double seconds = 0;
  bool realtime = false;
  // Start of the wall clock, Unix seconds; the system time when absent.
  std::optional<std::int64_t> clockStartSeconds;
  std::optional<std::uint64_t> seed;
  engine::Size window{640, 1136};
  // Script file, "-" for standard input, empty for none.
  std::string scriptPath;
  // PNG of the running scene written when the run ends; empty for none.
  std::string snapshotPath;
  // Also shows the game's development log lines (info level); warnings and errors always show.
  bool verbose = false;
  bool help = false;
};

// Parses the arguments after the program name. savePath starts as defaultSavePath of the
// environment. On failure error says which argument was wrong.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// $XDG_DATA_HOME/parcelworks/save.db, else $HOME/.local/share/parcelworks/save.db, else empty. A
// relative XDG_DATA_HOME is ignored, as the XDG base directory rules say.
std::string defaultSavePath(const char* xdgDataHome, const char* home);

// The help text: every option and script line.
const char* usageText();

}  // namespace runner
