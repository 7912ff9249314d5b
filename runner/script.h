// Reading a runner script: one command a line, words separated by blanks or tabs; blank lines and lines
// whose first word starts with # are skipped. The whole script is read before anything runs, so a bad
// line stops the run without touching the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runner/command_table.h"

namespace runner {

struct ScriptLine {
  int number = 0;  // 1-based line in the script text
  std::string command;
  Step step;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<ScriptLine> lines;
};

// Splits a line into words on blanks, tabs and a trailing carriage return.
std::vector<Token> tokenize(std::string_view line);

// Parses text with the commands of table. On a bad line returns false with its number and what was
// wrong; out then holds nothing runnable.
bool parseScript(std::string_view text, const CommandTable& table, Script& out, ScriptError& error);

}  // namespace runner
