// Short display form of an amount ("1.2Mi"), shared by every screen that shows money.
#pragma once

#include <cstdint>
#include <string>

// Picks the suffix by the length of the amount rounded to an integer ("%.0f", sign included): up to 3
// characters gives the plain text ("%.2f" when withDecimals), 4..6 "%.1fK", 7..9 "%.1fMi", ... 37+ "%.1fVig".
// An infinite amount shows as the largest finite double, NaN as 0, and -0.0 as 0.
std::string valueConverter(double amount, bool withDecimals);
// "$" and valueConverter's text, for prices and rewards.
std::string dollarText(double amount, bool withDecimals);

// valueConverter's text of the last amount asked for, kept while the amount (bit for bit) and the form stay
// the same: for balances refreshed every second that mostly have not moved.
class KeptValueText {
 public:
  const std::string& text(double amount, bool withDecimals);

 private:
  bool known_ = false;
  std::uint64_t amountBits_ = 0;
  bool withDecimals_ = false;
  std::string text_;
};
