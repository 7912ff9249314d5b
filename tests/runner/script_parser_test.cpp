#include "runner/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner/command_table.h"

namespace {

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
  ASSERT_TRUE(runner::parseScript(GetParam().text, runner::commandTable(), script, error))
      << "line " << error.line << ": " << error.message;
  std::vector<std::string> commands;
  std::vector<int> numbers;
  for (const runner::ScriptLine& line : script.lines) {
    commands.push_back(line.command);
    numbers.push_back(line.number);
    EXPECT_TRUE(line.step) << line.command;
  }
  EXPECT_EQ(commands, GetParam().commands);
  EXPECT_EQ(numbers, GetParam().lineNumbers);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GoodScriptTest,
    testing::Values(
        GoodScript{"wait", "wait 1.5", {"wait"}, {1}},
        GoodScript{"wait_zero", "wait 0", {"wait"}, {1}},
        GoodScript{"tap_point", "tap 320 568", {"tap"}, {1}},
        GoodScript{"tap_signed_point", "tap -5 +7.5", {"tap"}, {1}},
        GoodScript{"tap_selector", "tap @tag:7/name:plus/Sprite", {"tap"}, {1}},
        GoodScript{"drag", "drag 0 0 100 200 0.5", {"drag"}, {1}},
        GoodScript{"back", "back", {"back"}, {1}},
        GoodScript{"background", "background 3600", {"background"}, {1}},
        GoodScript{"clock_forward", "clock +30", {"clock"}, {1}},
        GoodScript{"clock_back", "clock -30", {"clock"}, {1}},
        GoodScript{"print", "print GameTotalCoin", {"print"}, {1}},
        GoodScript{"tree", "tree", {"tree"}, {1}},
        GoodScript{"expect", "expect GameTotalCoin >= 150", {"expect"}, {1}},
        GoodScript{"expect_value_with_blanks", "expect Name == Santa  Claus", {"expect"}, {1}},
        GoodScript{"comments_and_blanks", "# intro\n\n   \n\t# indented\nwait 1\n#wait x", {"wait"}, {5}},
        GoodScript{"crlf_and_tabs", "wait 1\r\n\ttap\t1\t2\r\ntree\r\n", {"wait", "tap", "tree"}, {1, 2, 3}},
        GoodScript{"empty", "", {}, {}}),
    [](const testing::TestParamInfo<GoodScript>& row) { return std::string(row.param.name); });

struct BadScript {
  const char* name;
  const char* text;
  int line;
  const char* message;
};

class BadScriptTest : public testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, StopsWithLineAndReason) {
  runner::Script script;
  runner::ScriptError error;
  EXPECT_FALSE(runner::parseScript(GetParam().text, runner::commandTable(), script, error));
  EXPECT_EQ(error.line, GetParam().line);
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
        BadScript{"tap_bad_tag", "tap @tag:x", 1, "tap: bad selector @tag:x: step \"tag:x\" needs an integer tag"},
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
        BadScript{"expect_no_value", "expect coins ==", 1, "expect takes at least 3 arguments: expect KEY OP VALUE"},
        BadScript{"counts_skipped_lines", "wait 1\n# fine\n\r\n  \ntap 1", 5,
                  "tap: expected X Y or @SELECTOR, got \"1\""},
        BadScript{"first_bad_line_wins", "wait 1\nwait x\njump", 2, "wait: \"x\" is not a number"}),
    [](const testing::TestParamInfo<BadScript>& row) { return std::string(row.param.name); });

TEST(ScriptParser, ExpectKeepsTheValueWithItsInnerBlanks) {
  const std::vector<runner::Token> words = runner::tokenize("  expect  Name ==  Santa  Claus \r");
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[3].text, "Santa");
  const runner::Arguments args("  expect  Name ==  Santa  Claus \r",
                               std::vector<runner::Token>(words.begin() + 1, words.end()));
  EXPECT_EQ(args.restFrom(2), "Santa  Claus");
}

// Other modules add commands (snapshot, video, ...) to a table without touching the parser.
TEST(CommandTable, AddedCommandsParseAndNamesStayUnique) {
  runner::CommandTable table;
  std::string seen;
  ASSERT_TRUE(table.add({"snapshot", "snapshot FILE.png", 1, 1, [&seen](const runner::Arguments& args) {
                           seen = std::string(args[0]);
                           return runner::ParsedLine::ok([](runner::Session&) { return runner::StepResult::success(); });
                         }}));
  EXPECT_FALSE(table.add({"snapshot", "snapshot OTHER", 0, 0, nullptr}));
  EXPECT_EQ(table.find("snapshot")->usage, "snapshot FILE.png");

  runner::Script script;
  runner::ScriptError error;
  EXPECT_TRUE(runner::parseScript("snapshot shop.png", table, script, error)) << error.message;
  EXPECT_EQ(seen, "shop.png");
  // The table holds only what was added: the built-ins live in the process table.
  EXPECT_FALSE(runner::parseScript("wait 1", table, script, error));
  EXPECT_EQ(error.message, "unknown command \"wait\"");
}

TEST(CommandTable, ProcessTableHoldsTheBuiltIns) {
  const std::vector<std::string> names = runner::commandTable().names();
  for (const char* builtin : {"back", "background", "clock", "drag", "expect", "print", "tap", "tree", "wait"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), builtin), names.end()) << builtin;
  }
}

}  // namespace
