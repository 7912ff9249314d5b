/*
 * Checks stored values against text written in a script, and gives the text form of a stored
 * value. The store's type for the key decides how checkExpectation reads the expected text; the
 * two typed values then go to holds. An unset key has no type, so checkUnset works the other way
 * round and lets the expected text choose it. Success is the empty string throughout, so a path
 * that fails must return some text.
 */
#include "runner/store_values.h"

#include <array>
#include <utility>

#include "engine/text.h"
#include "runner/command_table.h"

namespace runner {
namespace {

// Both directions of the lookup use this table, and it compares whole texts, so "<" standing
// before "<=" does not shadow it. A new operator needs a row here and a case in holds.
constexpr std::array<std::pair<std::string_view, CompareOp>, 6> kOps{{
    {"==", CompareOp::Equal},
    {"!=", CompareOp::NotEqual},
    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual},
    {">", CompareOp::Greater},
    {">=", CompareOp::GreaterEqual},
}};

// Both sides must already have the same type. With float or double, a NaN on either side makes
// every operator false except NotEqual.
template <typename T>
bool holds(const T& actual, CompareOp op, const T& expected) {
  switch (op) {
    case CompareOp::Equal: return actual == expected;
    case CompareOp::NotEqual: return actual != expected;
    case CompareOp::Less: return actual < expected;
    case CompareOp::LessEqual: return actual <= expected;
    case CompareOp::Greater: return actual > expected;
    case CompareOp::GreaterEqual: return actual >= expected;
  }
  return false;
}

// Accepts these two exact spellings only and leaves out untouched otherwise, so checkUnset can go
// on to try the same text as a number.
bool parseBool(std::string_view text, bool& out) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  return false;
}

std::string_view typeName(engine::StoreType type) {
  switch (type) {
    case engine::StoreType::Bool: return "Bool";
    case engine::StoreType::Integer: return "Integer";
    case engine::StoreType::Float: return "Float";
    case engine::StoreType::Double: return "Double";
    case engine::StoreType::String: return "String";
  }
  return "?";
}

std::string quoted(std::string_view text) { return engine::concat({"\"", text, "\""}); }

std::string failure(const Expectation& e, std::string_view actualText, std::string_view expectedText) {
  return "expect failed: " + e.key + " is " + std::string(actualText) + ", expected " +
         std::string(compareOpText(e.op)) + " " + std::string(expectedText);
}

// Reports an expected text that cannot be read in the key's type, as opposed to a comparison that
// came out false: expect: gold is an Integer and "abc" is not a number.
std::string mismatch(const Expectation& e, engine::StoreType type, std::string_view wanted) {
  return "expect: " + e.key + " is " + (type == engine::StoreType::Integer ? "an " : "a ") +
         std::string(typeName(type)) + " and " + quoted(e.expected) + " is not " + std::string(wanted);
}

// An unset key compares as the empty value of whatever type the expected text reads as.
std::string checkUnset(const Expectation& e) {
  bool flag = false;
  double number = 0;
  bool holdsNow = false;
  std::string shown;
  // The order matters: text is the last resort because any expected value can be read as a string.
  // For an unset key, "< 5" compares 0 with 5 and holds, while "== 5" fails and shows unset (0).
  if (parseBool(e.expected, flag)) {
    holdsNow = holds(false, e.op, flag);
    shown = "unset (false)";
  } else if (parseNumber(e.expected, number)) {
    holdsNow = holds(0.0, e.op, number);
    shown = "unset (0)";
  } else {
    holdsNow = holds(std::string(), e.op, e.expected);
    shown = "unset (\"\")";
  }
  return holdsNow ? std::string() : failure(e, shown, e.expected);
}

}  // namespace

std::string storeValueText(const engine::Store& store, std::string_view key) {
  engine::StoreType type{};
  // An unset key and a String key holding no characters give the same empty result, so a caller
  // that must tell them apart has to ask typeOf.
  if (!store.typeOf(key, type)) return {};
  switch (type) {
    case engine::StoreType::Bool: return store.getBool(key) ? "true" : "false";
    case engine::StoreType::Integer: return std::to_string(store.getInteger(key));
    case engine::StoreType::Float: return engine::shortestFloat(store.getFloat(key));
    case engine::StoreType::Double: return engine::shortestDouble(store.getDouble(key));
    case engine::StoreType::String: return store.getString(key);
  }
  return {};
}

bool parseCompareOp(std::string_view text, CompareOp& out) {
  for (const auto& [name, op] : kOps) {
    if (name == text) {
      out = op;
      return true;
    }
  }
  return false;
}

std::string_view compareOpText(CompareOp op) {
  for (const auto& [name, value] : kOps) {
    if (value == op) return name;
  }
  return "?";
}

std::string checkExpectation(const engine::Store& store, const Expectation& e) {
  engine::StoreType type{};
  if (!store.typeOf(e.key, type)) return checkUnset(e);
  // Used in failure messages only; the comparisons below read the typed value again, so formatting
  // cannot change their outcome.
  const std::string actualText = storeValueText(store, e.key);
  bool ok = false;
  switch (type) {
    case engine::StoreType::Bool: {
      bool expected = false;
      if (!parseBool(e.expected, expected)) return mismatch(e, type, "true or false");
      ok = holds(store.getBool(e.key), e.op, expected);
      break;
    }
    case engine::StoreType::Integer:
    case engine::StoreType::Double: {
      double expected = 0;
      if (!parseNumber(e.expected, expected)) return mismatch(e, type, "a number");
      // The Integer is widened rather than the expected number cut down, so a stored 3 is less
      // than 3.5 instead of equal to it.
      const double actual =
          type == engine::StoreType::Integer ? static_cast<double>(store.getInteger(e.key)) : store.getDouble(e.key);
      ok = holds(actual, e.op, expected);
      break;
    }
    case engine::StoreType::Float: {
      // Must stay a float: a stored 4.28f widened to double is about 4.2800002 and would not equal
      // the double 4.28.
      float expected = 0;
      if (!parseNumber(e.expected, expected)) return mismatch(e, type, "a number");
      ok = holds(store.getFloat(e.key), e.op, expected);
      break;
    }
    case engine::StoreType::String:
      // Returns directly because String failures quote both values, which keeps empty text and
      // blanks visible.
      if (holds(store.getString(e.key), e.op, e.expected)) return {};
      return failure(e, quoted(actualText), quoted(e.expected));
  }
  return ok ? std::string() : failure(e, actualText, e.expected);
}

}  // namespace runner
