// The native entry points: store writes at once, every other effect at the next frame, outside input
// checked before it is used.
#include "bridge/entry_points.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/analytics.h"
#include "bridge/build_settings.h"
#include "bridge/demo_class.h"
#include "bridge_fixture.h"
#include "engine/platform_ui.h"
#include "engine/sprite.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using bridge::JavaCall;

// Calls the native entry points directly and looks at two moments: right after the call, and after
// stepFrame(). Store flags must be readable at once through flag(), while sign-in state, search
// paths, view scale and message boxes may change only in the frame. The parameterised suites build
// on this fixture and feed rows of good, refused and excessive input through one shared check.
// Refusals are proved twice, by state that stays as it was and by exact counts of log lines, so a
// second log line for the same refusal fails a test.
class EntryPointTest : public BridgeTest {
 protected:
  // The message box record is cleared here because the tests compare its exact contents and size;
  // a box left from an earlier test would break those counts.
  void SetUp() override {
    BridgeTest::SetUp();
    engine::clearPlatformUiRecords();
  }

  static std::vector<engine::MessageBoxRecord> messageBoxes() { return engine::recordedMessageBoxes(); }
};

// One entry point call and the flag it must leave behind. The key is the stored spelling, which
// can differ from the function name: isRewardedVideoAdDisplayFromService writes
// "IsRewardedVideoDisplayFromService".
struct FlagCase {
  const char* name;
  std::function<void()> entry;
  const char* key;
  bool value;
};

class ServiceFlagTest : public EntryPointTest, public testing::WithParamInterface<FlagCase> {};

