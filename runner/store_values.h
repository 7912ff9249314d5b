// Store values as scripts see them: `print KEY` text and `expect KEY OP VALUE` comparisons, both by the
// type the key was last written with.
#pragma once

#include <string>
#include <string_view>

#include "engine/store.h"

namespace runner {

// Numbers in the shortest form that reads back exactly (150, 4.28, 74.74999845027924), Bool as true or
// false, a String as it is, an unset key as the empty text.
std::string storeValueText(const engine::Store& store, std::string_view key);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// One of == != < <= > >=.
bool parseCompareOp(std::string_view text, CompareOp& out);
std::string_view compareOpText(CompareOp op);

struct Expectation {
  std::string key;
  CompareOp op = CompareOp::Equal;
  std::string expected;
};

// Compares in the key's type: Integer and Double as doubles, Float as a float (so 4.28 equals a stored
// 4.28f), Bool against true or false (false < true), String byte by byte. An unset key reads as the empty
// value of the type the expected text has: false, 0 or "". Returns an empty text when the comparison
// holds, otherwise the failure naming the key and both values.
std::string checkExpectation(const engine::Store& store, const Expectation& expectation);

}  // namespace runner
