// Whole runs through runParcelworks: exit statuses, messages, input reaching the game, time and clock,
// the lifecycle, the seed and the save file. A tiny test game records what it sees.
#include "runner/app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "runner/command_table.h"
#include "runner/game_entry.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

// 2026-03-01T12:00:00Z: day 20513 of the epoch (2026-01-01 is day 20454, plus 31 + 28 days).
constexpr std::int64_t kMarchFirstNoon = 20513LL * 86400 + 12 * 3600;
// Names the same instant as kMarchFirstNoon. run() hands this text to --clock while wallSeconds()
// subtracts the number, so the two must change together or the expected clock readings shift.
constexpr const char* kMarchFirstNoonText = "2026-03-01T12:00:00Z";

// What a test and the game it runs share. The three switches are set by the test before the run;
// the other fields are written while the game runs and read by the test afterwards.
struct TestGame {
  bool withApplication = false;
  bool launchSucceeds = true;
  bool pauseAtLaunch = false;
  // Plain text in order of arrival, so one comparison checks the content, the order and that
  // nothing extra was recorded.
  std::vector<std::string> events;
  int updates = 0;
  engine::Size frameSize;
  engine::Size designSize;
};

// One instance for the whole process, because the start function, the listeners and the stamp
// command keep no state of their own. A reset assigns a fresh TestGame into it, so references to
// it stay valid.
TestGame& game() {
  static TestGame instance;
  return instance;
}

// Coordinates print in their shortest form: a touch at (240, 360) reads "240,360".
std::string point(const engine::Touch& touch) {
  return engine::shortestFloat(touch.location.x) + "," + engine::shortestFloat(touch.location.y);
}

// The difference is taken in whole microseconds and turned into seconds last, so 16666
// microseconds after noon prints as 0.016666. Times before noon come out negative.
std::string wallSeconds() {
  return engine::shortestDouble(static_cast<double>(engine::wallClock().nowMicros() - kMarchFirstNoon * 1000000) / 1e6);
}

// Scene
//   Layer at (40, 60)
//     Sprite "button", 100 x 50 at (200, 300), anchor in the middle: its world centre is (240, 360).
void buildScene() {
  engine::Store& store = engine::store();
  // The launch count is flushed before the two draws are stored, so the draws stay unsaved.
  // SaveFileCarriesFlushedProgressToTheNextRun relies on this order.
  store.setInteger("launches", store.getInteger("launches") + 1);
  store.flush();
  // The cast may turn a draw negative. That does no harm, because the tests compare whole outputs
  // and not the numbers themselves.
  store.setInteger("draw0", static_cast<std::int32_t>(engine::random32()));
  store.setInteger("draw1", static_cast<std::int32_t>(engine::random32()));
  // Copied while the scene is built, so that a test can still look at the sizes after the run has
  // ended.
  game().frameSize = engine::Director::instance().getFrameSize();
  game().designSize = engine::Director::instance().getWinSize();

  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  layer->setPosition(40, 60);
  scene->addChild(layer);
  auto button = engine::Sprite::create();
  button->setName("button");
  button->setContentSize({100, 50});
  button->setPosition(200, 300);
  layer->addChild(button);

  auto touches = engine::TouchListener::create();
  // Accepts the touch wherever it lands, with no test against the button's bounds. A tap at (10,
  // 20) is therefore recorded, although the button spans 190 to 290 across and 335 to 385 up.
  touches->onTouchBegan = [](engine::Touch& t) {
    game().events.push_back("began " + point(t));
    return true;
  };
  touches->onTouchMoved = [](engine::Touch& t) { game().events.push_back("moved " + point(t)); };
  touches->onTouchEnded = [](engine::Touch& t) { game().events.push_back("ended " + point(t)); };
  button->addTouchListener(touches);
  auto keys = engine::KeyListener::create();
  keys->onKeyPressed = [](engine::KeyCode) { game().events.push_back("key pressed"); };
  keys->onKeyReleased = [](engine::KeyCode) { game().events.push_back("key released"); };
  button->addKeyListener(keys);
  // While the director is paused this counter stands still, which is how the background tests tell
  // whether the game was resumed.
  scene->schedule([](float) { ++game().updates; }, "count");

  engine::Director::instance().runWithScene(scene);
  // Pausing comes after the scene is handed over, so the game has already paused itself when the
  // script sends it to the background.
  if (game().pauseAtLaunch) engine::Director::instance().pause();
}

