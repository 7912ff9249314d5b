// A small JSON reader for skeleton files: objects keep their key order (animations are also found by
// index), nesting is bounded so hostile files cannot exhaust the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::detail {

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<JsonValue> array;
  std::vector<std::pair<std::string, JsonValue>> object;

  // The member of an object by key (first match), or null.
  const JsonValue* find(std::string_view key) const;
  // Number member, or fallback when absent or not a number.
  double numberOr(std::string_view key, double fallback) const;
};

// Parses one whole JSON text. On malformed input returns nullopt and, when error is given, a short
// description with the byte offset.
std::optional<JsonValue> parseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine::detail
