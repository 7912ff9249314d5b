// The short number form as screens see it: the suffix rows, C's round-half-even on exact ties, the minus
// sign counting as a character, and amounts far past the last suffix. The state tests hold the rest.
#include "support/row_name.h"
#include "ui/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks valueConverter and clockText against tables of inputs and the exact text each must give.
// A row's amount and decimals flag go through one shared test body, so a new case is one more row.
// The three value tables divide the work: one for the divisor behind a suffix, one for the amounts
// where the suffix changes, one for ties and signs. The suffix follows from the character count of
// the amount rounded to a whole number, so many rows sit where that count changes. A separate test
// covers a result far longer than the rest, and the clock rows follow the same pattern with their
// own type.
struct Row {
  const char* name;
  double amount;
  bool withDecimals;
  const char* shortForm;
};

// GoogleTest finds this overload by argument type, so it has to stay in the namespace of Row. A
// failing case then prints the row's name instead of a dump of its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class ShortFormRowTest : public testing::TestWithParam<Row> {};

TEST_P(ShortFormRowTest, Formats) {
  EXPECT_EQ(valueConverter(GetParam().amount, GetParam().withDecimals), GetParam().shortForm);
}

// Amount and text together give each divisor: 7.5e16 as 75.0Qua means 1e15, 2e21 as 20.0Set means
// 1e20, 3e23 as 30.0Sep means 1e22. From Oct at 1e24 on, each suffix is ten times the one before.
// The last argument turns a row into its test name, so names must be unique within a table and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, ShortFormRowTest,
    testing::Values(Row{"Tri", 4.2e12, false, "4.2Tri"}, Row{"Qua", 7.5e16, false, "75.0Qua"},
                    Row{"QuiAtTwentyCharacters", 5e19, false, "50.0Qui"},
                    Row{"SetDividesByTenToTheTwenty", 2e21, false, "20.0Set"},
                    Row{"Sep", 3e23, false, "30.0Sep"}, Row{"Oct", 2e24, false, "2.0Oct"},
                    Row{"Non", 3.3e25, false, "3.3Non"}, Row{"Dec", 4.4e26, false, "4.4Dec"},
                    Row{"Und", 5.5e27, false, "5.5Und"}, Row{"Duo", 6.6e28, false, "6.6Duo"},
                    Row{"Tre", 7.7e29, false, "7.7Tre"}, Row{"Quat", 8.8e30, false, "8.8Quat"},
                    Row{"Quin", 9.9e31, false, "9.9Quin"}, Row{"Sed", 1.2e32, false, "1.2Sed"},
                    Row{"Sepd", 2.3e33, false, "2.3Sepd"}, Row{"Oto", 3.4e34, false, "3.4Oto"},
                    // 1e23 is stored as 99999999999999991611392: 23 characters, and the quotient rounds up.
                    Row{"JustBelowTenToTheTwentyThree", 1e23, false, "10.0Sep"}),
    testing_support::rowName);

// 999999.4999999999 rounds to 999999, six characters, and stays in K as 1000.0K; 999999.5 rounds
// to 1000000, seven characters, and becomes 1.0Mi. Some powers of ten land on the lower side
// because of how a double stores them: 1e24 is held as 999999999999999983222784, which has 24
// characters, so it still reads 100.0Sep and only the next double up gives 1.0Oct. Rewriting these
// literals to rounder numbers would move them off the boundary.
INSTANTIATE_TEST_SUITE_P(
    SuffixBoundaries, ShortFormRowTest,
    // The largest amount of each row and the smallest of the next (adjacent doubles around the length
    // change of the rounded text).
    testing::Values(
        Row{"KToMiBelow", 999999.4999999999, false, "1000.0K"}, Row{"KToMiAt", 999999.5, false, "1.0Mi"},
        Row{"MiToBiBelow", 999999999.4999999, false, "1000.0Mi"}, Row{"MiToBiAt", 999999999.5, false, "1.0Bi"},
        Row{"BiToTriBelow", 999999999999.4999, false, "1000.0Bi"}, Row{"BiToTriAt", 999999999999.5, false, "1.0Tri"},
        Row{"TriToQuaBelow", 999999999999999.4, false, "1000.0Tri"}, Row{"TriToQuaAt", 999999999999999.5, false, "1.0Qua"},
        Row{"QuaToQuiBelow", 9.999999999999999e+17, false, "1000.0Qua"}, Row{"QuaToQuiAt", 1e+18, false, "1.0Qui"},
        Row{"QuiToSetBelow", 9.999999999999998e+19, false, "100.0Qui"}, Row{"QuiToSetAt", 1e+20, false, "1.0Set"},
        Row{"SetToSepBelow", 9.999999999999998e+21, false, "100.0Set"}, Row{"SetToSepAt", 1e+22, false, "1.0Sep"},
        Row{"SepToOctBelow", 1e+24, false, "100.0Sep"}, Row{"SepToOctAt", 1.0000000000000001e+24, false, "1.0Oct"},
        Row{"OctToNonBelow", 9.999999999999999e+24, false, "10.0Oct"}, Row{"OctToNonAt", 1e+25, false, "1.0Non"},
        Row{"NonToDecBelow", 9.999999999999999e+25, false, "10.0Non"}, Row{"NonToDecAt", 1e+26, false, "1.0Dec"},
        Row{"DecToUndBelow", 9.999999999999999e+26, false, "10.0Dec"}, Row{"DecToUndAt", 1e+27, false, "1.0Und"},
        Row{"UndToDuoBelow", 1e+28, false, "10.0Und"}, Row{"UndToDuoAt", 1.0000000000000002e+28, false, "1.0Duo"},
        Row{"DuoToTreBelow", 1e+29, false, "10.0Duo"}, Row{"DuoToTreAt", 1.0000000000000001e+29, false, "1.0Tre"},
        Row{"TreToQuatBelow", 9.999999999999999e+29, false, "10.0Tre"}, Row{"TreToQuatAt", 1e+30, false, "1.0Quat"},
        Row{"QuatToQuinBelow", 1e+31, false, "10.0Quat"}, Row{"QuatToQuinAt", 1.0000000000000001e+31, false, "1.0Quin"},
        Row{"QuinToSedBelow", 9.999999999999999e+31, false, "10.0Quin"}, Row{"QuinToSedAt", 1e+32, false, "1.0Sed"},
        Row{"SedToSepdBelow", 1e+33, false, "10.0Sed"}, Row{"SedToSepdAt", 1.0000000000000001e+33, false, "1.0Sepd"},
        Row{"SepdToOtoBelow", 1e+34, false, "10.0Sepd"}, Row{"SepdToOtoAt", 1.0000000000000001e+34, false, "1.0Oto"},
        Row{"OtoToNovBelow", 1e+35, false, "10.0Oto"}, Row{"OtoToNovAt", 1.0000000000000002e+35, false, "1.0Nov"},
        Row{"NovToVigBelow", 9.999999999999999e+35, false, "10.0Nov"}, Row{"NovToVigAt", 1e+36, false, "1.0Vig"}),
    testing_support::rowName);

