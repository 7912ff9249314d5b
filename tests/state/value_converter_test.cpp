// Short number forms: the suffix follows the length of the rounded text.
#include "state/value_converter.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks how amounts become short texts such as "1.2Mi", and how a kept text follows new amounts.
// Tables of named rows feed the parameterized tests: a row's amount goes through valueConverter or
// a KeptValueText, and the result is compared with the row's text. Infinite amounts have a plain
// test of their own, since their expected text is built from another call rather than written out.
struct ShortFormCase {
  const char* name;
  double amount;
  bool withDecimals;
  const char* text;
};

// GoogleTest finds this overload through the argument's type and prints the row's name where it
// would otherwise dump the struct's bytes.
void PrintTo(const ShortFormCase& c, std::ostream* os) { *os << c.name; }

class ValueConverterTest : public testing::TestWithParam<ShortFormCase> {};

TEST_P(ValueConverterTest, PicksTheRowByCharacterCount) {
  EXPECT_EQ(valueConverter(GetParam().amount, GetParam().withDecimals), GetParam().text);
}

// 999.5 rounds to "1000", four characters, so it takes the K row and shows 1.0K. 999999 has six
// characters and stays in K, as 1000.0K. -999 has four with its sign, so it shows -1.0K. 2500 with
// decimals still gives 2.5K, so ".00" does not count towards the length.
INSTANTIATE_TEST_SUITE_P(Amounts, ValueConverterTest,
                         testing::Values(ShortFormCase{"Zero", 0, false, "0"},
                                         ShortFormCase{"SmallWithDecimals", 0.456, true, "0.46"},
                                         ShortFormCase{"TwelveAndAHalf", 12.5, true, "12.50"},
                                         ShortFormCase{"ThreeDigits", 999, false, "999"},
                                         ShortFormCase{"Thousand", 1000, false, "1.0K"},
                                         ShortFormCase{"RoundsIntoFourDigits", 999.5, false, "1.0K"},
                                         ShortFormCase{"ThousandThousands", 999999, false, "1000.0K"},
                                         ShortFormCase{"Million", 1234567, false, "1.2Mi"},
                                         ShortFormCase{"Billion", 123456789012, false, "123.5Bi"},
                                         ShortFormCase{"Quintillion", 1e18, false, "1.0Qui"},
                                         ShortFormCase{"Set", 1.5e20, false, "1.5Set"},
                                         ShortFormCase{"Nov", 5e35, false, "5.0Nov"},
                                         ShortFormCase{"Vig", 1e40, false, "10000.0Vig"},
                                         ShortFormCase{"NegativeThousands", -1234, false, "-1.2K"},
                                         ShortFormCase{"MinusSignCounts", -999, false, "-1.0K"},
                                         ShortFormCase{"ThousandsIgnoreDecimals", 2500, true, "2.5K"},
                                         // Shown numbers are finite and a zero has no sign.
                                         ShortFormCase{"NegativeZero", -0.0, false, "0"},
                                         ShortFormCase{"NegativeZeroWithDecimals", -0.0, true, "0.00"},
                                         ShortFormCase{"SmallNegativeKept", -0.01, true, "-0.01"},
                                         ShortFormCase{"NaN", std::nan(""), true, "0.00"}),
                         testing_support::rowName);

// An amount that overflowed shows as the largest double does, in the last row, never as "inf".
TEST(ValueConverter, AnInfiniteAmountShowsAsTheLargestDouble) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::string largest = valueConverter(std::numeric_limits<double>::max(), false);
  EXPECT_EQ(largest.substr(0, 6), "179769");
  // ".0Vig" is five characters long. The digit after the point is 0 because doubles of this size
  // are whole numbers.
  EXPECT_EQ(largest.substr(largest.size() - 5), ".0Vig");
  EXPECT_EQ(valueConverter(kInfinity, false), largest);
  EXPECT_EQ(valueConverter(-kInfinity, false), "-" + largest);
  EXPECT_EQ(dollarText(kInfinity, false), "$" + largest);
}

// The kept text follows every change of amount or form, however small.
struct KeptCase {
  const char* name;
  double first;
  bool firstWithDecimals;
  double second;
  bool secondWithDecimals;
  const char* text;  // of the second
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptValueTextTest : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptValueTextTest, ShowsTheLatestAmount) {
  const KeptCase& c = GetParam();
  KeptValueText kept;
  // The result is dropped: this call just gives the object a text to keep, so the next one can
  // show whether it is wrongly reused.
  kept.text(c.first, c.firstWithDecimals);
  EXPECT_EQ(kept.text(c.second, c.secondWithDecimals), c.text);
}

// The smallest step goes from the double just below 999.5, which rounds to 999, to 999.5, which
// shows 1.0K; comparing amounts with a tolerance would keep the old text. OtherForm repeats the
// amount, so the form must be compared too.
INSTANTIATE_TEST_SUITE_P(Changes, KeptValueTextTest,
                         testing::Values(KeptCase{"SameAmount", 1500, false, 1500, false, "1.5K"},
                                         KeptCase{"OneMore", 999, false, 1000, false, "1.0K"},
                                         KeptCase{"SmallestStepIntoFourDigits", std::nextafter(999.5, 0.0),
                                                  false, 999.5, false, "1.0K"},
                                         KeptCase{"OtherForm", 12.5, true, 12.5, false, "12"},
                                         KeptCase{"NegativeZero", 0.0, false, -0.0, false, "0"},
                                         KeptCase{"BackToZero", -0.0, false, 0.0, false, "0"}),
                         testing_support::rowName);

}  // namespace
