/*
 * Checks how the runner prints a stored value, how an expectation compares one, and which
 * comparison operators it reads. Rows work on a fresh engine::Store and the single key "k", filled
 * by the row's write function or left unset. check() is the shared path for expectations: it
 * parses the operator, builds the Expectation and returns the runner's text, which is empty when
 * the comparison holds. One table looks only at whether that text is empty, the other compares it
 * word for word.
 */
#include "runner/store_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/store.h"
#include "support/row_name.h"

namespace {

using Write = std::function<void(engine::Store&)>;

struct PrintCase {
  const char* name;
  // An empty function leaves the key unset, which is a case of its own.
  Write write;
  const char* text;
};

class PrintTest : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintTest, ShowsTheValueByItsType) {
  engine::Store store;
  // Calling an empty std::function throws std::bad_function_call, so the unset row has to skip the
  // call.
  if (GetParam().write) GetParam().write(store);
  EXPECT_EQ(runner::storeValueText(store, "k"), GetParam().text);
}

// The text does not reveal the type: Integer 150 and Double 150.0 both print as 150. An unset key
// prints as nothing, not as 0.
INSTANTIATE_TEST_SUITE_P(
    Types, PrintTest,
    testing::Values(
        PrintCase{"bool_true", [](engine::Store& s) { s.setBool("k", true); }, "true"},
        PrintCase{"bool_false", [](engine::Store& s) { s.setBool("k", false); }, "false"},
        PrintCase{"integer", [](engine::Store& s) { s.setInteger("k", 150); }, "150"},
        PrintCase{"negative_integer", [](engine::Store& s) { s.setInteger("k", -7); }, "-7"},
        // 4.28f is 4.28000020980835 as a double; the float's own shortest form is what was written.
        PrintCase{"float", [](engine::Store& s) { s.setFloat("k", 4.28f); }, "4.28"},
        PrintCase{"double_whole", [](engine::Store& s) { s.setDouble("k", 150.0); }, "150"},
        PrintCase{"double_long", [](engine::Store& s) { s.setDouble("k", 74.74999845027924); }, "74.74999845027924"},
        PrintCase{"string", [](engine::Store& s) { s.setString("k", "Santa Claus"); }, "Santa Claus"},
        PrintCase{"retyped_key_shows_last_type", [](engine::Store& s) {
                    // The second write replaces both the value and the type, so 3 is shown and
                    // nothing of 2.5 is left.
                    s.setDouble("k", 2.5);
                    s.setInteger("k", 3);
                  }, "3"},
        PrintCase{"unset", nullptr, ""}),
    testing_support::rowName);

struct ExpectCase {
  const char* name;
  Write write;
  const char* op;
  const char* expected;
  // True when the comparison should succeed, that is, when check() should return an empty string.
  bool holds;
};

// `expect k OP EXPECTED` against a fresh store after write.
std::string check(const Write& write, const char* op, const char* expected) {
  engine::Store store;
  if (write) write(store);
  runner::Expectation expectation;
  expectation.key = "k";
  // This fills expectation.op. The check is not fatal, so after an unknown operator the comparison
  // still runs and the row may report a second failure.
  EXPECT_TRUE(runner::parseCompareOp(op, expectation.op)) << op;
  expectation.expected = expected;
  return runner::checkExpectation(store, expectation);
}

class ExpectTest : public testing::TestWithParam<ExpectCase> {};

TEST_P(ExpectTest, ComparesInTheKeysType) {
  const std::string failure = check(GetParam().write, GetParam().op, GetParam().expected);
  // The failure text is streamed out so that a row which should hold shows what the runner
  // objected to.
  EXPECT_EQ(failure.empty(), GetParam().holds) << failure;
}

const Write kInteger150 = [](engine::Store& s) { s.setInteger("k", 150); };
const Write kFloat428 = [](engine::Store& s) { s.setFloat("k", 4.28f); };
const Write kDoubleLong = [](engine::Store& s) { s.setDouble("k", 74.74999845027924); };
const Write kBoolTrue = [](engine::Store& s) { s.setBool("k", true); };
const Write kBoolFalse = [](engine::Store& s) { s.setBool("k", false); };
const Write kStringElf = [](engine::Store& s) { s.setString("k", "elf"); };