class TestApplication : public engine::Application {
 public:
  // The launch is recorded even when it fails. A failed launch returns before buildScene(), so it
  // leaves no scene and no launch count.
  bool applicationDidFinishLaunching() override {
    game().events.push_back("launch");
    if (!game().launchSucceeds) return false;
    buildScene();
    return true;
  }
  // The time is read inside the callbacks, so the two entries show on which side of the jump in
  // time each call falls.
  void applicationDidEnterBackground() override { game().events.push_back("background at " + wallSeconds()); }
  void applicationWillEnterForeground() override { game().events.push_back("foreground at " + wallSeconds()); }
};

// Owns the application from startTestGame() until TearDown(). A local object in startTestGame()
// would be gone by the time the runner launches it.
std::unique_ptr<TestApplication>& application() {
  static std::unique_ptr<TestApplication> app;
  return app;
}

void startTestGame() {
  // With an application, this function just makes the object, and buildScene() follows later from
  // applicationDidFinishLaunching(). Without one the scene is built on the spot, and no launch,
  // background or foreground events are recorded.
  if (game().withApplication) {
    // The runner launches it.
    application() = std::make_unique<TestApplication>();
    return;
  }
  buildScene();
}

// Test only: records the frame count and the wall clock (seconds after kMarchFirstNoon).
const runner::CommandRegistrar kStamp({"stamp", "stamp", 0, 0, [](const runner::Arguments&) {
                                         // Parsing accepts the line at once and hands back the
                                         // inner function, which reads the frame count and clock
                                         // when the step runs. Read during parsing, they would be
                                         // taken before the game starts.
                                         return runner::ParsedLine::ok([](runner::Session&) {
                                           game().events.push_back(
                                               "frame " + std::to_string(engine::Director::instance().frameCount()) +
                                               " clock " + wallSeconds());
                                           return runner::StepResult::success();
                                         });
                                       }});

// Test only: one development line, one warning and one error, as the game logs them.
const runner::CommandRegistrar kLog({"log", "log", 0, 0, [](const runner::Arguments&) {
                                       return runner::ParsedLine::ok([](runner::Session&) {
                                         // The expected text in the RunLogTest rows repeats these
                                         // three messages word for word and in this order.
                                         engine::logInfo("testgame", "floor 3 restarted");
                                         engine::logWarning("testgame", "price was negative");
                                         engine::logError("testgame", "save is read-only");
                                         return runner::StepResult::success();
                                       });
                                     }});

// What a finished run leaves for the checks. The two streams are kept apart so that a test can
// tell results from messages.
struct RunResult {
  int status = 0;
  std::string out;
  std::string err;
};

// GoogleTest builds a new fixture for each test, so a test starts with a folder of its own and no
// save file. Several runs inside one test share that save, and launches then counts 1, 2 and so
// on.
class RunTest : public testing::Test {
 protected:
  void SetUp() override {
    // game() outlives the fixture, so the records and switches of the previous test have to be
    // wiped here.
    game() = TestGame{};
    runner::registerGameStart(&startTestGame);
  }
  void TearDown() override {
    // The start function and the application are process-wide too. Left in place, they would reach
    // into the next test.
    runner::registerGameStart(nullptr);
    application().reset();
  }