// Written and flushed on the calling thread: the value is on disk before any frame runs.
TEST_P(ServiceFlagTest, IsWrittenAndFlushedAtOnce) {
  // The fixture leaves the store closed, so a test about durability has to open a file of its own.
  testing_support::TempDir dir;
  const std::string path = dir.file("save.db");
  ASSERT_TRUE(engine::store().open(path));
  // The opposite value goes to disk first. Without it a row that expects false could pass merely
  // because the key was never written.
  engine::store().setBool(GetParam().key, !GetParam().value);
  engine::store().flush();

  GetParam().entry();
  // Opening the path again without a flush drops whatever was held only in memory, so the next
  // read shows what the entry point itself put on disk.
  ASSERT_TRUE(engine::store().open(path));
  EXPECT_EQ(flag(GetParam().key), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ServiceFlagTest,
    testing::Values(
        FlagCase{"AdLoadOn", [] { bridge::isAdLoadFirstTimeAtLevelFromService(true); },
                 "isAdLoadFirstTimeAtLevelFromService", true},
        FlagCase{"AdLoadOff", [] { bridge::isAdLoadFirstTimeAtLevelFromService(false); },
                 "isAdLoadFirstTimeAtLevelFromService", false},
        FlagCase{"VideoDisplayOn", [] { bridge::isRewardedVideoAdDisplayFromService(true); },
                 "IsRewardedVideoDisplayFromService", true},
        FlagCase{"VideoDisplayOff", [] { bridge::isRewardedVideoAdDisplayFromService(false); },
                 "IsRewardedVideoDisplayFromService", false},
        FlagCase{"AdColonyAvailable", [] { bridge::isAdColonyAdAvailable(); }, "isAdColonyAdAvailable", true},
        FlagCase{"AdColonyShown", [] { bridge::AdColonyVideoShown(); }, "isAdColonyAdAvailable", false}),
    testing_support::rowName);

TEST_F(EntryPointTest, AdColonyMessageBoxesComeAtTheNextFrame) {
  bridge::isAdColonyAdAvailable();
  bridge::AdColonyVideoShown();
  // The calls only queue their boxes; showing one from the calling thread would already fail here.
  EXPECT_TRUE(messageBoxes().empty());
  stepFrame();
  // The whole list is compared, so the boxes must come in call order and title and text must match
  // letter for letter.
  EXPECT_EQ(messageBoxes(),
            (std::vector<engine::MessageBoxRecord>{{"AdColony ad Available", "AdColony ad Available"},
                                                   {"AdColony Video Compelte", "AdColony Video Compelte"}}));
}

TEST_F(EntryPointTest, SignInAndOutApplyAtTheNextFrameInOrder) {
  bridge::SignInSuccessfully();
  EXPECT_FALSE(isSignIn);
  stepFrame();
  EXPECT_TRUE(isSignIn);

  // Sign-in is already true at this point, so only a sign-out that runs last can give false. If
  // the two effects were swapped or merged into the first, the state would stay true.
  bridge::SignInSuccessfully();
  bridge::SignOutSuccessfully();
  stepFrame();
  EXPECT_FALSE(isSignIn);
}

struct MountCase {
  const char* name;
  // Builds the argument from a scratch folder that holds an empty file "plain.txt".
  std::function<std::string(const std::filesystem::path& folder)> argument;
  // True means both effects happen: isObbLoaded is set and the search paths are replaced. False
  // means neither does.
  bool accepted;
};

class MountPathTest : public EntryPointTest, public testing::WithParamInterface<MountCase> {};

TEST_P(MountPathTest, ReplacesSearchPathsOnlyForAnExistingAbsoluteFolder) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("plain.txt")).put('x');
  // A known starting list makes both outcomes visible: it must survive a refusal and disappear
  // entirely on success.
  engine::setSearchPaths({"/original"});
  const std::string argument = GetParam().argument(dir.path());

  bridge::getMountFilePath(argument);
  // Read before any frame runs, since this flag is a store write and does not wait for the main
  // thread.
  EXPECT_EQ(flag("isObbLoaded"), GetParam().accepted);
  // The search paths belong to the main thread: untouched until the next frame.
  EXPECT_EQ(engine::getSearchPaths(), std::vector<std::string>{"/original"});
  stepFrame();
  if (GetParam().accepted) {
    // The new list has a single entry, the argument with "/Qvo" appended: "/tmp/a" gives
    // "/tmp/a/Qvo". The test never creates that subfolder itself, only the folder that is passed
    // in.
    EXPECT_EQ(engine::getSearchPaths(), std::vector<std::string>{argument + "/Qvo"});
  } else {
    EXPECT_EQ(engine::getSearchPaths(), std::vector<std::string>{"/original"});
    EXPECT_EQ(countLogLines({"bridge: mount path", "refused"}), 1);
  }
}

// The ".." row leads back to a folder that exists and is still refused, so the path's form counts
// as well as its target. The regular file row shows that existing is not enough: the target must
// be a folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, MountPathTest,
    testing::Values(
        MountCase{"ExistingFolder", [](const auto& folder) { return folder.string(); }, true},
        MountCase{"Empty", [](const auto&) { return std::string(); }, false},
        MountCase{"Relative", [](const auto&) { return std::string("obb/main"); }, false},
        MountCase{"DotDotToExistingFolder",
                  [](const auto& folder) { return (folder / ".." / folder.filename()).string(); }, false},
        MountCase{"Missing", [](const auto& folder) { return (folder / "absent").string(); }, false},
        MountCase{"RegularFile", [](const auto& folder) { return (folder / "plain.txt").string(); }, false}),
    testing_support::rowName);

// The scale field is read only for accepted rows; refused rows carry a plain 0 there.
struct ScaleCase {
  const char* name;
  const char* text;
  bool accepted;
  double scale;
};