// The expected text is read to suit the key's type. Integer 150 >= 149.5 holds, so the fraction is
// not refused, and the long double stays below 74.75 instead of being rounded to it. Strings
// compare by character: elf < elk because f comes before k. For an unset key the expected text
// picks the empty value: 0 against a number, false against a Bool word, empty text otherwise.
INSTANTIATE_TEST_SUITE_P(
    Operators, ExpectTest,
    testing::Values(
        ExpectCase{"integer_equal", kInteger150, "==", "150", true},
        ExpectCase{"integer_equal_fails", kInteger150, "==", "151", false},
        ExpectCase{"integer_not_equal", kInteger150, "!=", "150", false},
        ExpectCase{"integer_less", kInteger150, "<", "151", true},
        ExpectCase{"integer_less_at_equal", kInteger150, "<", "150", false},
        ExpectCase{"integer_less_equal", kInteger150, "<=", "150", true},
        ExpectCase{"integer_greater", kInteger150, ">", "150", false},
        ExpectCase{"integer_greater_equal_fraction", kInteger150, ">=", "149.5", true},
        // Compared as doubles, 4.28f would differ from 4.28.
        ExpectCase{"float_equal_as_written", kFloat428, "==", "4.28", true},
        ExpectCase{"float_not_less_than_itself", kFloat428, "<", "4.28", false},
        ExpectCase{"float_greater", kFloat428, ">", "4.279", true},
        ExpectCase{"double_exact", kDoubleLong, "==", "74.74999845027924", true},
        ExpectCase{"double_not_rounded", kDoubleLong, "==", "74.75", false},
        ExpectCase{"double_less", kDoubleLong, "<", "74.75", true},
        ExpectCase{"bool_equal", kBoolTrue, "==", "true", true},
        ExpectCase{"bool_not_equal", kBoolFalse, "!=", "true", true},
        ExpectCase{"bool_false_below_true", kBoolFalse, "<", "true", true},
        ExpectCase{"string_equal", kStringElf, "==", "elf", true},
        ExpectCase{"string_order", kStringElf, "<", "elk", true},
        ExpectCase{"string_greater", kStringElf, ">=", "santa", false},
        ExpectCase{"unset_reads_zero", nullptr, "==", "0", true},
        ExpectCase{"unset_not_positive", nullptr, ">", "0", false},
        ExpectCase{"unset_reads_false", nullptr, "==", "false", true},
        ExpectCase{"unset_reads_empty_text", nullptr, "<", "a", true},
        ExpectCase{"unset_is_not_text", nullptr, "==", "elf", false}),
    testing_support::rowName);

struct FailureCase {
  const char* name;
  Write write;
  const char* op;
  const char* expected;
  const char* message;
};

class ExpectFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(ExpectFailureTest, NamesKeyActualAndExpected) {
  EXPECT_EQ(check(GetParam().write, GetParam().op, GetParam().expected), GetParam().message);
}

// Two kinds of message are told apart. "expect failed:" means the comparison ran and was false;
// "expect:" means the expected text cannot be read in the key's type, as with 1 for a Bool or "7
// 5" for a Double. Strings are quoted and numbers are not, and an unset key shows in brackets the
// empty value it was compared as.
INSTANTIATE_TEST_SUITE_P(
    Messages, ExpectFailureTest,
    testing::Values(
        FailureCase{"integer", kInteger150, ">=", "200", "expect failed: k is 150, expected >= 200"},
        FailureCase{"float", kFloat428, "==", "4.3", "expect failed: k is 4.28, expected == 4.3"},
        FailureCase{"string", kStringElf, "==", "santa", "expect failed: k is \"elf\", expected == \"santa\""},
        FailureCase{"unset_number", nullptr, "==", "5", "expect failed: k is unset (0), expected == 5"},
        FailureCase{"unset_bool", nullptr, "!=", "false", "expect failed: k is unset (false), expected != false"},
        FailureCase{"bool_needs_true_or_false", kBoolTrue, "==", "1",
                    "expect: k is a Bool and \"1\" is not true or false"},
        FailureCase{"integer_needs_number", kInteger150, "==", "lots",
                    "expect: k is an Integer and \"lots\" is not a number"},
        FailureCase{"double_needs_number", kDoubleLong, "<", "7 5", "expect: k is a Double and \"7 5\" is not a number"}),
    testing_support::rowName);

TEST(CompareOp, ReadsTheSixOperatorsAndNothingElse) {
  for (const char* text : {"==", "!=", "<", "<=", ">", ">="}) {
    runner::CompareOp op{};
    // Fatal, because after a failed parse op would not stand for text and the round trip below
    // would mislead.
    ASSERT_TRUE(runner::parseCompareOp(text, op)) << text;
    EXPECT_EQ(runner::compareOpText(op), text);
  }
  runner::CompareOp op{};
  // "===" begins with a valid operator, so this also shows that the whole text has to match.
  for (const char* text : {"=", "=<", "<>", "", "==="}) EXPECT_FALSE(runner::parseCompareOp(text, op)) << text;
}

}  // namespace
