#include "runner/app.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/store.h"
#include "runner/builtin_commands.h"
#include "runner/command_table.h"
#include "runner/game_entry.h"
#include "runner/options.h"
#include "runner/script.h"
#include "runner/session.h"

namespace runner {
namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;

// Reads at most one byte past the limit, so an endless stream ends the run instead of filling memory.
// istream::read turns a failing read (a folder, a device error) into badbit rather than an exception.
bool readBounded(std::istream& in, const std::string& what, std::string& text, std::string& error) {
  text.resize(kMaxScriptBytes + 1);
  errno = 0;
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  const int readError = errno;
  if (in.bad()) {
    error = "cannot read " + what + (readError != 0 ? std::string(": ") + std::strerror(readError) : std::string());
    text.clear();
    return false;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error = what + " is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    text.clear();
    return false;
  }
  return true;
}

bool readScript(const std::string& path, std::istream& in, std::string& text, std::string& error) {
  if (path == "-") return readBounded(in, "the script from standard input", text, error);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read script " + path + ": it is a folder";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read script " + path + ": " + std::strerror(errno);
    return false;
  }
  return readBounded(file, "script " + path, text, error);
}

// Puts the engine into the state a run starts from, and leaves it clean when the run ends.
class EngineSetup {
 public:
  explicit EngineSetup(const Options& options) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(options.window);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);

    const std::int64_t startMicros = options.clockStartSeconds ? *options.clockStartSeconds * 1000000
                                                               : engine::SystemWallClock().nowMicros();
    clock_ = std::make_shared<engine::ManualWallClock>(startMicros);
    engine::setWallClock(clock_);
    director.setFollowingClock(clock_);

    if (options.seed) engine::seedRandom(*options.seed);

    // The platform's file root: the asset pack the build generated, searched for sheets and pictures.
    engine::resetResources();
    if (const std::string assets = engine::defaultAssetFolder(); !assets.empty()) engine::setSearchPaths({assets});
    engine::installPictureResolver();

    engine::store().close();
    if (options.savePath.empty()) {
      engine::logWarning("runner", "neither XDG_DATA_HOME nor HOME is set; the save stays in memory");
    } else {
      // On failure the store logs why and keeps working in memory.
      engine::store().open(options.savePath);
    }
  }

  ~EngineSetup() {
    engine::Director& director = engine::Director::instance();
    // Scenes go first: their destructors may still write to the store.
    director.reset();
    director.setFollowingClock(nullptr);
    // The end of a run is the end of the process: what the game did not flush is lost, as it would be.
    engine::store().close();
    engine::setWallClock(nullptr);
  }

  EngineSetup(const EngineSetup&) = delete;
  EngineSetup& operator=(const EngineSetup&) = delete;

  const std::shared_ptr<engine::ManualWallClock>& clock() const { return clock_; }

 private:
  std::shared_ptr<engine::ManualWallClock> clock_;
};

// Sends the engine's log to err for one run, in the default sink's form; the game's development lines
// (info) only when verbose. Restores the sink that was there before.
class RunLog {
 public:
  RunLog(std::ostream& err, bool verbose)
      : previous_(engine::setLogSink(
            [&err, verbose](engine::LogLevel level, std::string_view module, std::string_view message) {
              if (level == engine::LogLevel::Info && !verbose) return;
              err << module << ": " << engine::logLevelName(level) << ": " << message << '\n';
            })) {}
  ~RunLog() { engine::setLogSink(std::move(previous_)); }

  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

 private:
  engine::LogSink previous_;
};

// The entry hook, then the platform's part: ask the Application the hook made for its surface and
// launch it. Without a game the director runs an empty scene.
bool launchGame() {
  const GameStart start = resolveGameStart();
  if (start == nullptr) {
    engine::Director::instance().runWithScene(engine::Scene::create());
    return true;
  }
  start();
  engine::Application* app = engine::Application::instance();
  if (app == nullptr) return true;
  // The platform asks for the drawing surface before it launches; headless there is no surface to make.
  [[maybe_unused]] const engine::SurfaceAttributes surface = app->surfaceAttributes();
  return app->applicationDidFinishLaunching();
}

}  // namespace

std::istream& standardInput() {
  struct stat info {};
  if (::fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode)) std::cin.setstate(std::ios::badbit);
  return std::cin;
}

int runParcelworks(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    err << "parcelworks: " << error << "\nrun parcelworks --help for the options\n";
    return kExitBadInput;
  }
  if (options.help) {
    out << usageText();
    return kExitSuccess;
  }

  Script script;
  const std::string scriptName = options.scriptPath == "-" ? "stdin" : options.scriptPath;
  if (!options.scriptPath.empty()) {
    std::string text;
    if (!readScript(options.scriptPath, in, text, error)) {
      err << "parcelworks: " << error << '\n';
      return kExitBadInput;
    }
    // Included files are always files: one named "-" is not standard input.
    const ScriptReader readIncluded = [&in](const std::string& path, std::string& included, std::string& why) {
      return readScript(path == "-" ? "./-" : path, in, included, why);
    };
    const ScriptSource source{scriptName, options.scriptPath == "-" ? "" : options.scriptPath, readIncluded};
    ScriptError bad;
    if (!parseScript(text, source, commandTable(), script, bad)) {
      err << bad.file << ':' << bad.line << ": " << bad.message << '\n';
      return kExitBadInput;
    }
  }

  // Outlives the engine set-up: tearing the run down may still log.
  const RunLog log(err, options.verbose);
  const EngineSetup setup(options);
  if (!launchGame()) {
    err << "parcelworks: the game did not finish launching\n";
    return kExitFailed;
  }

  Session session(out, setup.clock(), options.realtime);
  // The first frame puts the first scene on stage (scene changes take effect at a frame's start), so
  // the script begins with it running, one frame after launch.
  session.runFrame();
  for (const ScriptLine& line : script.lines) {
    const StepResult result = line.step(session);
    if (!result.ok) {
      // Output so far first, so the failure reads after it on a terminal.
      out.flush();
      err << line.file << ':' << line.number << ": " << result.message << '\n';
      return kExitFailed;
    }
  }
  session.runFor(options.seconds);
  out.flush();
  // writeSnapshotFile logs why it failed.
  if (!options.snapshotPath.empty() && !writeSnapshotFile(options.snapshotPath)) return kExitFailed;
  return kExitSuccess;
}

}  // namespace runner
