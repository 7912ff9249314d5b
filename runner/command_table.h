// The table of script commands. A command checks its arguments once, when the script is read, and hands
// back the step that runs it later; modules add commands here without touching the script parser.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class Session;

// What running one script line gave: success, or a failure that stops the run.
struct StepResult {
  bool ok = true;
  std::string message;

  static StepResult success() { return {}; }
  static StepResult failure(std::string why) { return {false, std::move(why)}; }
};

// Runs one parsed line against the session.
using Step = std::function<StepResult(Session&)>;

// One word of a script line and where it starts in the line.
struct Token {
  std::string_view text;
  std::size_t offset = 0;
};

// The words after the command word. Views into the line, valid while the line text lives.
class Arguments {
 public:
  Arguments(std::string_view line, std::vector<Token> words) : line_(line), words_(std::move(words)) {}

  std::size_t size() const { return words_.size(); }
  std::string_view operator[](std::size_t index) const { return words_[index].text; }
  // The line from argument index to its last word, inner spacing kept (for values that contain blanks).
  std::string_view restFrom(std::size_t index) const;

  // Reads argument index as a finite decimal number (an optional leading + is allowed). On failure
  // error says which word was wrong.
  bool number(std::size_t index, double& out, std::string& error) const;
  // The same, limited to 0..kMaxSeconds.
  bool seconds(std::size_t index, double& out, std::string& error) const;

 private:
  std::string_view line_;
  std::vector<Token> words_;
};

// Durations and clock moves beyond this (about 31 years) are refused: they would overflow the
// microsecond counters.
inline constexpr double kMaxSeconds = 1.0e9;

// Finite decimal number, whole text, optional leading + (which std::from_chars does not take). The
// float form rounds the text once, straight to float.
bool parseNumber(std::string_view text, double& out);
bool parseNumber(std::string_view text, float& out);
// Whether the whole text reads as a number that no finite double holds: nan, inf, 1e999.
bool isNumberBeyondDouble(std::string_view text);

// Either the step to run or why the line is wrong.
struct ParsedLine {
  Step step;
  std::string error;

  static ParsedLine ok(Step run) { return {std::move(run), {}}; }
  static ParsedLine bad(std::string why) { return {{}, std::move(why)}; }
};

using CommandParser = std::function<ParsedLine(const Arguments& args)>;

// maxArgs of a command whose last argument runs to the end of the line.
inline constexpr std::size_t kUnlimitedArgs = std::numeric_limits<std::size_t>::max();

struct Command {
  std::string name;
  // Shown when the argument count is wrong, e.g. "wait SECONDS".
  std::string usage;
  std::size_t minArgs = 0;
  std::size_t maxArgs = 0;
  // Called only with minArgs..maxArgs arguments. The arguments die with the call: the step copies what
  // it needs.
  CommandParser parse;
};

class CommandTable {
 public:
  // A name that is already taken keeps its first command; the second is logged and dropped.
  bool add(Command command);
  // Null when no command has that name.
  const Command* find(std::string_view name) const;
  // Every command name, sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

// The process's table: the built-in commands and every command registered since.
CommandTable& commandTable();

// Registers a command from a namespace-scope object, e.g. in a runner source file that adds
// `snapshot FILE.png`. The runner library is linked as objects, so such objects are never dropped.
struct CommandRegistrar {
  explicit CommandRegistrar(Command command) { commandTable().add(std::move(command)); }
};

}  // namespace runner
