// Reading a runner script: one command a line, words separated by blanks or tabs; blank lines and lines
// whose first word starts with # are skipped; `include FILE` reads FILE's lines in its place. The whole
// script, included files and all, is read before anything runs, so a bad line stops the run without
// touching the game.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/command_table.h"

namespace runner {

struct ScriptLine {
  std::string file;  // the script or included file the line is in, as messages name it
  int number = 0;    // 1-based line in that file
  std::string command;
  Step step;
};

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<ScriptLine> lines;
};

// Reads the text of the file at path; false with why it could not.
using ScriptReader = std::function<bool(const std::string& path, std::string& text, std::string& error)>;

// Where a script's text came from.
struct ScriptSource {
  std::string name;  // how messages name it ("stdin" for standard input)
  std::string path;  // its file, whose folder its includes are relative to; empty: the current folder
  ScriptReader read;  // reads included files; null refuses include lines
};

// Included files nest at most this deep below the script.
inline constexpr int kMaxIncludeDepth = 8;

// Splits a line into words on blanks, tabs and a trailing carriage return.
std::vector<Token> tokenize(std::string_view line);

// Parses text with the commands of table. On a bad line, in the script or in a file it includes, returns
// false with that file, its line number and what was wrong; out then holds nothing runnable. An include
// of a file that cannot be read, that is already being read (a cycle) or that nests too deep is a bad line.
bool parseScript(std::string_view text, const ScriptSource& source, const CommandTable& table, Script& out,
                 ScriptError& error);
// The same for text of no file: its errors name no file and its include lines are refused.
bool parseScript(std::string_view text, const CommandTable& table, Script& out, ScriptError& error);

}  // namespace runner
