// A number read as a kind at a border (a saved value, a tag, a popup argument): in range it names its
// kind, outside it is refused with one log line.
#include "state/kind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "state/currency_kind.h"
#include "support/log_capture.h"
#include "support/row_name.h"

namespace {

struct KindRow {
  const char* name;
  int value;
  std::optional<CurrencyKind> expected;
};

void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class KindFromTest : public testing::TestWithParam<KindRow> {};

TEST_P(KindFromTest, RefusesANumberOutsideTheKinds) {
  testing_support::LogCapture log;
  EXPECT_EQ(kindFrom<CurrencyKind>(GetParam().value, "offers", "prize kind"), GetParam().expected);
  if (GetParam().expected.has_value()) {
    EXPECT_TRUE(log.lines().empty());
  } else {
    EXPECT_EQ(log.linesAtLeast(engine::LogLevel::Warning),
              std::vector<std::string>{"offers: prize kind " + std::to_string(GetParam().value) +
                                       " names no kind; ignored"});
  }
}

INSTANTIATE_TEST_SUITE_P(CurrencyKinds, KindFromTest,
                         testing::Values(KindRow{"BelowCoins", -1, std::nullopt},
                                         KindRow{"Coins", 0, CurrencyKind::Coins},
                                         KindRow{"Coupons", 2, CurrencyKind::Coupons},
                                         KindRow{"PastCoupons", 3, std::nullopt}),
                         testing_support::rowName);

}  // namespace