class ScaleTest : public EntryPointTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, StoresTheNumberPlusOne) {
  bridge::ScaleMyView(GetParam().text);
  stepFrame();
  if (GetParam().accepted) {
    // The stored scale is the parsed number plus one, so "2.5" becomes 3.5 and "-0.25" becomes
    // 0.75.
    EXPECT_DOUBLE_EQ(bridge::scaleInPixels(), GetParam().scale);
    EXPECT_TRUE(bridge::isScaleWithAnimation());
  } else {
    // Zero and false are the state that the fixture's reset leaves, so a refused text must change
    // neither value.
    EXPECT_DOUBLE_EQ(bridge::scaleInPixels(), 0.0);
    EXPECT_FALSE(bridge::isScaleWithAnimation());
    EXPECT_EQ(countLogLines({"bridge: view scale", "ignored"}), 1);
  }
}

// Both limits are inclusive and apply to the sum: "-0.75" gives 0.25 and "15" gives 16, while a
// hair beyond either is refused. The whole text must be a number, so a leading space, a trailing
// unit or a decimal comma refuses it. "nan" and "inf" are refused although common C parsers read
// them, and "1e999" does not fit a double.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScaleTest,
    testing::Values(
        ScaleCase{"Fraction", "2.5", true, 3.5}, ScaleCase{"Zero", "0", true, 1.0},
        ScaleCase{"Negative", "-0.25", true, 0.75}, ScaleCase{"Exponent", "1e1", true, 11.0},
        ScaleCase{"SmallestScale", "-0.75", true, 0.25},
        ScaleCase{"JustBelowSmallest", "-0.7500001", false, 0}, ScaleCase{"ScaleZero", "-1", false, 0},
        ScaleCase{"ScaleNegative", "-1.0000001", false, 0}, ScaleCase{"LargestScale", "15", true, 16.0},
        ScaleCase{"JustAboveLargest", "15.000001", false, 0}, ScaleCase{"Huge", "1e300", false, 0},
        ScaleCase{"Empty", "", false, 0}, ScaleCase{"Word", "abc", false, 0},
        ScaleCase{"TrailingText", "1.5px", false, 0}, ScaleCase{"LeadingSpace", " 1.5", false, 0},
        ScaleCase{"Comma", "1,5", false, 0}, ScaleCase{"NotANumber", "nan", false, 0},
        ScaleCase{"Infinity", "inf", false, 0}, ScaleCase{"Overflow", "1e999", false, 0}),
    testing_support::rowName);

struct LoggedArgumentCase {
  const char* name;
  std::function<void(const std::string&)> entry;
  const char* line;  // the logged line's beginning
};

class LoggedArgumentTest : public EntryPointTest, public testing::WithParamInterface<LoggedArgumentCase> {};

// A refused argument comes from outside: one line, quoted, escaped and cut short however long it is.
TEST_P(LoggedArgumentTest, IsShortenedAndEscaped) {
  // Four awkward bytes (a digit, a quote, a newline and an escape byte) followed by 1048576
  // letters make 1048580 bytes, the length the log line must report. Both entry points refuse it:
  // it is neither a pure number nor an absolute path.
  const std::string argument = "1\"\n\x1b" + std::string(1 << 20, 'x');
  GetParam().entry(argument);
  stepFrame();
  // The total is checked, not just matching lines, so the refusal must be the only thing logged.
  // The assert also protects front() below from an empty list.
  ASSERT_EQ(logLines().size(), 1u);
  const std::string line = logLines().front();
  // Searching backwards from position 0 is a starts-with test. The four leading bytes appear
  // escaped and 60 letters follow, so 64 bytes of the argument are kept before the cut.
  EXPECT_EQ(line.rfind(std::string(GetParam().line) + "\"1\\\"\\n\\x1b" + std::string(60, 'x') +
                           "\"... (1048580 bytes)",
                       0),
            0u)
      << line.substr(0, 200);
  EXPECT_LT(line.size(), 200u);
  // A raw newline would let the argument begin a line of its own in the log.
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LoggedArgumentTest,
    testing::Values(LoggedArgumentCase{"ScaleMyView", [](const std::string& a) { bridge::ScaleMyView(a); },
                                       "bridge: view scale "},
                    LoggedArgumentCase{"MountPath", [](const std::string& a) { bridge::getMountFilePath(a); },
                                       "bridge: mount path "}),
    testing_support::rowName);

