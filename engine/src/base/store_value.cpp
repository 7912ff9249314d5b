// Type conversions for mismatched reads; they never fail, they fall back to the empty value.
#include "store_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/text.h"

namespace engine::store_detail {
namespace {

// Merges several lambdas into one visitor for std::visit. Overload resolution prefers an exact
// parameter type, so a generic lambda in the set takes only the alternatives left over.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The whole text must be one number: no blanks, no trailing characters.
bool parseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and stops at the first character that does not fit, so "12px"
  // fails the end check. A number out of range, such as "1e999", fails by its error code.
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end;
}

double stringToDouble(const std::string& text) {
  if (text == "true") return 1.0;
  if (text == "false") return 0.0;
  double number = 0.0;
  return parseNumber(text, number) ? number : 0.0;
}

}  // namespace

const char* typeName(StoreType type) {
  switch (type) {
    case StoreType::Bool:
      return "Bool";
    case StoreType::Integer:
      return "Integer";
    case StoreType::Float:
      return "Float";
    case StoreType::Double:
      return "Double";
    case StoreType::String:
      return "String";
  }
  // Fallback for a value that no case names, so the result is never null.
  return "?";
}

std::int32_t clampToInt32(double value) {
  if (std::isnan(value)) return 0;
  // The range checks come before the cast because casting an out-of-range double is undefined: 3e9
  // gives 2147483647, while -2.9 passes both checks and truncates to -2.
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

float narrowToFloat(double value) {
  // Infinities and NaN skip this branch, since the plain cast keeps them.
  if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    const float infinity = std::numeric_limits<float>::infinity();
    return value < 0 ? -infinity : infinity;
  }
  return static_cast<float>(value);
}

bool toBool(const StoreValue& value) {
  // Text goes through its number too, so "0.5" is true while "0" and "abc" are false.
  const double number = toDouble(value);
  return number != 0.0 && !std::isnan(number);
}

std::int32_t toInteger(const StoreValue& value) {
  return std::visit(Overloaded{[](std::int32_t v) { return v; },
                               [&](const auto&) { return clampToInt32(toDouble(value)); }},
                    value);
}

float toFloat(const StoreValue& value) {
  return std::visit(
      Overloaded{[](float v) { return v; }, [&](const auto&) { return narrowToFloat(toDouble(value)); }},
      value);
}

double toDouble(const StoreValue& value) {
  return std::visit(
      Overloaded{[](bool v) { return v ? 1.0 : 0.0; }, [](std::int32_t v) { return static_cast<double>(v); },
                 [](float v) { return static_cast<double>(v); }, [](double v) { return v; },
                 [](const std::string& v) { return stringToDouble(v); }},
      value);
}

std::string toString(const StoreValue& value) {
  return std::visit(
      Overloaded{[](bool v) { return std::string(v ? "true" : "false"); },
                 [](std::int32_t v) { return std::to_string(v); }, [](float v) { return shortestFloat(v); },
                 [](double v) { return shortestDouble(v); }, [](const std::string& v) { return v; }},
      value);
}

}  // namespace engine::store_detail
