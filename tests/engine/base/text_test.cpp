/*
 * Checks the text helpers against the output they should give: numbers printed in their shortest
 * form, printf-style formatting, and outside text quoted for a log. The two parameterized suites
 * each pair a case struct with a single test body. A further case there is one more row in the
 * Values list.
 */
#include "engine/text.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShortestCase {
  double value;
  const char* text;
};

class ShortestDoubleTest : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestDoubleTest, PrintsTheShortestExactForm) {
  EXPECT_EQ(engine::shortestDouble(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, ShortestDoubleTest,
                         testing::Values(ShortestCase{150, "150"}, ShortestCase{4.28, "4.28"},
                                         ShortestCase{74.74999845027924, "74.74999845027924"},
                                         ShortestCase{0, "0"}, ShortestCase{-2.5, "-2.5"},
                                         ShortestCase{1e300, "1e+300"}));

TEST(ShortestFloatTest, FloatKeepsFloatPrecision) {
  // Widened to double, 4.28f is about 4.2800002, so the double form would print extra digits.
  EXPECT_EQ(engine::shortestFloat(4.28f), "4.28");
  EXPECT_EQ(engine::shortestFloat(0.25f), "0.25");
}

TEST(StrprintfTest, FormatsLongerThanAnyFixedBuffer) {
  const std::string key = engine::strprintf("factory%dManager%dPrize", 4, 9);
  EXPECT_EQ(key, "factory4Manager9Prize");
  const std::string longText(5000, 'x');
  // 5000 letters and the exclamation mark; a cut-off result would be shorter.
  EXPECT_EQ(engine::strprintf("%s!", longText.c_str()).size(), 5001u);
}

struct QuotedCase {
  const char* name;
  std::string text;
  // The added quotes do not count: four letters pass whole at a limit of 4.
  std::size_t maxBytes;
  const char* logged;
};

class QuotedForLogTest : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedForLogTest, EscapesAndShortensOutsideText) {
  EXPECT_EQ(engine::quotedForLog(GetParam().text, GetParam().maxBytes), GetParam().logged);
}

// The row of control bytes passes its length, 5, because its text starts with a zero byte and
// would otherwise be read as empty. A shortened text is followed by its full size, not by the
// number of bytes left out.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedForLogTest,
    testing::Values(QuotedCase{"Plain", "1.5px", 64, "\"1.5px\""}, QuotedCase{"Empty", "", 64, "\"\""},
                    QuotedCase{"LineBreaks", "a\nb\r\tc", 64, "\"a\\nb\\r\\tc\""},
                    QuotedCase{"QuoteAndBackslash", "say \"\\\"", 64, "\"say \\\"\\\\\\\"\""},
                    QuotedCase{"ControlAndHighBytes", std::string("\x00\x1b\x7f\xc3\xa9", 5), 64,
                               "\"\\x00\\x1b\\x7f\\xc3\\xa9\""},
                    QuotedCase{"AtTheLimit", "abcd", 4, "\"abcd\""},
                    QuotedCase{"OneOverTheLimit", "abcde", 4, "\"abcd\"... (5 bytes)"},
                    QuotedCase{"Mebibyte", std::string(1 << 20, 'x'), 3, "\"xxx\"... (1048576 bytes)"}),
    testing_support::rowName);

}  // namespace
