// A number read as a kind at a border (a saved value, a tag, a popup argument): in range it names its
// kind, outside it is refused with one log line.
#include "state/kind.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "state/currency_kind.h"
#include "state/permanent_booster.h"
#include "support/log_capture.h"
#include "support/row_name.h"

namespace {

template <typename Kind>
struct KindRow {
  const char* name;
  int value;
  std::optional<Kind> expected;
};

template <typename Kind>
void PrintTo(const KindRow<Kind>& row, std::ostream* os) {
  *os << row.name;
}

template <typename Kind>
void expectKindFrom(const KindRow<Kind>& row, std::string_view module, std::string_view what, int first = 0) {
  testing_support::LogCapture log;
  EXPECT_EQ(kindFrom<Kind>(row.value, module, what, first), row.expected);
  if (row.expected.has_value()) {
    EXPECT_TRUE(log.lines().empty());
  } else {
    EXPECT_EQ(log.linesAtLeast(engine::LogLevel::Warning),
              std::vector<std::string>{std::string(module) + ": " + std::string(what) + " " +
                                       std::to_string(row.value) + " names no kind; ignored"});
  }
}

class KindFromTest : public testing::TestWithParam<KindRow<CurrencyKind>> {};

TEST_P(KindFromTest, RefusesANumberOutsideTheKinds) { expectKindFrom(GetParam(), "offers", "prize kind"); }

INSTANTIATE_TEST_SUITE_P(CurrencyKinds, KindFromTest,
                         testing::Values(KindRow<CurrencyKind>{"BelowCoins", -1, std::nullopt},
                                         KindRow<CurrencyKind>{"Coins", 0, CurrencyKind::Coins},
                                         KindRow<CurrencyKind>{"Coupons", 2, CurrencyKind::Coupons},
                                         KindRow<CurrencyKind>{"PastCoupons", 3, std::nullopt}),
                         testing_support::rowName);

// The shop's six boosters: a seventh number applies nothing, because it never becomes a booster.
class PermanentBoosterFromTest : public testing::TestWithParam<KindRow<PermanentBooster>> {};

TEST_P(PermanentBoosterFromTest, RefusesANumberOutsideTheSixBoosters) {
  expectKindFrom(GetParam(), "playscreen", "permanent booster");
}

INSTANTIATE_TEST_SUITE_P(
    PermanentBoosters, PermanentBoosterFromTest,
    testing::Values(KindRow<PermanentBooster>{"BelowSpeedUp", -1, std::nullopt},
                    KindRow<PermanentBooster>{"SpeedUp", 0, PermanentBooster::SpeedUp},
                    KindRow<PermanentBooster>{"TomorrowCash", 5, PermanentBooster::TomorrowCash},
                    KindRow<PermanentBooster>{"PastTomorrowCash", 6, std::nullopt}),
    testing_support::rowName);

// A kind the game numbers from 1: the log line names the number that arrived, and no number is so far
// below the first that taking the first off wraps into the kinds.
enum class FromOne { First, Second, Count };

class NumberedFromOneTest : public testing::TestWithParam<KindRow<FromOne>> {};

TEST_P(NumberedFromOneTest, RefusesANumberOutsideOneAndTwo) { expectKindFrom(GetParam(), "offers", "reward type", 1); }

INSTANTIATE_TEST_SUITE_P(FromOne, NumberedFromOneTest,
                         testing::Values(KindRow<FromOne>{"Zero", 0, std::nullopt},
                                         KindRow<FromOne>{"One", 1, FromOne::First},
                                         KindRow<FromOne>{"Two", 2, FromOne::Second},
                                         KindRow<FromOne>{"Three", 3, std::nullopt},
                                         KindRow<FromOne>{"Lowest", std::numeric_limits<int>::min(), std::nullopt}),
                         testing_support::rowName);

}  // namespace
