/*
 * Feeds short scripts to runner::parseScript and compares what comes back: command names with
 * their files and line numbers, or the place and exact wording of the first error. Three tables of
 * rows, for good, bad and including scripts, drive one parameterised test each, and the steps that
 * parsing yields are not run. Commands are looked up in a table passed to the parser, either the
 * process-wide one or one that a test fills itself. Includes are answered from a map in memory, so
 * no script file is opened. The closing tests look at how a line is split into words and at the
 * command table itself.
 */
#include "runner/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/text.h"
#include "runner/command_table.h"
#include "support/row_name.h"

namespace {

// commands and lineNumbers run in parallel, with one entry for each line that holds a command.
// Comments and blank lines leave no entry but still count in the numbering.
struct GoodScript {
  const char* name;
  const char* text;
  std::vector<std::string> commands;
  std::vector<int> lineNumbers;
};

class GoodScriptTest : public testing::TestWithParam<GoodScript> {};

TEST_P(GoodScriptTest, ParsesEveryLineInOrder) {
  runner::Script script;
  runner::ScriptError error;
  // Stops the test at once on failure, since comparing the lines of a refused script would add
  // nothing to the message.
  ASSERT_TRUE(runner::parseScript(GetParam().text, runner::commandTable(), script, error))
      << "line " << error.line << ": " << error.message;
  std::vector<std::string> commands;
  std::vector<int> numbers;
  for (const runner::ScriptLine& line : script.lines) {
    commands.push_back(line.command);
    numbers.push_back(line.number);
    // The step is the function to be run later. An empty one would otherwise go unnoticed until
    // the script is run.
    EXPECT_TRUE(line.step) << line.command;
  }
  EXPECT_EQ(commands, GetParam().commands);
  EXPECT_EQ(numbers, GetParam().lineNumbers);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GoodScriptTest,
    testing::Values(
        GoodScript{"wait", "wait 1.5", {"wait"}, {1}}, GoodScript{"wait_zero", "wait 0", {"wait"}, {1}},
        GoodScript{"tap_point", "tap 320 568", {"tap"}, {1}},
        GoodScript{"tap_signed_point", "tap -5 +7.5", {"tap"}, {1}},
        GoodScript{"tap_selector", "tap @tag:7/name:plus/Sprite", {"tap"}, {1}},
        GoodScript{"drag", "drag 0 0 100 200 0.5", {"drag"}, {1}}, GoodScript{"back", "back", {"back"}, {1}},
        GoodScript{"background", "background 3600", {"background"}, {1}},
        GoodScript{"clock_forward", "clock +30", {"clock"}, {1}},
        GoodScript{"clock_back", "clock -30", {"clock"}, {1}},
        GoodScript{"print", "print GameTotalCoin", {"print"}, {1}}, GoodScript{"tree", "tree", {"tree"}, {1}},
        GoodScript{"expect", "expect GameTotalCoin >= 150", {"expect"}, {1}},
        GoodScript{"expect_value_with_blanks", "expect Name == Santa  Claus", {"expect"}, {1}},
        GoodScript{"comments_and_blanks", "# intro\n\n   \n\t# indented\nwait 1\n#wait x", {"wait"}, {5}},
        GoodScript{"crlf_and_tabs", "wait 1\r\n\ttap\t1\t2\r\ntree\r\n", {"wait", "tap", "tree"}, {1, 2, 3}},
        GoodScript{"largest_values",
                   "prepare speed Float 3.4e38\nexpect coins < 1.7976931348623157e308\nexpect Name == nanny",
                   {"prepare", "expect", "expect"},
                   {1, 2, 3}},
        GoodScript{"empty", "", {}, {}}),
    testing_support::rowName);

struct BadScript {
  const char* name;
  const char* text;
  // Counted from 1, with blank and comment lines included.
  int line;
  const char* message;
};

class BadScriptTest : public testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, StopsWithLineAndReason) {
  runner::Script script;
  runner::ScriptError error;
  EXPECT_FALSE(runner::parseScript(GetParam().text, runner::commandTable(), script, error));
  EXPECT_EQ(error.line, GetParam().line);
  // The whole message is compared, so a change to a command's usage text or to the wording of a
  // reason shows up here.
  EXPECT_EQ(error.message, GetParam().message);
  // Nothing of a bad script is left to run.
  EXPECT_TRUE(script.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    testing::Values(
        BadScript{"unknown_command", "jump 3", 1, "unknown command \"jump\""},
        BadScript{"wait_missing", "wait", 1, "wait takes 1 argument: wait SECONDS"},
        BadScript{"wait_extra", "wait 1 2", 1, "wait takes 1 argument: wait SECONDS"},
        BadScript{"wait_word", "wait soon", 1, "wait: \"soon\" is not a number"},
        BadScript{"wait_trailing_junk", "wait 1s", 1, "wait: \"1s\" is not a number"},
        BadScript{"wait_nan", "wait nan", 1, "wait: \"nan\" is not a number"},
        BadScript{"wait_negative", "wait -1", 1, "wait: seconds must be between 0 and 1e9, got -1"},
        BadScript{"wait_huge", "wait 1e10", 1, "wait: seconds must be between 0 and 1e9, got 1e10"},
        BadScript{"tap_one_number", "tap 5", 1, "tap: expected X Y or @SELECTOR, got \"5\""},
        BadScript{"tap_three_words", "tap 1 2 3", 1, "tap takes 1 or 2 arguments: tap X Y | tap @SELECTOR"},
        BadScript{"tap_bad_y", "tap 1 up", 1, "tap: \"up\" is not a number"},
        BadScript{"tap_float_overflow", "tap 1e39 0", 1, "tap: \"1e39\" is out of range"},
        BadScript{"tap_bad_tag", "tap @tag:x", 1,
                  "tap: bad selector @tag:x: step \"tag:x\" needs an integer tag"},
        BadScript{"tap_empty_selector", "tap @", 1, "tap: bad selector @: empty selector"},
        BadScript{"tap_empty_step", "tap @Layer//Sprite", 1, "tap: bad selector @Layer//Sprite: empty step"},
        BadScript{"drag_short", "drag 1 2 3 4", 1, "drag takes 5 arguments: drag X1 Y1 X2 Y2 SECONDS"},
        BadScript{"drag_negative_seconds", "drag 1 2 3 4 -1", 1,
                  "drag: seconds must be between 0 and 1e9, got -1"},
        BadScript{"back_with_word", "back now", 1, "back takes no arguments"},
        BadScript{"background_negative", "background -5", 1,
                  "background: seconds must be between 0 and 1e9, got -5"},
        BadScript{"clock_word", "clock later", 1, "clock: \"later\" is not a number"},
        BadScript{"clock_double_sign", "clock +-5", 1, "clock: \"+-5\" is not a number"},
        BadScript{"clock_huge", "clock +2e9", 1, "clock: seconds must be between -1e9 and +1e9, got +2e9"},
        BadScript{"print_missing", "print", 1, "print takes 1 argument: print KEY"},
        BadScript{"tree_with_word", "tree all", 1, "tree takes no arguments"},
        BadScript{"expect_single_equals", "expect coins = 5", 1,
                  "expect: unknown operator \"=\" (use == != < <= > >=)"},
        BadScript{"expect_no_value", "expect coins ==", 1,
                  "expect takes at least 3 arguments: expect KEY OP VALUE"},
        BadScript{"expect_nan", "expect coins == nan", 1, "expect: \"nan\" is no finite number"},
        BadScript{"expect_infinity", "expect coins < -inf", 1, "expect: \"-inf\" is no finite number"},
        BadScript{"expect_past_the_double_range", "expect coins < 1e999", 1,
                  "expect: \"1e999\" is no finite number"},
        BadScript{"prepare_float_past_its_range", "prepare speed Float 1e39", 1,
                  "prepare: \"1e39\" is out of range for a Float"},
        BadScript{"prepare_float_below_its_range", "prepare speed Float -3.5e38", 1,
                  "prepare: \"-3.5e38\" is out of range for a Float"},
        BadScript{"prepare_double_past_its_range", "prepare coins Double 1e309", 1,
                  "prepare: expected KEY Bool|Integer|Float|Double VALUE, got \"coins Double 1e309\""},
        BadScript{"counts_skipped_lines", "wait 1\n# fine\n\r\n  \ntap 1", 5,
                  "tap: expected X Y or @SELECTOR, got \"1\""},
        BadScript{"first_bad_line_wins", "wait 1\nwait x\njump", 2, "wait: \"x\" is not a number"}),
    testing_support::rowName);

// Files an include may read, by the path the parser asks for.
using Files = std::map<std::string, std::string>;

// A chain main.txt -> d1.txt -> ... -> dN.txt, each including the next on its first line.
Files includeChain(int depth) {
  Files files;
  for (int i = 1; i <= depth; ++i) {
    files[engine::concat({"d", std::to_string(i), ".txt"})] =
        i < depth ? engine::concat({"include d", std::to_string(i + 1), ".txt\nwait 1"}) : "wait 1";
  }
  return files;
}

// A row describes either a script that reads or one that is refused; an empty errorMessage marks
// the first kind.
struct IncludeCase {
  const char* name;
  const char* scriptPath;  // the including script's own file
  const char* text;
  Files files;
  // "FILE:LINE COMMAND" for each line when the script reads, else empty and the error below.
  std::vector<std::string> lines;
  // The three error fields have defaults, so rows for good scripts can leave them out.
  std::string errorFile{};
  int errorLine = 0;
  std::string errorMessage{};
};

class IncludeTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeTest, ReadsIncludedLinesInPlaceOrNamesTheBadFileAndLine) {
  const IncludeCase& row = GetParam();
  // Stands in for the file system. It refers to the row without copying it, which holds because
  // the row outlives the parse call.
  const runner::ScriptReader read = [&row](const std::string& path, std::string& text, std::string& why) {
    // The lookup needs the exact key, so the parser has to tidy a path before asking: "../c.txt"
    // included from scripts/pieces/a.txt must arrive as scripts/c.txt.
    const auto it = row.files.find(path);
    if (it == row.files.end()) {
      // The parser puts its own "include: " in front of this reason, as the missing_file row
      // expects.
      why = "cannot read " + path;
      return false;
    }
    text = it->second;
    return true;
  };
  runner::Script script;
  runner::ScriptError error;
  // The path is handed over twice; the rows expect it both in front of the script's own lines and
  // as the base for relative includes.
  const bool ok = runner::parseScript(row.text, {row.scriptPath, row.scriptPath, read}, runner::commandTable(),
                                      script, error);
  std::vector<std::string> lines;
  for (const runner::ScriptLine& line : script.lines) {
    lines.push_back(line.file + ":" + std::to_string(line.number) + " " + line.command);
  }
  // Checked for refused scripts as well. Their expected list is empty, so lines parsed before the
  // error must be gone too.
  EXPECT_EQ(lines, row.lines);
  if (row.errorMessage.empty()) {
    EXPECT_TRUE(ok) << error.file << ":" << error.line << ": " << error.message;
    return;
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(error.file, row.errorFile);
  EXPECT_EQ(error.line, row.errorLine);
  EXPECT_EQ(error.message, row.errorMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Include, IncludeTest,
    testing::Values(
        IncludeCase{"plain",
                    "main.txt",
                    "wait 1\ninclude part.txt\ntap 1 2",
                    {{"part.txt", "# part\nprint a\n\nprint b\n"}},
                    {"main.txt:1 wait", "part.txt:2 print", "part.txt:4 print", "main.txt:3 tap"}},
        // Twice in a row is no cycle: a finished file is no longer being read.
        IncludeCase{"same_file_twice",
                    "main.txt",
                    "include part.txt\ninclude part.txt",
                    {{"part.txt", "back"}},
                    {"part.txt:1 back", "part.txt:1 back"}},
        // Each path is relative to the folder of the file that includes it.
        IncludeCase{"nested_relative_to_the_includer",
                    "scripts/main.txt",
                    "include pieces/a.txt\nback",
                    {{"scripts/pieces/a.txt", "include b.txt\ninclude ../c.txt"},
                     {"scripts/pieces/b.txt", "wait 1"},
                     {"scripts/c.txt", "tree"}},
                    {"scripts/pieces/b.txt:1 wait", "scripts/c.txt:1 tree", "scripts/main.txt:2 back"}},
        IncludeCase{"eight_deep_reads", "main.txt", "include d1.txt", includeChain(8),
                    {"d8.txt:1 wait", "d7.txt:2 wait", "d6.txt:2 wait", "d5.txt:2 wait", "d4.txt:2 wait",
                     "d3.txt:2 wait", "d2.txt:2 wait", "d1.txt:2 wait"}},
        IncludeCase{"nine_deep_is_refused", "main.txt", "include d1.txt", includeChain(9), {}, "d8.txt", 1,
                    "include: d9.txt nests deeper than 8 files"},
        IncludeCase{"missing_file", "main.txt", "wait 1\ninclude gone.txt", {}, {}, "main.txt", 2,
                    "include: cannot read gone.txt"},
        IncludeCase{"includes_itself", "dir/main.txt", "include ./main.txt", {}, {}, "dir/main.txt", 1,
                    "include: dir/main.txt is already being read (an include cycle)"},
        IncludeCase{"cycle_of_two",
                    "a.txt",
                    "include b.txt",
                    {{"b.txt", "wait 1\ninclude a.txt"}},
                    {},
                    "b.txt",
                    2,
                    "include: a.txt is already being read (an include cycle)"},
        IncludeCase{"bad_line_in_included_file",
                    "main.txt",
                    "wait 1\ninclude part.txt\nwait 2",
                    {{"part.txt", "wait 1\n\nwait x"}},
                    {},
                    "part.txt",
                    3,
                    "wait: \"x\" is not a number"},
        IncludeCase{"no_file_named", "main.txt", "include", {}, {}, "main.txt", 1,
                    "include takes 1 argument: include FILE"},
        IncludeCase{"two_files_named", "main.txt", "include a.txt b.txt", {{"a.txt", "wait 1"}}, {}, "main.txt", 1,
                    "include takes 1 argument: include FILE"}),
    testing_support::rowName);

// Text of no file has no folder to read includes from.
TEST(ScriptParser, IncludeWithoutAReaderIsABadLine) {
  runner::Script script;
  runner::ScriptError error;
  // This form of the call passes no path and no reader. The include is then refused at its own
  // line, whatever file it names.
  EXPECT_FALSE(runner::parseScript("wait 1\ninclude part.txt", runner::commandTable(), script, error));
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.message, "include: this script cannot include files");
  EXPECT_TRUE(script.lines.empty());
}

TEST(ScriptParser, ExpectKeepsTheValueWithItsInnerBlanks) {
  const std::vector<runner::Token> words = runner::tokenize("  expect  Name ==  Santa  Claus \r");
  // The words are expect, Name, ==, Santa and Claus; the blanks at both ends and the carriage
  // return yield none.
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[3].text, "Santa");
  // Arguments takes the untouched line together with the words after the command name, so index 0
  // is Name and index 2 is Santa.
  const runner::Arguments args("  expect  Name ==  Santa  Claus \r",
                               std::vector<runner::Token>(words.begin() + 1, words.end()));
  // The value is cut from the line itself, from the start of Santa to the end of Claus. Joining
  // the words with single blanks would lose the second blank between them.
  EXPECT_EQ(args.restFrom(2), "Santa  Claus");
}

