#include "runner/script.h"

namespace runner {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string plural(std::size_t count) { return count == 1 ? " argument" : " arguments"; }

// "takes 1 argument", "takes 1 or 2 arguments", "takes at least 3 arguments", "takes no arguments".
std::string arityText(const Command& command) {
  if (command.maxArgs == 0) return "takes no arguments";
  if (command.maxArgs == kUnlimitedArgs) {
    return "takes at least " + std::to_string(command.minArgs) + plural(command.minArgs);
  }
  if (command.minArgs == command.maxArgs) {
    return "takes " + std::to_string(command.minArgs) + plural(command.minArgs);
  }
  const std::string range = std::to_string(command.minArgs) + (command.maxArgs == command.minArgs + 1 ? " or " : " to ") +
                            std::to_string(command.maxArgs);
  return "takes " + range + " arguments";
}

ParsedLine parseLine(std::string_view line, std::vector<Token> words, const CommandTable& table) {
  const std::string_view name = words.front().text;
  const Command* command = table.find(name);
  if (command == nullptr) return ParsedLine::bad("unknown command \"" + std::string(name) + "\"");
  words.erase(words.begin());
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
    if (i > begin) words.push_back({line.substr(begin, i - begin), begin});
  }
  return words;
}

bool parseScript(std::string_view text, const CommandTable& table, Script& out, ScriptError& error) {
  out.lines.clear();
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;

    std::vector<Token> words = tokenize(line);
    if (words.empty() || words.front().text.front() == '#') continue;
    std::string command(words.front().text);
    ParsedLine parsed = parseLine(line, std::move(words), table);
    if (!parsed.error.empty()) {
      out.lines.clear();
      error = {number, std::move(parsed.error)};
      return false;
    }
    out.lines.push_back({number, std::move(command), std::move(parsed.step)});
  }
  return true;
}

}  // namespace runner
