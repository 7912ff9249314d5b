/*
 * Holds the script commands by name and turns the words of a script line into checked numbers. The
 * number helpers of Arguments go through parseNumber, which accepts a word only when all of it is
 * a finite number. The table refuses a second command under a taken name, and commandTable() fills
 * the shared instance with the built-in commands on its first use.
 */
#include "runner/command_table.h"

#include <charconv>
#include <cmath>

#include "engine/log.h"
#include "engine/text.h"
#include "runner/builtin_commands.h"

namespace runner {

// Cuts from the original line, so the spacing between words survives and anything after the last
// word is dropped. With words at offsets 6 and 9, the last two characters long, index 0 yields 9 +
// 2 - 6 = 5 characters. The first check also keeps back() off an empty list.
std::string_view Arguments::restFrom(std::size_t index) const {
  if (index >= words_.size()) return {};
  const Token& last = words_.back();
  const std::size_t begin = words_[index].offset;
  return line_.substr(begin, last.offset + last.text.size() - begin);
}

// The index is not checked, so the caller must have made sure the word exists. On failure out
// keeps its old value.
bool Arguments::number(std::size_t index, double& out, std::string& error) const {
  if (parseNumber(words_[index].text, out)) return true;
  error = engine::concat({"\"", words_[index].text, "\" is not a number"});
  return false;
}

bool Arguments::seconds(std::size_t index, double& out, std::string& error) const {
  if (!number(index, out, error)) return false;
  // NaN would slip through both comparisons, but number() has already refused it.
  if (out < 0 || out > kMaxSeconds) {
    error = "seconds must be between 0 and 1e9, got " + std::string(words_[index].text);
    return false;
  }
  return true;
}

namespace {

// from_chars on text, which may also start with one '+'.
template <typename T>
std::from_chars_result readNumber(std::string_view text, T& value) {
  // from_chars takes a leading minus but no plus. The plus stays when another sign follows, so
  // "+-5" fails instead of reading as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return std::from_chars(text.data(), text.data() + text.size(), value);
}

template <typename T>
bool parseFinite(std::string_view text, T& out) {
  T value = 0;
  const auto [ptr, ec] = readNumber(text, value);
  // from_chars stops quietly at the first character it cannot use, as at the x of "12x", and it
  // accepts "inf" and "nan"; hence the end and finiteness tests.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

bool parseNumber(std::string_view text, double& out) { return parseFinite(text, out); }
// Parses straight into a float, so "1e39" is refused here although it fits a double.
bool parseNumber(std::string_view text, float& out) { return parseFinite(text, out); }

// Separates a well-formed number with no finite double, such as "1e999", from text that is no
// number. from_chars moves ptr past the number even when it is out of range, so "1e999x" still
// gives false.
bool isNumberBeyondDouble(std::string_view text) {
  double value = 0;
  const auto [ptr, ec] = readNumber(text, value);
  if (ptr != text.data() + text.size()) return false;
  return ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value));
}

bool CommandTable::add(Command command) {
  if (commands_.contains(command.name)) {
    engine::logError("runner", "script command \"" + command.name + "\" is registered twice; keeping the first");
    return false;
  }
  // The key is a copy, so the stored command keeps its own name.
  std::string name = command.name;
  commands_.emplace(std::move(name), std::move(command));
  return true;
}

const Command* CommandTable::find(std::string_view name) const {
  const auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  out.reserve(commands_.size());
  for (const auto& entry : commands_) out.push_back(entry.first);
  return out;
}

CommandTable& commandTable() {
  // Registration gets the local table because calling commandTable() from inside this initialiser
  // would re-enter it, which is undefined.
  static CommandTable table = [] {
    CommandTable builtins;
    registerInputCommands(builtins);
    registerStateCommands(builtins);
    return builtins;
  }();
  return table;
}

}  // namespace runner