// Other modules add commands (snapshot, video, ...) to a table without touching the parser.
TEST(CommandTable, AddedCommandsParseAndNamesStayUnique) {
  // A table of its own keeps the test's command out of the process-wide table that other tests
  // use.
  runner::CommandTable table;
  std::string seen;
  // The two numbers are the least and the greatest count of arguments, here exactly one. The
  // function is called while a line is parsed and returns the step to run later.
  ASSERT_TRUE(table.add({"snapshot", "snapshot FILE.png", 1, 1, [&seen](const runner::Arguments& args) {
                           seen = std::string(args[0]);
                           return runner::ParsedLine::ok([](runner::Session&) { return runner::StepResult::success(); });
                         }}));
  // A name already taken is refused, even with another usage and other argument counts.
  EXPECT_FALSE(table.add({"snapshot", "snapshot OTHER", 0, 0, nullptr}));
  // The refused entry must not have replaced the first one.
  EXPECT_EQ(table.find("snapshot")->usage, "snapshot FILE.png");

  runner::Script script;
  runner::ScriptError error;
  EXPECT_TRUE(runner::parseScript("snapshot shop.png", table, script, error)) << error.message;
  // No step has been run, so the value can only have been set while the line was parsed.
  EXPECT_EQ(seen, "shop.png");
  // The table holds only what was added: the built-ins live in the process table.
  EXPECT_FALSE(runner::parseScript("wait 1", table, script, error));
  // The wait command works elsewhere through the process-wide table; here it is unknown, which
  // shows that the parser has no commands built into it.
  EXPECT_EQ(error.message, "unknown command \"wait\"");
}

TEST(CommandTable, ProcessTableHoldsTheBuiltIns) {
  // Checks that the names are present and not how many there are, because other modules may
  // register commands in the same table.
  const std::vector<std::string> names = runner::commandTable().names();
  for (const char* builtin : {"back", "background", "clock", "drag", "expect", "print", "tap", "tree", "wait"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), builtin), names.end()) << builtin;
  }
}

}  // namespace
