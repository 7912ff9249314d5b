/*
 * Turns script text into a flat list of steps ready to run. Parser::parse cuts the text into
 * lines, tokenize splits each into words, and parseLine finds the command in the table, checks its
 * argument count and lets it build the step. An include line calls back into parse with the other
 * file's text, so that file's steps land in the list at that point. The first error unwinds the
 * recursion, and parseScript then empties the list.
 */
#include "runner/script.h"

#include <algorithm>
#include <filesystem>

namespace runner {
namespace {

// The carriage return counts as blank so that lines ending in CRLF do not leave it on their last
// word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string plural(std::size_t count) { return count == 1 ? " argument" : " arguments"; }

// "takes 1 argument", "takes 1 or 2 arguments", "takes at least 3 arguments", "takes no arguments".
std::string arityText(const Command& command) {
  // Tested in this order so the unlimited marker is not printed as a number.
  if (command.maxArgs == 0) return "takes no arguments";
  if (command.maxArgs == kUnlimitedArgs) {
    return "takes at least " + std::to_string(command.minArgs) + plural(command.minArgs);
  }
  if (command.minArgs == command.maxArgs) {
    return "takes " + std::to_string(command.minArgs) + plural(command.minArgs);
  }
  // Neighbouring limits read as "1 or 2", wider ones as "2 to 5".
  const std::string range = std::to_string(command.minArgs) + (command.maxArgs == command.minArgs + 1 ? " or " : " to ") +
                            std::to_string(command.maxArgs);
  return "takes " + range + " arguments";
}

// Needs at least one word; Parser::parse skips empty lines before calling.
ParsedLine parseLine(std::string_view line, std::vector<Token> words, const CommandTable& table) {
  const std::string_view name = words.front().text;
  const Command* command = table.find(name);
  if (command == nullptr) return ParsedLine::bad("unknown command \"" + std::string(name) + "\"");
  // Drops the command name so that argument 0 is the first word after it. The remaining tokens
  // keep their offsets into the full line, which is passed along with them.
  words.erase(words.begin());
  // Command parse functions rely on this check and index their required arguments directly.
  if (words.size() < command->minArgs || words.size() > command->maxArgs) {
    std::string message = command->name + " " + arityText(*command);
    if (command->maxArgs > 0) message += ": " + command->usage;
    return ParsedLine::bad(std::move(message));
  }
  ParsedLine parsed = command->parse(Arguments(line, std::move(words)));
  if (!parsed.error.empty()) parsed.error = command->name + ": " + parsed.error;
  return parsed;
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t begin = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // After trailing blanks begin equals i at the end of the line, so no empty word is added.
    // Callers can therefore take front() of a word's text.
    if (i > begin) words.push_back({line.substr(begin, i - begin), begin});
  }
  return words;
}

namespace {

constexpr std::string_view kInclude = "include";

// Reads a script and the files it includes into one list of lines, depth-first.
class Parser {
 public:
  // Keeps references only, so the table, reader and outputs must outlive the parser; parseScript
  // uses it as a local.
  Parser(const CommandTable& table, const ScriptReader& read, Script& out, ScriptError& error)
      : table_(table), read_(read), out_(out), error_(error) {}

  bool parse(std::string_view text, const std::string& name, const std::filesystem::path& path) {
    // Normalized so that "a/../b.txt" and "b.txt" count as the same file in the cycle check.
    open_.push_back(path.lexically_normal());
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      // A last line without a newline ends at the end of the text; start then becomes size + 1 and
      // the loop stops.
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(start, end - start);
      start = end + 1;
      ++number;

      std::vector<Token> words = tokenize(line);
      if (words.empty() || words.front().text.front() == '#') continue;
      // Handled before the table lookup, as it adds the lines of a file and not a step of its own.
      if (words.front().text == kInclude) {
        if (!include(words, name, number, path)) return false;
        continue;
      }
      // Copied before words is moved into parseLine.
      std::string command(words.front().text);
      ParsedLine parsed = parseLine(line, std::move(words), table_);
      if (!parsed.error.empty()) return fail(name, number, std::move(parsed.error));
      out_.lines.push_back({name, number, std::move(command), std::move(parsed.step)});
    }
    // Popping lets the same file be included again later, one after the other. Failures skip it,
    // since the whole parse ends there.
    open_.pop_back();
    return true;
  }

 private:
  bool include(const std::vector<Token>& words, const std::string& name, int number,
               const std::filesystem::path& path) {
    if (words.size() != 2) return fail(name, number, "include takes 1 argument: include FILE");
    if (!read_) return fail(name, number, "include: this script cannot include files");
    // Relative to the including file: "../b.txt" in "a/main.txt" becomes "b.txt". An absolute path
    // replaces the folder.
    const std::filesystem::path included = (path.parent_path() / std::string(words[1].text)).lexically_normal();
    const std::string includedName = included.generic_string();
    if (std::find(open_.begin(), open_.end(), included) != open_.end()) {
      return fail(name, number, "include: " + includedName + " is already being read (an include cycle)");
    }
    // The script itself is the first entry.
    if (static_cast<int>(open_.size()) > kMaxIncludeDepth) {
      // With a limit of 8, the script and eight nested files can be open at once; a ninth nested
      // file finds nine entries and is refused.
      return fail(name, number,
                  "include: " + includedName + " nests deeper than " + std::to_string(kMaxIncludeDepth) + " files");
    }
    std::string text;
    std::string why;
    // text is a local that lives just for the nested parse, so steps must own whatever they keep
    // from their line.
    if (!read_(includedName, text, why)) return fail(name, number, "include: " + why);
    return parse(text, includedName, included);
  }

  bool fail(const std::string& name, int number, std::string message) {
    error_ = {name, number, std::move(message)};
    return false;
  }

  const CommandTable& table_;
  const ScriptReader& read_;
  Script& out_;
  ScriptError& error_;
  // The files being read, the script first: an include of one of them would never end.
  std::vector<std::filesystem::path> open_;
};

}  // namespace

bool parseScript(std::string_view text, const ScriptSource& source, const CommandTable& table, Script& out,
                 ScriptError& error) {
  out.lines.clear();
  Parser parser(table, source.read, out, error);
  if (parser.parse(text, source.name, source.path)) return true;
  // Drops the steps read before the bad line, so a failed script cannot be run in part.
  out.lines.clear();
  return false;
}

bool parseScript(std::string_view text, const CommandTable& table, Script& out, ScriptError& error) {
  return parseScript(text, ScriptSource{}, table, out, error);
}

}  // namespace runner