  // Runs with the script on standard input, the save in the temporary folder and the clock at noon.
  RunResult run(const std::string& script, std::vector<std::string> extra = {}) {
    // The script "-" stands for standard input, so an empty script is still read and run. Extra
    // options follow these defaults.
    std::vector<std::string> args{"--save", savePath(), "--clock", kMarchFirstNoonText, "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runArgs(args, script);
  }

  // Adds nothing to the arguments, so a caller that starts the game names its own save. The
  // streams are new for each call, and a second run sees no text of the first.
  static RunResult runArgs(const std::vector<std::string>& args, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = runner::runParcelworks(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  std::string savePath() const { return dir_.file("save.db"); }

  testing_support::TempDir dir_;
};

using Events = std::vector<std::string>;

TEST_F(RunTest, WithoutAGameTheRunnerRunsAnEmptyScene) {
  // Takes back the start function that SetUp() registered.
  runner::registerGameStart(nullptr);
  const RunResult result = run("tree\n");
  EXPECT_EQ(result.status, runner::kExitSuccess) << result.err;
  EXPECT_EQ(result.out,
            "Scene tag=none name=\"\" content=\"\" pos=(0,0) size=(640,1136) z=0 visible=true opacity=255\n");
}

TEST_F(RunTest, TreeListsTheGameIndentedByDepth) {
  // Positions are relative to the parent: the button is listed at (200,300), although its centre
  // lies at (240,360) in the scene. One level of depth adds two blanks.
  const RunResult result = run("tree\n");
  EXPECT_EQ(result.out,
            "Scene tag=none name=\"\" content=\"\" pos=(0,0) size=(640,1136) z=0 visible=true opacity=255\n"
            "  Layer tag=none name=\"\" content=\"\" pos=(40,60) size=(640,1136) z=0 visible=true opacity=255\n"
            "    Sprite tag=none name=\"button\" content=\"\" pos=(200,300) size=(100,50) z=0 visible=true "
            "opacity=255\n");
}

TEST_F(RunTest, BadOptionsAndHelp) {
  RunResult result = runArgs({"--fast"});
  EXPECT_EQ(result.status, runner::kExitBadInput);
  EXPECT_EQ(result.err, "parcelworks: unknown option \"--fast\"\nrun parcelworks --help for the options\n");

  result = runArgs({"--help"});
  EXPECT_EQ(result.status, runner::kExitSuccess);
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test. The rest of the help text is free to change.
  EXPECT_EQ(result.out.rfind("usage: parcelworks", 0), 0u);
}

TEST_F(RunTest, BadLineStopsBeforeTheGameOrTheSaveIsTouched) {
  // The blank second line counts, which makes the bad line number 3. The good first line prints
  // nothing, because the whole script is parsed before its first step runs.
  const RunResult result = run("print launches\n\nwait x\n");
  EXPECT_EQ(result.status, runner::kExitBadInput);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "stdin:3: wait: \"x\" is not a number\n");
  EXPECT_TRUE(game().events.empty());
  // buildScene() flushes the save, so a missing file also shows that the scene was not built.
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(RunTest, FailedExpectStopsTheRunWithItsLine) {
  const RunResult result = run("print launches\nexpect launches == 2\nprint launches\n");
  EXPECT_EQ(result.status, runner::kExitFailed);
  EXPECT_EQ(result.out, "launches = 1\n");
  EXPECT_EQ(result.err, "stdin:2: expect failed: launches is 1, expected == 2\n");
}

TEST_F(RunTest, SelectorMatchingNothingFailsTheRun) {
  // The selector is well formed and passes parsing; it is looked up when the tap runs, after the
  // wait. A miss is therefore a failed run and not bad input, and no touch is sent.
  const RunResult result = run("wait 1\ntap @Layer/name:nothing\n");
  EXPECT_EQ(result.status, runner::kExitFailed);
  EXPECT_EQ(result.err, "stdin:2: tap: no node matches @Layer/name:nothing\n");
  EXPECT_TRUE(game().events.empty());
}

TEST_F(RunTest, ScriptFileIsNamedInMessages) {
  const std::string path = dir_.file("demo.txt");
  std::ofstream(path) << "# demo\nexpect launches > 1\n";
  RunResult result = runArgs({"--save", savePath(), "--script", path});
  EXPECT_EQ(result.status, runner::kExitFailed);
  EXPECT_EQ(result.err, path + ":2: expect failed: launches is 1, expected > 1\n");

  result = runArgs({"--save", savePath(), "--script", dir_.file("missing.txt")});
  EXPECT_EQ(result.status, runner::kExitBadInput);
  // Compares the start of the message and leaves open the reason that follows the path.
  EXPECT_EQ(result.err.rfind("parcelworks: cannot read script " + dir_.file("missing.txt"), 0), 0u) << result.err;
}

// Included files are read beside the script and named in messages, whether the bad line is found when
// the script is read or when it runs.
TEST_F(RunTest, IncludedFilesAreReadBesideTheScriptAndNamedInMessages) {
  std::filesystem::create_directory(dir_.path() / "pieces");
  const std::string script = dir_.file("main.txt");
  // The messages are compared with this text, so it is spelled with forward slashes, as
  // generic_string() gives it.
  const std::string part = (dir_.path() / "pieces" / "part.txt").generic_string();
  std::ofstream(script) << "print launches\ninclude pieces/part.txt\nprint launches\n";
  std::ofstream(part) << "print launches\nexpect launches > 1\n";
  RunResult result = runArgs({"--save", savePath(), "--script", script});
  EXPECT_EQ(result.status, runner::kExitFailed);
  // One line comes from the script and one from the included file. The script's last print stands
  // after the failed expect and does not run.
  EXPECT_EQ(result.out, "launches = 1\nlaunches = 1\n");
  EXPECT_EQ(result.err, part + ":2: expect failed: launches is 1, expected > 1\n");

  std::ofstream(part) << "print launches\nwait soon\n";
  result = runArgs({"--save", savePath(), "--script", script});
  EXPECT_EQ(result.status, runner::kExitBadInput);
  // Even the good line before the include prints nothing: included files are parsed together with
  // the script, before the game starts.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, part + ":2: wait: \"soon\" is not a number\n");

  std::filesystem::remove(part);
  result = runArgs({"--save", savePath(), "--script", script});
  EXPECT_EQ(result.status, runner::kExitBadInput);
  EXPECT_EQ(result.err.rfind(script + ":2: include: cannot read script " + part + ": ", 0), 0u) << result.err;
  EXPECT_TRUE(game().events.empty());
}

// Standard input that never ends: "# endless\n" over and over, counting what it handed out.
class EndlessStream : public std::streambuf {
 public:
  std::size_t served = 0;

 protected:
  int_type underflow() override {
    // The index runs over the ten characters of the line and leaves out the terminator. 4096 is no
    // multiple of ten, so a refill ends in "# endl" and the next starts with "# endless"; joined,
    // they still form a comment line.
    for (std::size_t i = 0; i < sizeof buffer_; ++i) buffer_[i] = kLine[i % (sizeof kLine - 1)];
    setg(buffer_, buffer_, buffer_ + sizeof buffer_);
    // Counts whole refills, so the total grows in steps of 4096 however few characters the reader
    // takes.
    served += sizeof buffer_;
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  static constexpr char kLine[] = "# endless\n";
  char buffer_[4096] = {};
};

// Standard input whose device fails on the first read.
class FailingStream : public std::streambuf {
 protected:
  // With the default exception mask, the read functions of std::istream catch what a buffer throws
  // and set badbit. Code reading through them then sees a failed stream, not a normal end of
  // input.
  int_type underflow() override { throw std::ios_base::failure("device error"); }
};

enum class ScriptSource { Folder, FileOverLimit, FileAtLimit, EndlessInput, FailingInput };

struct HostileScriptCase {
  // Names the row in the test listing. GoogleTest accepts letters, digits and underscores in such
  // names, and they must be unique within the suite.
  const char* name;
  ScriptSource source;
  int status;
  // What err starts with; "PATH" stands for the script's path.
  const char* err;
};

class HostileScriptTest : public RunTest, public testing::WithParamInterface<HostileScriptCase> {
 protected:
  // A file of comment lines, exactly bytes long.
  std::string commentFile(std::size_t bytes) {
    const std::string path = dir_.file("long.txt");
    std::string text(bytes, '#');
    // Breaks at offsets 99, 199 and so on give lines of 99 marks. At 1048576 bytes the last break
    // is at 1048499, and 76 marks follow without one, so the length stays exact.
    for (std::size_t i = 99; i < bytes; i += 100) text[i] = '\n';
    // Binary mode keeps a line break at one byte. Windows text mode would write two and push the
    // file at the limit over it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_P(HostileScriptTest, IsRefusedAsBadInputBeforeAnythingRuns) {
  // Stays "-" for the two standard input rows; the others put a path here and leave input null.
  std::string path = "-";
  std::unique_ptr<std::streambuf> input;
  EndlessStream* endless = nullptr;
  switch (GetParam().source) {
    case ScriptSource::Folder: path = dir_.path().string(); break;
    case ScriptSource::FileOverLimit: path = commentFile(runner::kMaxScriptBytes + 1); break;
    case ScriptSource::FileAtLimit: path = commentFile(runner::kMaxScriptBytes); break;
    case ScriptSource::EndlessInput: input = std::make_unique<EndlessStream>(); break;
    case ScriptSource::FailingInput: input = std::make_unique<FailingStream>(); break;
  }
  // The cast is valid because this source is the one that created an EndlessStream. The pointer
  // does not own it; input does.
  if (GetParam().source == ScriptSource::EndlessInput) endless = static_cast<EndlessStream*>(input.get());
  // For the rows with a path the buffer is null. std::istream allows that and starts out bad, so a
  // read from it would fail at once.
  std::istream in(input.get());
  std::ostringstream out;
  std::ostringstream err;
  const int status = runner::runParcelworks({"--save", savePath(), "--script", path}, in, out, err);

  EXPECT_EQ(status, GetParam().status) << err.str();
  std::string expected = GetParam().err;
  if (const std::size_t at = expected.find("PATH"); at != std::string::npos) expected.replace(at, 4, path);
  // Compares as much of the message as the row gives. An empty expectation, as for the file at the
  // limit, matches whatever was written.
  EXPECT_EQ(err.str().substr(0, expected.size()), expected);
  // The file at the limit is the counterpart that does run, so it builds the game and writes a
  // save. An untouched save is demanded of the refused rows.
  if (status == runner::kExitBadInput) {
    EXPECT_TRUE(game().events.empty());
    EXPECT_FALSE(std::filesystem::exists(savePath()));
  }
  if (endless != nullptr) {
    // The limit equals 256 refills of 4096 bytes, and refill 257 is the first to show that the
    // input is too long. The bound leaves room for one more.
    EXPECT_LE(endless->served, runner::kMaxScriptBytes + 2 * 4096);
  }
}

// The messages spell the limit out as 1048576, so a change to runner::kMaxScriptBytes has to be
// repeated here.
INSTANTIATE_TEST_SUITE_P(
    Sources, HostileScriptTest,
    testing::Values(
        HostileScriptCase{"Folder", ScriptSource::Folder, runner::kExitBadInput,
                          "parcelworks: cannot read script PATH: it is a folder\n"},
        HostileScriptCase{"FileOneByteOverTheLimit", ScriptSource::FileOverLimit, runner::kExitBadInput,
                          "parcelworks: script PATH is longer than 1048576 bytes\n"},
        HostileScriptCase{"FileAtTheLimit", ScriptSource::FileAtLimit, runner::kExitSuccess, ""},
        HostileScriptCase{"EndlessStandardInput", ScriptSource::EndlessInput, runner::kExitBadInput,
                          "parcelworks: the script from standard input is longer than 1048576 bytes\n"},
        HostileScriptCase{"FailingStandardInput", ScriptSource::FailingInput, runner::kExitBadInput,
                          "parcelworks: cannot read the script from standard input"}),
    testing_support::rowName);

TEST_F(RunTest, TapsReachTheGameInDesignPoints) {
  // The second and third taps find the button by name and by a path of types, and both land on its
  // world centre. A tap gives one began and one ended, with no move between.
  const RunResult result = run("tap 10 20\ntap @name:button\ntap @Layer/Sprite\n");
  EXPECT_EQ(result.status, runner::kExitSuccess) << result.err;
  EXPECT_EQ(game().events, (Events{"began 10,20", "ended 10,20", "began 240,360", "ended 240,360",
                                   "began 240,360", "ended 240,360"}));
}

TEST_F(RunTest, DragMovesEveryFrameAndEndsAtTheTarget) {
  // 0.05 s is three frames of 1/60 s: one began frame, three moves, one ended frame.
  run("stamp\ndrag 0 0 60 -30 0.05\nstamp\n");
  // The moves go a third of the way at a time, 20 across and -10 up. The drag takes five frames
  // after the launch frame, so it ends on frame 6, and 6/60 s is 0.1.
  EXPECT_EQ(game().events, (Events{"frame 1 clock 0.016666", "began 0,0", "moved 20,-10", "moved 40,-20",
                                   "moved 60,-30", "ended 60,-30", "frame 6 clock 0.1"}));
}

TEST_F(RunTest, BackPressesAndReleasesOnOneFrame) {
  run("back\nstamp\n");
  // Two frames last 33333.33 microseconds and show as 33333, so fractions are cut off. The cut
  // parts do not add up: six frames read 0.1 in the drag test, where six times 16666 would give
  // 0.099996.
  EXPECT_EQ(game().events, (Events{"key pressed", "key released", "frame 2 clock 0.033333"}));
}

TEST_F(RunTest, WaitRunsWholeFramesAndSecondsRunAfterTheScript) {
  // The launch frame puts the scene on stage; its per-frame schedule counts from the frame after.
  run("stamp\nwait 0.5\nstamp\nwait 0.001\nstamp\nwait 0\nstamp\n", {"--seconds", "1"});
  // 0.5 s is 30 frames, 0.001 s is rounded up to one whole frame, and 0 runs none, which gives
  // frames 1, 31, 32 and 32.
  EXPECT_EQ(game().events, (Events{"frame 1 clock 0.016666", "frame 31 clock 0.516666", "frame 32 clock 0.533333",
                                   "frame 32 clock 0.533333"}));
  // The waits give 30 + 1 updates, and --seconds adds 60 once the script is done.
  EXPECT_EQ(game().updates, 31 + 60);
}

TEST_F(RunTest, SecondsAloneRunWithoutAScript) {
  const RunResult result = runArgs({"--save", savePath(), "--seconds", "2"});
  EXPECT_EQ(result.status, runner::kExitSuccess) << result.err;
  EXPECT_EQ(game().updates, 120);
}

TEST_F(RunTest, WallClockStartsAtTheGivenTimeAndMovesWithTimeAndCommands) {
  run("stamp\nwait 2\nstamp\nclock +60\nstamp\nclock -90\nstamp\nbackground 30\nstamp\n");
  // Moving the clock and going to the background shift the wall clock without running a frame.
  // From 2.016666, +60 gives 62.016666, -90 gives -27.983334 and 30 s away gives 2.016666, with
  // the count still at 121.
  EXPECT_EQ(game().events, (Events{"frame 1 clock 0.016666", "frame 121 clock 2.016666", "frame 121 clock 62.016666",
                                   "frame 121 clock -27.983334", "frame 121 clock 2.016666"}));
}

TEST_F(RunTest, BackgroundGoesThroughTheApplication) {
  game().withApplication = true;
  const RunResult result = run("wait 1\nbackground 3600\nwait 1\nstamp\n");
  EXPECT_EQ(result.status, runner::kExitSuccess) << result.err;
  // The launch frame and 60 more put the clock at 1.016666. The 3600 s pass between the two
  // callbacks with no frame run, so the last stamp reads 61 + 60 = 121.
  EXPECT_EQ(game().events,
            (Events{"launch", "background at 1.016666", "foreground at 3601.016666", "frame 121 clock 3602.016666"}));
}

TEST_F(RunTest, BackgroundWithoutApplicationResumesOnlyWhatItPaused) {
  run("background 10\nwait 1\n");
  EXPECT_EQ(game().updates, 60);

  // A second run in the same test needs the reset that SetUp() makes, or the 60 updates of the
  // first would still be counted.
  game() = TestGame{};
  game().pauseAtLaunch = true;
  run("background 10\nwait 1\n");
  // This game paused itself at launch, so coming back from the background must not resume it, and
  // the frames of the wait update nothing.
  EXPECT_EQ(game().updates, 0);
}

TEST_F(RunTest, GameThatDoesNotLaunchFailsTheRun) {
  game().withApplication = true;
  game().launchSucceeds = false;
  const RunResult result = run("print launches\n");
  EXPECT_EQ(result.status, runner::kExitFailed);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "parcelworks: the game did not finish launching\n");
}

TEST_F(RunTest, SameSeedSameOutput) {
  const std::string script = "print draw0\nprint draw1\n";
  const std::string first = run(script, {"--seed", "7"}).out;
  // Without the save each run starts from the same state, which leaves the seed as the difference
  // under test.
  std::filesystem::remove(savePath());
  const std::string second = run(script, {"--seed", "7"}).out;
  std::filesystem::remove(savePath());
  const std::string other = run(script, {"--seed", "8"}).out;
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST_F(RunTest, SaveFileCarriesFlushedProgressToTheNextRun) {
  // The first 13 characters are "launches = 1" and its line break. The draw on the next line has
  // no fixed value and is left out.
  EXPECT_EQ(run("print launches\nprint draw0\n").out.substr(0, 13), "launches = 1\n");
  // draw0 was never flushed: the end of a run drops it, as the end of the process would.
  EXPECT_EQ(run("print launches\n").out, "launches = 2\n");
  // A second store opened on the same file shows what reached the disk, not what the game held in
  // memory.
  engine::Store reopened;
  ASSERT_TRUE(reopened.open(savePath()));
  EXPECT_EQ(reopened.getInteger("launches"), 2);
  EXPECT_FALSE(reopened.hasKey("draw0"));
}

TEST_F(RunTest, WindowSizeIsTheFrameSizeWhileTheDesignStays) {
  // An empty script is enough, as both sizes are recorded while the scene is built.
  run("", {"--window", "768x1024"});
  EXPECT_EQ(game().frameSize, (engine::Size{768, 1024}));
  EXPECT_EQ(game().designSize, (engine::Size{640, 1136}));
}

struct LogCase {
  const char* name;
  std::vector<std::string> extra;
  const char* err;
};

class RunLogTest : public RunTest, public testing::WithParamInterface<LogCase> {};

TEST_P(RunLogTest, DevelopmentLinesShowOnlyWhenVerbose) {
  // The print line after the log line shows that log text goes to the error stream and leaves the
  // output as it was.
  const RunResult result = run("log\nprint launches\n", GetParam().extra);
  EXPECT_EQ(result.status, runner::kExitSuccess) << result.err;
  EXPECT_EQ(result.out, "launches = 1\n");
  EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RunLogTest,
    testing::Values(LogCase{"Quiet", {}, "testgame: warning: price was negative\ntestgame: error: save is read-only\n"},
                    LogCase{"Verbose",
                            {"--verbose"},
                            "testgame: info: floor 3 restarted\ntestgame: warning: price was negative\n"
                            "testgame: error: save is read-only\n"}),
    testing_support::rowName);

struct SnapshotFolderCase {
  const char* name;
  bool byOption;  // --snapshot at the end of the run, else the script line
};

class SnapshotFolderTest : public RunTest, public testing::WithParamInterface<SnapshotFolderCase> {
 protected:
  RunResult snapshotTo(const std::string& path) {
    // With an empty script, the option is the one thing that asks for a snapshot.
    if (GetParam().byOption) return run("", {"--snapshot", path});
    return run("snapshot " + path + "\n");
  }
};

TEST_P(SnapshotFolderTest, MakesTheFoldersItNames) {
  const std::string path = dir_.file("made/on/demand/end.png");
  const RunResult result = snapshotTo(path);
  EXPECT_EQ(result.status, runner::kExitSuccess) << result.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_P(SnapshotFolderTest, AFolderThatCannotBeMadeFailsTheRunWithItsReason) {
  // A plain file takes the name that the folder would need, so the folder cannot be made.
  std::ofstream(dir_.file("taken")) << "a file where the folder would go\n";
  const std::string path = dir_.file("taken/end.png");
  const RunResult result = snapshotTo(path);
  EXPECT_EQ(result.status, runner::kExitFailed);
  // Looked for anywhere in the messages, because the script line and the option need not word the
  // rest alike.
  EXPECT_NE(result.err.find("runner: error: cannot make folder " + dir_.file("taken") + " for " + path), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Ways, SnapshotFolderTest,
                         testing::Values(SnapshotFolderCase{"ScriptLine", false}, SnapshotFolderCase{"Option", true}),
                         testing_support::rowName);

}  // namespace

namespace {

// A prepared value is durable at once and keeps its type; a bad type or value stops the run unread.
TEST_F(RunTest, PrepareWritesATypedValueDurably) {
  const RunResult result =
      run("prepare received Double 840.5\nprepare level Integer 7\nprepare speed Float 4.28\nprepare seen "
          "Bool true\n"
          "print received\nprint level\nprint speed\nprint seen\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "received = 840.5\nlevel = 7\nspeed = 4.28\nseen = true\n");
  engine::Store reopened;
  ASSERT_TRUE(reopened.open(savePath()));
  // 840.5 has an exact binary form, so the value read back can be compared without a tolerance.
  EXPECT_EQ(reopened.getDouble("received"), 840.5);
  EXPECT_EQ(reopened.getInteger("level"), 7);

  // A fraction for an Integer, a word other than true or false for a Bool, a type that prepare
  // does not offer, and a word for a Double.
  for (const char* bad : {"prepare level Integer 7.5\n", "prepare seen Bool yes\n", "prepare name String x\n",
                          "prepare coins Double lots\n"}) {
    const RunResult refused = run(bad);
    EXPECT_EQ(refused.status, 2) << bad;
  }
}

}  // namespace
