// The name of a row of a TEST_P table: its own `name` field, so a failing case reads as the row it is.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct RowName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& row) const {
    return std::string(row.param.name);
  }
};

// The last argument of INSTANTIATE_TEST_SUITE_P for a table whose rows carry a name.
inline constexpr RowName rowName{};

}  // namespace testing_support
