// Short number form, chosen by the character count of the rounded text, not by the value.
#include "state/value_converter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/text.h"

namespace {

struct SuffixRow {
  int longestText;  // the row applies up to this many characters of the "%.0f" text
  const char* format;
  double divisor;
};

constexpr SuffixRow kRows[] = {
    {6, "%.1fK", 1e3},     {9, "%.1fMi", 1e6},    {12, "%.1fBi", 1e9},   {15, "%.1fTri", 1e12},
    {18, "%.1fQua", 1e15}, {20, "%.1fQui", 1e18}, {22, "%.1fSet", 1e20}, {24, "%.1fSep", 1e22},
    {25, "%.1fOct", 1e24}, {26, "%.1fNon", 1e25}, {27, "%.1fDec", 1e26}, {28, "%.1fUnd", 1e27},
    {29, "%.1fDuo", 1e28}, {30, "%.1fTre", 1e29}, {31, "%.1fQuat", 1e30}, {32, "%.1fQuin", 1e31},
    {33, "%.1fSed", 1e32}, {34, "%.1fSepd", 1e33}, {35, "%.1fOto", 1e34}, {36, "%.1fNov", 1e35},
};
constexpr SuffixRow kLastRow = {0, "%.1fVig", 1e36};
constexpr int kPlainLength = 3;

}  // namespace

std::string valueConverter(double amount, bool withDecimals) {
  // Shown numbers are finite: an amount past the largest double shows as the largest, NaN as 0.
  constexpr double kLargest = std::numeric_limits<double>::max();
  amount = std::isnan(amount) ? 0.0 : std::clamp(amount, -kLargest, kLargest);
  // A zero shows no sign, also when it was stored as -0.0.
  if (amount == 0) amount = 0.0;
  const std::string rounded = engine::strprintf("%.0f", amount);
  const int length = static_cast<int>(rounded.size());
  if (length <= kPlainLength) return withDecimals ? engine::strprintf("%.2f", amount) : rounded;
  for (const SuffixRow& row : kRows) {
    if (length <= row.longestText) return engine::strprintf(row.format, amount / row.divisor);
  }
  return engine::strprintf(kLastRow.format, amount / kLastRow.divisor);
}

std::string dollarText(double amount, bool withDecimals) {
  // Appended: "$" + a temporary string trips GCC 12's -Wrestrict false positive in optimised builds.
  std::string text = "$";
  text += valueConverter(amount, withDecimals);
  return text;
}

const std::string& KeptValueText::text(double amount, bool withDecimals) {
  // Bits, not ==: -0.0 prints "-0", and a NaN must still match itself.
  const auto bits = std::bit_cast<std::uint64_t>(amount);
  if (!known_ || bits != amountBits_ || withDecimals != withDecimals_) {
    text_ = valueConverter(amount, withDecimals);
    known_ = true;
    amountBits_ = bits;
    withDecimals_ = withDecimals;
  }
  return text_;
}