// The number of calls made before a frame runs, the boxes that frame may show, and how many drop
// lines the whole burst may log.
struct MessageBoxFloodCase {
  const char* name;
  int calls;
  std::size_t shown;
  int dropLines;
};

class MessageBoxFloodTest : public EntryPointTest, public testing::WithParamInterface<MessageBoxFloodCase> {};

// The Java part can call far faster than frames run: boxes beyond the bound are dropped, the flags
// are still written, and once the queue drains boxes come again.
TEST_P(MessageBoxFloodTest, KeepsABoundedQueueAndLogsTheDropOnce) {
  // The two entry points alternate because they share one bound; a separate bound for each would
  // let more boxes through.
  for (int i = 0; i < GetParam().calls; ++i) {
    if (i % 2 == 0) {
      bridge::isAdColonyAdAvailable();
    } else {
      bridge::AdColonyVideoShown();
    }
  }
  // The flag follows the last call even when that call's box was dropped. With 16000 calls the
  // last index is 15999, which is odd, so AdColonyVideoShown runs last and the flag reads false.
  EXPECT_EQ(flag("isAdColonyAdAvailable"), GetParam().calls % 2 == 1);
  stepFrame();
  EXPECT_EQ(messageBoxes().size(), GetParam().shown);
  // The flood row loses 15992 boxes and still logs a single line.
  EXPECT_EQ(countLogLines({"bridge: ", "message boxes", "dropped"}), GetParam().dropLines);

  // Clearing the record makes the next count cover the new box alone. The drop count must then
  // stay as it was, because one call on a drained queue is within the bound.
  engine::clearPlatformUiRecords();
  bridge::isAdColonyAdAvailable();
  stepFrame();
  EXPECT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(countLogLines({"bridge: ", "message boxes", "dropped"}), GetParam().dropLines);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MessageBoxFloodTest,
    testing::Values(MessageBoxFloodCase{"AtTheBound", bridge::kMaxQueuedMessageBoxes, 8, 0},
                    MessageBoxFloodCase{"OneOver", bridge::kMaxQueuedMessageBoxes + 1, 8, 1},
                    MessageBoxFloodCase{"Flood", 16000, 8, 1}),
    testing_support::rowName);

TEST_F(EntryPointTest, ADroppedBoxIsReportedAgainAfterTheQueueDrained) {
  for (int round = 0; round < 2; ++round) {
    // The <= makes one call more than the bound, so each round shows 8 boxes and drops one. Two
    // rounds give 16 boxes and two log lines: draining the queue allows the next drop to be
    // reported.
    for (int i = 0; i <= bridge::kMaxQueuedMessageBoxes; ++i) bridge::isAdColonyAdAvailable();
    stepFrame();
  }
  EXPECT_EQ(messageBoxes().size(), 16u);
  EXPECT_EQ(countLogLines({"bridge: ", "message boxes", "dropped"}), 2);
}

TEST_F(EntryPointTest, TaskBarIsRemovedOnlyBeforeAnySceneRuns) {
  bridge::ScaleMyView("1");
  stepFrame();
  EXPECT_EQ(bridge::javaCalls(), (std::vector<JavaCall>{{"taskbarRemoveCallback", {}}}));

  bridge::clearJavaCalls();
  // A frame is stepped before the second scale call so that the scene is already running when the
  // scale is applied. The text is the same as before, which leaves the scene as the only
  // difference.
  engine::Director::instance().runWithScene(engine::Scene::create());
  stepFrame();
  bridge::ScaleMyView("1");
  stepFrame();
  EXPECT_TRUE(bridge::javaCalls().empty());
}