// The tie amounts are exact in binary (0.125, 2.5, 1250 / 1000 = 1.25), otherwise they would lie
// slightly to one side and prove nothing about ties. With the minus counted, -99.5 rounds to -100,
// four characters, and so takes K: -0.0995 prints as -0.1K. In the same way 1e17 has 18 characters
// and stays in Qua, while -1e17 has 19 and moves to Qui.
INSTANTIATE_TEST_SUITE_P(TiesAndSigns, ShortFormRowTest,
                         testing::Values(Row{"TwoDecimalTieToEvenDown", 0.125, true, "0.12"},
                                         Row{"TwoDecimalTieToEvenUp", 0.375, true, "0.38"},
                                         Row{"WholeTieToEvenDown", 2.5, false, "2"},
                                         Row{"WholeTieToEvenUp", 3.5, false, "4"},
                                         Row{"NegativeWholeTie", -2.5, false, "-2"},
                                         Row{"TieStaysAtThreeDigits", 998.5, false, "998"},
                                         Row{"NegativeTieReachesFiveCharacters", -999.5, false, "-1.0K"},
                                         Row{"SuffixTieToEvenDown", 1250, false, "1.2K"},
                                         Row{"SuffixTieToEvenUp", 1750, false, "1.8K"},
                                         Row{"NegativeZeroKeepsItsSign", -0.4, false, "-0"},
                                         Row{"NegativeSmallWithDecimals", -0.4, true, "-0.40"},
                                         Row{"MinusSignMakesFourCharacters", -99.5, false, "-0.1K"},
                                         Row{"NegativeIntoMillions", -999999, false, "-1.0Mi"},
                                         Row{"PositiveQua", 1e17, false, "100.0Qua"},
                                         Row{"NegativeMovesToQui", -1e17, false, "-0.1Qui"}),
                         testing_support::rowName);

TEST(ShortFormTest, HugeAmountsStayInTheLastRow) {
  // 1e300 / 1e36 is about 1e264: 265 digits, one decimal and the last suffix.
  const std::string text = valueConverter(1e300, false);
  // The sum is the digits, then ".0", then "Vig": 270 characters. A quotient just under 1e264
  // would lose a digit and start with nines, so this line and the next also catch a division that
  // lands low.
  EXPECT_EQ(text.size(), 265u + 2u + 3u);
  // Only sixteen digits are compared because a double carries about that many; the digits after
  // them are a product of binary rounding.
  EXPECT_EQ(text.substr(0, 16), "1000000000000000");
  // A double of this size has no fractional part, so the single decimal is 0.
  EXPECT_EQ(text.substr(text.size() - 5), ".0Vig");
}

struct ClockRow {
  const char* name;
  int hours;
  int minutes;
  int seconds;
  const char* text;
};

// The overload for Row does not accept a ClockRow, so this type needs its own to show up by name
// in failures.
void PrintTo(const ClockRow& row, std::ostream* os) { *os << row.name; }

class ClockTextTest : public testing::TestWithParam<ClockRow> {};

TEST_P(ClockTextTest, PrintsTwoDigitsAtLeast) {
  EXPECT_EQ(clockText(GetParam().hours, GetParam().minutes, GetParam().seconds), GetParam().text);
}

// Nothing carries over from one part to the next: 100 minutes stay 100 and 99 seconds stay 99, so
// two digits are a minimum and not a limit. The negative row pins the padding to the digits alone:
// -5 gives -05, where a plain %02d would count the sign and give -5.
INSTANTIATE_TEST_SUITE_P(
    Parts, ClockTextTest,
    testing::Values(ClockRow{"Zero", 0, 0, 0, "00:00:00"}, ClockRow{"OneDigit", 0, 5, 9, "00:05:09"},
                    ClockRow{"TwoDigits", 12, 59, 10, "12:59:10"}, ClockRow{"LargestTwoDigits", 99, 99, 99, "99:99:99"},
                    ClockRow{"ThreeDigitMinutes", 0, 100, 0, "00:100:00"},
                    ClockRow{"NegativeSeconds", 0, 0, -5, "00:00:-05"}),
    testing_support::rowName);

}  // namespace
