/*
 * Checks how the runner reads its command line and picks a default save path. parseOptions either
 * fills an Options and returns true, or returns false and leaves a message in the error string,
 * and the tests cover both outcomes. Rejected command lines and data folder choices are tables
 * with one case per row. Folder values are passed to defaultSavePath as arguments, so the tests
 * need not change the process environment.
 */
#include "runner/options.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Options, DefaultsWithoutArguments) {
  runner::Options options;
  std::string error;
  ASSERT_TRUE(runner::parseOptions({}, options, error)) << error;
  EXPECT_EQ(options.seconds, 0);
  EXPECT_FALSE(options.realtime);
  EXPECT_FALSE(options.clockStartSeconds);
  EXPECT_FALSE(options.seed);
  // The extra parentheses are needed: the preprocessor does not group by braces, so the comma in
  // the Size would otherwise split it into two macro arguments.
  EXPECT_EQ(options.window, (engine::Size{640, 1136}));
  EXPECT_TRUE(options.scriptPath.empty());
}

TEST(Options, ReadsEveryOption) {
  runner::Options options;
  std::string error;
  ASSERT_TRUE(runner::parseOptions({"--save", "/tmp/x/save.db", "--seconds", "90.5", "--realtime", "--clock",
                                    "2026-03-01T12:00:00Z", "--seed", "18446744073709551615", "--window",
                                    "768x1024", "--script", "-"},
                                   options, error))
      << error;
  EXPECT_EQ(options.savePath, "/tmp/x/save.db");
  EXPECT_EQ(options.seconds, 90.5);
  EXPECT_TRUE(options.realtime);
  // 2026-03-01 is day 20513 of the epoch (2026-01-01 is day 20454, plus 31 + 28 days).
  EXPECT_EQ(options.clockStartSeconds, 20513LL * 86400 + 12 * 3600);
  // This is 2^64 - 1, the largest seed accepted; reading it through a signed 64-bit integer or a
  // double would lose it.
  EXPECT_EQ(options.seed, 18446744073709551615ULL);
  EXPECT_EQ(options.window, (engine::Size{768, 1024}));
  EXPECT_EQ(options.scriptPath, "-");
}

struct BadArgs {
  const char* name;
  std::vector<std::string> args;
  const char* error;
};

class BadOptionsTest : public testing::TestWithParam<BadArgs> {};

// The whole message is compared, so rewording an error in the parser means changing its rows here
// too. What a failed parse leaves in options is not checked.
TEST_P(BadOptionsTest, SaysWhatIsWrong) {
  runner::Options options;
  std::string error;
  EXPECT_FALSE(runner::parseOptions(GetParam().args, options, error));
  EXPECT_EQ(error, GetParam().error);
}

// Several rows sit just past a limit: 18446744073709551616 is one more than the largest seed, and
// 1000000.5 is half a second over the 1e6 bound. 2026-02-30 has the right shape but names no real
// day, so the clock check has to look at the calendar as well as the format. Where a value is
// refused, the message quotes it as typed.
INSTANTIATE_TEST_SUITE_P(
    Args, BadOptionsTest,
    testing::Values(
        BadArgs{"unknown_option", {"--fast"}, "unknown option \"--fast\""},
        BadArgs{"stray_word", {"demo.txt"}, "unexpected argument \"demo.txt\""},
        BadArgs{"missing_value", {"--seed"}, "--seed needs a value"},
        BadArgs{"negative_seed",
                {"--seed", "-1"},
                "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        BadArgs{"seed_too_big",
                {"--seed", "18446744073709551616"},
                "--seed: \"18446744073709551616\" is not a whole number from 0 to 18446744073709551615"},
        BadArgs{"negative_seconds",
                {"--seconds", "-3"},
                "--seconds: \"-3\" is not a number of seconds between 0 and 1e6"},
        BadArgs{"seconds_past_the_bound",
                {"--seconds", "1000000.5"},
                "--seconds: \"1000000.5\" is not a number of seconds between 0 and 1e6"},
        BadArgs{"seconds_a_day_of_real_time",
                {"--seconds", "1e9"},
                "--seconds: \"1e9\" is not a number of seconds between 0 and 1e6"},
        BadArgs{"bad_clock",
                {"--clock", "2026-02-30T00:00:00Z"},
                "--clock: \"2026-02-30T00:00:00Z\" is not YYYY-MM-DDTHH:MM:SS with an optional Z or +HH:MM"},
        BadArgs{"window_without_x",
                {"--window", "640"},
                "--window: \"640\" is not WIDTHxHEIGHT in whole pixels, e.g. 640x1136"},
        BadArgs{"window_zero",
                {"--window", "0x1136"},
                "--window: \"0x1136\" is not WIDTHxHEIGHT in whole pixels, e.g. 640x1136"},
        BadArgs{"window_fraction",
                {"--window", "640.5x1136"},
                "--window: \"640.5x1136\" is not WIDTHxHEIGHT in whole pixels, e.g. 640x1136"},
        BadArgs{"empty_save", {"--save", ""}, "--save needs a path"}),
    testing_support::rowName);

// A null pointer in either folder field stands for a variable that is not set.
struct SavePathCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  const char* path;
};

class DefaultSavePathTest : public testing::TestWithParam<SavePathCase> {};

TEST_P(DefaultSavePathTest, FollowsTheDataFolderRules) {
  EXPECT_EQ(runner::defaultSavePath(GetParam().xdgDataHome, GetParam().home), GetParam().path);
}

// An absolute data folder wins over the home folder: /data gives /data/parcelworks/save.db. The
// relative "data" is passed over, and the path is built from the home folder plus .local/share,
// just as when the first value is null.
INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultSavePathTest,
    testing::Values(SavePathCase{"xdg_first", "/data", "/home/elf", "/data/parcelworks/save.db"},
                    SavePathCase{"home_without_xdg", nullptr, "/home/elf", "/home/elf/.local/share/parcelworks/save.db"},
                    SavePathCase{"relative_xdg_ignored", "data", "/home/elf",
                                 "/home/elf/.local/share/parcelworks/save.db"},
                    SavePathCase{"empty_xdg_ignored", "", "/home/elf", "/home/elf/.local/share/parcelworks/save.db"},
                    SavePathCase{"neither", nullptr, nullptr, ""}),
    testing_support::rowName);

}  // namespace
