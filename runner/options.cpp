/*
 * Turns the command-line words into an Options value in a single pass from left to right.
 * parseOptions starts from the defaults and sets plain flags itself; for an option that takesValue
 * knows, it hands the next word to readValue, which checks and stores it. The first wrong word
 * ends the pass with a message, and by then the Options may be partly filled, so it is meant for
 * use only after success. The environment matters only for the default save path.
 */
#include "runner/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/clock.h"
#include "engine/text.h"
#include "runner/command_table.h"

namespace runner {
namespace {

// Succeeds only when the number uses up the whole text, so "12x", " 12" and "+12" are refused, and
// so is a value too large for T. out may already be changed when this returns false: "12x" leaves
// 12 in it. Callers therefore read into a local variable first.
template <typename T>
bool parseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseWindow(std::string_view text, engine::Size& out) {
  // Splits at the first x, which must be lower case. "640x1136" gives 640 and 1136, while
  // "640x1136x2" leaves "1136x2" as the height, which parseWhole refuses.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int width = 0;
  int height = 0;
  if (!parseWhole(text.substr(0, x), width) || !parseWhole(text.substr(x + 1), height)) return false;
  // parseWhole accepts a minus sign for an int, so zero and negative sizes have to be caught here.
  if (width <= 0 || height <= 0) return false;
  out = {static_cast<float>(width), static_cast<float>(height)};
  return true;
}

std::string quoted(std::string_view text) { return engine::concat({"\"", text, "\""}); }

// Reads the value of one option; false with the error set when it is wrong.
bool readValue(std::string_view option, std::string_view value, Options& out, std::string& error) {
  if (option == "--save") {
    // An empty save path means a store kept in memory, so accepting an empty value here would
    // silently turn saving off.
    if (value.empty()) {
      error = "--save needs a path";
      return false;
    }
    out.savePath = std::string(value);
  } else if (option == "--seconds") {
    // The number goes straight into out.seconds before the range check, so a refused value such as
    // 2e6 stays there when this returns false. Both 0 and 1e6 are accepted.
    if (!parseNumber(value, out.seconds) || out.seconds < 0 || out.seconds > kMaxRunSeconds) {
      error = "--seconds: " + quoted(value) + " is not a number of seconds between 0 and 1e6";
      return false;
    }
  } else if (option == "--clock") {
    std::int64_t start = 0;
    // parseIso8601 takes a C string and a string_view need not end in a zero byte, hence the
    // temporary string.
    if (!engine::parseIso8601(std::string(value).c_str(), start)) {
      error = "--clock: " + quoted(value) + " is not YYYY-MM-DDTHH:MM:SS with an optional Z or +HH:MM";
      return false;
    }
    out.clockStartSeconds = start;
  } else if (option == "--seed") {
    std::uint64_t seed = 0;
    // An unsigned target makes parseWhole refuse a minus sign, so "-1" is an error and does not
    // wrap to a huge seed.
    if (!parseWhole(value, seed)) {
      error = "--seed: " + quoted(value) + " is not a whole number from 0 to 18446744073709551615";
      return false;
    }
    out.seed = seed;
  } else if (option == "--window") {
    if (!parseWindow(value, out.window)) {
      error = "--window: " + quoted(value) + " is not WIDTHxHEIGHT in whole pixels, e.g. 640x1136";
      return false;
    }
  } else if (option == "--script") {
    // An empty scriptPath stands for no script, so an empty value is refused here. The same
    // reasoning applies to --snapshot below.
    if (value.empty()) {
      error = "--script needs a file name or -";
      return false;
    }
    out.scriptPath = std::string(value);
  } else if (option == "--snapshot") {
    if (value.empty()) {
      error = "--snapshot needs a file name";
      return false;
    }
    out.snapshotPath = std::string(value);
  } else {
    // parseOptions calls this only for names in takesValue, so this branch catches a name that was
    // added there without a branch here.
    error = "unknown option " + quoted(option);
    return false;
  }
  return true;
}

bool takesValue(std::string_view arg) {
  // Keep this list in step with the branches of readValue: an option missing here is reported as
  // unknown even if readValue handles it. The match is exact, so "--seed=5" is not recognised.
  constexpr std::array<std::string_view, 7> kValueOptions{"--save",   "--seconds", "--clock",   "--seed",
                                                          "--window", "--script",  "--snapshot"};
  return std::find(kValueOptions.begin(), kValueOptions.end(), arg) != kValueOptions.end();
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  // The reset must come before the default save path is set, or it would wipe that path. It also
  // drops anything a reused Options still held.
  out = Options{};
  out.savePath = defaultSavePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // The loop goes on after --help, so a wrong word later in the line still makes the whole
      // call fail.
      out.help = true;
    } else if (arg == "--realtime") {
      out.realtime = true;
    } else if (arg == "--verbose") {
      out.verbose = true;
    } else if (takesValue(arg)) {
      if (i + 1 == args.size()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // The next word is taken as the value whatever it looks like: `--script -` reads standard
      // input, and `--save --help` would save to a file named --help. An option given twice keeps
      // its last value.
      if (!readValue(arg, args[++i], out, error)) return false;
    } else if (arg.starts_with("-")) {
      // A lone - that is not the value of an option ends here too.
      error = "unknown option " + quoted(arg);
      return false;
    } else {
      error = "unexpected argument " + quoted(arg);
      return false;
    }
  }
  return true;
}

// The environment values come in as parameters, and either may be null, which is what getenv gives
// for an unset variable.
std::string defaultSavePath(const char* xdgDataHome, const char* home) {
  constexpr std::string_view kTail = "/parcelworks/save.db";
  // The test for a leading / also rules out an empty string, whose first character is the
  // terminating zero. "/data" gives "/data/parcelworks/save.db".
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + std::string(kTail);
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share" + std::string(kTail);
  return {};
}

const char* usageText() {
  // Nothing here is generated, so a new option, script command, default or limit has to be written
  // into this text by hand.
  return R"(usage: parcelworks [options]
Runs the game headless on virtual time, driven by a script.

options:
  --save PATH       save file (default $XDG_DATA_HOME/parcelworks/save.db or
                    ~/.local/share/parcelworks/save.db)
  --script FILE     run the script in FILE, or - for standard input
  --seconds S       run S seconds of virtual time after the script (or alone), at most 1e6
  --realtime        pace frames at wall-clock speed
  --clock ISO-8601  start of the wall clock, e.g. 2026-03-01T12:00:00Z (default: now);
                    it then moves with virtual time
  --seed N          seed of the random sources
  --window WxH      window size in pixels (default 640x1136); the design size stays 640x1136
  --snapshot FILE   write a PNG of the running scene when the run ends (missing folders are made)
  --verbose         also show the game's development log lines (info); warnings and errors
                    always show
  --help            this text

script lines (blank lines and lines starting with # are skipped):
  wait S                    run S seconds of virtual time, in whole frames
  tap X Y                   tap at a design point
  tap @SELECTOR             tap the centre of the first node matching SELECTOR: steps
                            tag:N, name:S, content:TEXT (a picture's name or a label's
                            text) or a class name joined by /, each step any descendant
                            of the previous one, searched depth-first
  drag X1 Y1 X2 Y2 S        drag from one point to another over S seconds
  back                      press the Back key
  background S              go to the background, move the wall clock S seconds, come back
  clock +S | clock -S       move the wall clock
  print KEY                 print the stored value as KEY = value
  tree                      print the running scene, one node a line
  snapshot FILE.png         write a PNG of the running scene (design size, placeholder pictures;
                            missing folders are made)
  expect KEY OP VALUE       fail unless the stored value compares so; OP is == != < <= > >=
  include FILE              run FILE's lines here (relative to this script's folder)

exit status: 0 success, 1 a failed expect or command, 2 bad options, an unreadable script (a
folder, or longer than 1 MiB) or a bad script line
)";
}

}  // namespace runner