// The Java part's thread: store writes land before it returns; nothing main-thread side changes
// until the main thread runs its next frame.
TEST_F(EntryPointTest, SecondThreadHandsEffectsToTheMainThread) {
  testing_support::TempDir dir;
  engine::setSearchPaths({"/original"});
  standIn_->setVideoAnswer(bridge::VideoAnswer::Never);
  // The request must exist before the thread starts, since a reward with nothing pending is
  // refused.
  demoClass::showVideoAd("RiseToFameAd");

  std::thread javaThread([&] {
    bridge::SignInSuccessfully();
    bridge::ScaleMyView("1.5");
    bridge::getMountFilePath(dir.path().string());
    bridge::isAdColonyAdAvailable();
    bridge::getReward();
  });
  // Joining first means every call has returned before the checks, and no frame has run in
  // between. What reads as changed below was therefore written by the calls themselves.
  javaThread.join();

  EXPECT_TRUE(flag("RiseToFameAd"));
  EXPECT_TRUE(flag("isObbLoaded"));
  EXPECT_TRUE(flag("isAdColonyAdAvailable"));
  EXPECT_FALSE(isSignIn);
  EXPECT_DOUBLE_EQ(bridge::scaleInPixels(), 0.0);
  EXPECT_EQ(engine::getSearchPaths(), std::vector<std::string>{"/original"});
  EXPECT_TRUE(messageBoxes().empty());

  stepFrame();
  EXPECT_TRUE(isSignIn);
  // The text "1.5" plus one.
  EXPECT_DOUBLE_EQ(bridge::scaleInPixels(), 2.5);
  EXPECT_EQ(engine::getSearchPaths(), std::vector<std::string>{dir.path().string() + "/Qvo"});
  EXPECT_EQ(messageBoxes().size(), 1u);
}

TEST_F(EntryPointTest, AccessModifierIsTheBuildsThreeDigitCode) {
  const std::string code = bridge::GetAccessModifier();
  EXPECT_EQ(code, bridge::accessCode());
  // An assert, so that a code of the wrong length stops here before its characters are checked.
  ASSERT_EQ(code.size(), 3u);
  for (char c : code) EXPECT_TRUE(c >= '0' && c <= '9') << code;
}

// The build's secrets reach their receivers but never a log line or the call record.
TEST_F(EntryPointTest, SecretsAreNeverLoggedOrRecorded) {
  bridge::setJavaPart(nullptr);
  bridge::setAnalyticsTracker();
  (void)bridge::GetAccessModifier();
  const auto parts = bridge::textureKeyParts();
  engine::setTextureDecryptionKey(parts[0], parts[1], parts[2], parts[3]);
  // These refused arguments and the reward with nothing pending are here to produce log lines for
  // the search below.
  bridge::getMountFilePath("relative");
  bridge::ScaleMyView("x");
  bridge::getReward();
  stepFrame();

  // Each 32-bit part becomes eight hex digits with leading zeros, and the ninth char of the buffer
  // holds the terminator. Joined in order, the four parts form one 32-digit text to search for.
  std::string keyHex;
  for (std::uint32_t part : parts) {
    char text[9] = {};
    std::snprintf(text, sizeof text, "%08x", part);
    keyHex += text;
  }
  // With an empty log the loop below would pass without checking anything.
  ASSERT_FALSE(logLines().empty());
  for (const std::string& line : logLines()) {
    EXPECT_EQ(line.find(bridge::analyticsTrackingId()), std::string::npos) << line;
    EXPECT_EQ(line.find(keyHex), std::string::npos) << line;
  }
  for (const JavaCall& call : bridge::javaCalls()) {
    for (const std::string& arg : call.args) {
      EXPECT_EQ(arg.find(bridge::analyticsTrackingId()), std::string::npos);
      // The code is compared with whole arguments, as three digits could occur inside a longer one
      // by chance.
      EXPECT_NE(arg, bridge::accessCode());
    }
  }
}

}  // namespace
